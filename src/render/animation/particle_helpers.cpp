/*
 * Runs particle systems on unscaled time, pauses those out of sight, and counts the live ones for
 * display. The three components do not depend on each other. Visibility controllers spread down
 * the hierarchy as they are created; after that each one polls its own object's renderer and
 * switches that object's systems.
 */
#include "render/animation/particle_helpers.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/input/input.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/text/label.hpp"

namespace quillmoor {
namespace {

constexpr int kFramesBetweenChecks = 5;

void ShowNumber(Ref<Label> label, int number) {
  if (label) label->SetText(std::to_string(number));
}

}  // namespace

ENGINE_TYPE(RealTimeParticle, Component) {}

void RealTimeParticle::Tick() {
  if (particles_) particles_->Simulate(Time::UnscaledDelta(), /*withChildren=*/true, /*restart=*/false);
}

ENGINE_TYPE(VisibleController, Component) {}

void VisibleController::Created() {
  // Each controller added here serves the systems below it before the loop gets to them.
  for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) {
    // The check keeps an object from getting a second controller when a nested call has already
    // given it one.
    if (!system->GetComponent<VisibleController>()) system->GetObject().AddComponent<VisibleController>();
  }
  selfParticleSystemComps_ = GetComponents<ParticleSystem>();
  if (!selfParticleSystemComps_.empty()) selfRenderer_ = GetComponent<Renderer>();
}

void VisibleController::Tick() {
  // The renderer is looked up only when the list has an entry, so testing it first keeps front()
  // off an empty vector.
  if (Time::FrameCount() % kFramesBetweenChecks != 0 || !selfRenderer_ || !selfParticleSystemComps_.front()) return;

  const bool visible = selfRenderer_->IsVisible();
  const auto isOutOfStep = [visible](const ParticleSystem& system) {
    return visible ? system.IsPaused() : system.IsPlaying();
  };
  // Only the first system raises the flag, on behalf of the others. Once raised, it stays up over
  // later checks until some system has been switched.
  doUpdate_ |= isOutOfStep(*selfParticleSystemComps_.front());
  if (!doUpdate_) return;

  for (const Ref<ParticleSystem>& system : selfParticleSystemComps_) {
    // A system that is neither playing nor paused is left as it is.
    if (!system || !isOutOfStep(*system)) continue;
    visible ? system->Play() : system->Pause();
    doUpdate_ = false;
  }
}

ENGINE_TYPE(TestParticleCount, Component) {
  type.Field("on", &TestParticleCount::on)
      .Field("SSS", &TestParticleCount::SSS)
      .Field("ss", &TestParticleCount::ss)
      .Field("ss1", &TestParticleCount::ss1)
      .Field("ss2", &TestParticleCount::ss2);
}

void TestParticleCount::Tick() {
  if (Input::GetKeyDown(KeyCode::Space)) FXMAX_ = 0;
  if (SSS && GetTransform().ChildCount() > 0) grandFa_ = SSS->GetComponentsInChildren<Transform>();
  if (grandFa_.empty()) return;

  int systems = 0;
  int particles = 0;
  for (const Ref<Transform>& transform : grandFa_) {
    const Ref<ParticleSystem> system = transform ? transform->GetComponent<ParticleSystem>() : nullptr;
    if (!system) continue;
    ++systems;
    particles += system->ParticleCount();
  }
  Log::Info("{0}", particles);
  // With a peak of 40 and 25 alive the peak stays 40; with none alive it drops to 0 if `on` is
  // set.
  FXMAX_ = particles == 0 && on ? 0 : std::max(FXMAX_, particles);

  ShowNumber(ss, particles);
  ShowNumber(ss1, FXMAX_);
  ShowNumber(ss2, systems);
}

}  // namespace quillmoor
