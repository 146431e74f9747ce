/*
 * Runs an effect as a timed sequence: a life starts one task per part, which waits out the part's
 * delay and then creates it as a child of this object. The first life starts at the first tick and
 * later ones at the spawn from the pool, with hasRun_ telling them apart. What has been created is
 * collected in spawned_, so that despawning can take it away.
 */
#include "render/effects/effect_sequencer.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/util/hierarchy_util.hpp"

namespace quillmoor {

ENGINE_RECORD(EffectSequencer::ExplosionPart) {
  using Part = EffectSequencer::ExplosionPart;
  type.Field("prefab", &Part::prefab)
      .Field("delay", &Part::delay)
      .Field("lifeTime", &Part::lifeTime)
      .Field("loop", &Part::loop)
      .Field("offset", &Part::offset)
      .Field("rotation", &Part::rotation);
}

ENGINE_TYPE(EffectSequencer, Component) {
  type.Field("syncLayer", &EffectSequencer::syncLayer)
      .Field("noneParticleEffects", &EffectSequencer::noneParticleEffects);
}

void EffectSequencer::FirstTick() {
  hasRun_ = true;
  Start();
}

void EffectSequencer::OnSpawned() {
  if (hasRun_) Start();
}

void EffectSequencer::Start() {
  float total = DEFAULT_EXTRA_LIFETIME;
  for (const ExplosionPart& part : noneParticleEffects) {
    StartTask(SpawnLater(part));
    total += part.delay + part.lifeTime;
  }
  if (std::ranges::any_of(noneParticleEffects, &ExplosionPart::loop)) return;

  // Not a task: the time also runs out while the effect is hidden with its owner.
  CallRepeatedly(total, 0.0f, [this] { Destroy(GetObject()); });
}

void EffectSequencer::Clear() {
  CancelRepeatedCalls();
  for (const Ref<SceneObject>& part : std::exchange(spawned_, {})) DestroyImmediate(part);
}

// The part is taken by value because the coroutine goes on after Start has returned.
Task<> EffectSequencer::SpawnLater(ExplosionPart part) {
  co_await Seconds(part.delay);
  const Ref<SceneObject> spawned = CreateEffect(part, false);
  if (!part.loop) Destroy(spawned, part.lifeTime);
}

void EffectSequencer::PreloadFXs() {
  for (const ExplosionPart& part : noneParticleEffects) CreateEffect(part, true);
}

Ref<SceneObject> EffectSequencer::CreateEffect(const ExplosionPart& part, bool preload) {
  if (!part.prefab) return nullptr;
  const Ref<SceneObject> spawned = Instantiate(part.prefab, GetTransform());
  spawned_.push_back(spawned);
  spawned->GetTransform().SetLocalPosition(part.offset);
  spawned->GetTransform().SetLocalEulerAngles(part.rotation);

  const auto nested = spawned->GetComponent<EffectSequencer>();
  if (preload && nested) nested->PreloadFXs();
  // Comes after the nested preload, so that the parts made there get the layer too.
  if (syncLayer) CommonExtern::SetLayerIncludeChildren(*spawned, GetObject().GetLayer());
  return spawned;
}

}  // namespace quillmoor
