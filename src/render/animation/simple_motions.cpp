/*
 * Turns or flickers a transform frame by frame, or sets clip speeds once at the start. The two
 * flickering components share one helper and differ in their ranges.
 */
#include "render/animation/simple_motions.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {
namespace {

void Flicker(Transform& transform, float minScale, float maxScale, float minRoll, float maxRoll) {
  // Size and roll are set afresh, not added to the last ones, so the flicker does not drift. Pitch
  // and yaw are read back and kept.
  transform.SetLocalScale(Vector3::one * Random::Range(minScale, maxScale));
  const Vector3 angles = transform.GetLocalEulerAngles();
  transform.SetLocalEulerAngles({angles.x, angles.y, Random::Range(minRoll, maxRoll)});
}

}  // namespace

ENGINE_TYPE(Rotate, Component) { type.Field("axis", &Rotate::axis).Field("rate", &Rotate::rate); }

// An axis of (0, 2, 0) at a rate of 30 turns the object by 1.2 degrees in a frame of 0.02 seconds.
void Rotate::Tick() { GetTransform().Rotate(axis * (Time::Delta() * rate)); }

ENGINE_TYPE(FireEffect, Component) {
  type.Field("localScaleRandomMin", &FireEffect::localScaleRandomMin)
      .Field("localScaleRandomMax", &FireEffect::localScaleRandomMax)
      .Field("localEulerAnglesRandomMin", &FireEffect::localEulerAnglesRandomMin)
      .Field("localEulerAnglesRandomMax", &FireEffect::localEulerAnglesRandomMax);
}

void FireEffect::Tick() {
  Flicker(GetTransform(), localScaleRandomMin, localScaleRandomMax, localEulerAnglesRandomMin,
          localEulerAnglesRandomMax);
}

ENGINE_TYPE(Scale_rotation, Component) {}

void Scale_rotation::Tick() { Flicker(GetTransform(), 0.8f, 1.2f, 0.0f, 90.0f); }

ENGINE_TYPE(animationshudu, Component) { type.Field("m_speed", &animationshudu::m_speed); }

void animationshudu::FirstTick() {
  const Ref<ClipPlayer> player = GetComponent<ClipPlayer>();
  if (!player) return;
  // Speeds are overwritten, not multiplied, and a later change of `m_speed` does not reach the
  // clips.
  for (const Ref<ClipState>& state : player->GetStates()) state->speed = m_speed;
}

}  // namespace quillmoor
