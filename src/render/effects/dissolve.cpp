/*
 * Drives two effects through material values. Dissolve lowers its threshold from 1 after being
 * enabled, and switches the outline by swapping the material's shader, with the timing taken from
 * OutlineEffect; its Tick waits for the init_ that Enabled sets last. The separate dissolve_delay
 * raises _Progress to 1 once a delay has passed, and starts over at each spawn.
 */
#include "render/effects/dissolve.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "render/designer_options.hpp"

namespace quillmoor {
namespace {

constexpr float kDissolvedIn = 0.01f;
constexpr char kNoMaterial[] = "[{0}] can't be found for DissolveOutLine";

const ShaderName kDissolveOn = "_DissolveOn";
const ShaderName kDissolveThreshold = "_DissolveThreshold";
const ShaderName kProgress = "_Progress";

}  // namespace

ENGINE_TYPE(Dissolve, OutlineEffect) {
  type.Field("durationTime", &Dissolve::durationTime)
      .Field("monsterOutlineSmoothTime", &Dissolve::outlineSmoothTime)
      .Field("monsterOutlineSrcRate", &Dissolve::outlineSrcRate)
      .Field("monsterOutlineDestRate", &Dissolve::outlineDestRate);
}

void Dissolve::Enabled() {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  mat_ = renderer ? renderer->GetMaterial() : nullptr;
  // A duration of zero or less leaves before init_ is set, so neither dissolve nor outline is
  // started. This also keeps zero out of the division in UpdateDissolve.
  if (durationTime <= 0.0f) return;
  if (!mat_) return Log::Error(kNoMaterial, GetName());

  dissolveOn_ = true;
  dissolveThreshold_ = 1.0f;
  mat_->SetFloat(kDissolveOn, 1.0f);
  mat_->SetFloat(kDissolveThreshold, 1.0f);

  RefreshShaders();
  if (!monsterShaderLow_ || !monsterShaderHigh_) return;
  ShowOutline(false);
  init_ = true;
}

void Dissolve::Tick() {
  if (!init_) return;
  if (dissolveOn_ && mat_) UpdateDissolve();
  UpdateOutline();
}

void Dissolve::UpdateDissolve() {
  // With a durationTime of 2, a frame of 0.02 seconds takes off 0.01.
  dissolveThreshold_ -= Time::Delta() / durationTime;
  // The fade counts as finished below 0.01, not at 0. The dissolve is then switched off in the
  // material, and that last threshold is not written.
  if (dissolveThreshold_ >= kDissolvedIn) return mat_->SetFloat(kDissolveThreshold, dissolveThreshold_);
  dissolveOn_ = false;
  mat_->SetFloat(kDissolveOn, 0.0f);
}

void Dissolve::RefreshShaders() {
  const auto& options = DesignerOptions(&GameGlobalSettings::shaderControllerOptions);
  monsterShaderLow_ = options.monsterShaderLow;
  monsterShaderHigh_ = options.monsterShaderHigh;
}

void Dissolve::RefreshTuning() {
  const auto& options = DesignerOptions(&GameGlobalSettings::shaderControllerOptions);
  outlineSmoothTime = options.monsterSmoothTime;
  outlineSrcRate = options.monsterSrcRate;
  outlineDestRate = options.monsterDestRate;
  // The shaders are fetched along with the tuning, so the next ShowOutline uses the current pair.
  RefreshShaders();
}

void Dissolve::ShowOutline(bool shown) {
  if (!mat_) return Log::Error(kNoMaterial, UIUtils::GetFullPath(GetObject()));
  mat_->shader = shown ? monsterShaderHigh_ : monsterShaderLow_;
}

ENGINE_TYPE(dissolve_delay, Component) {
  type.Field("delay", &dissolve_delay::delay).Field("duration", &dissolve_delay::duration);
}

void dissolve_delay::FirstTick() {
  startTime_ = Time::Now();
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  if (!renderer) return Log::Warning("not found renderer");
  mat_ = renderer->GetMaterial();
  // Read before Tick first writes the value, so that OnSpawned can put the material back to its
  // starting state.
  if (mat_) restProgress_ = mat_->GetFloat(kProgress);
}

void dissolve_delay::OnSpawned() {
  startTime_ = Time::Now();
  // A spawn before the first tick has no material yet and only sets the clock, which FirstTick
  // then sets again.
  if (mat_) mat_->SetFloat(kProgress, restProgress_);
}

void dissolve_delay::Tick() {
  const float running = Time::Now() - startTime_ - delay;
  if (running < 0.0f || !mat_) return;
  // With a delay of 1 and a duration of 2, two seconds after the start running is 1 and the
  // progress 0.5. A duration of zero jumps to 1 as soon as the delay is over, without dividing.
  mat_->SetFloat(kProgress, duration == 0.0f ? 1.0f : Math::Clamp01(running / duration));
}

// The material fetched in FirstTick is destroyed with this component, so nothing else may go on
// using it.
void dissolve_delay::Destroyed() { DestroyImmediate(mat_); }

}  // namespace quillmoor
