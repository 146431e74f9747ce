/*
 * Eases this object towards a point above the player's position on each physics tick, once the
 * first tick has looked the player up by tag.
 */
#include "characters/entity/follow_play.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(FollowPlay, Component) {
  type.Field("Arbiter", &FollowPlay::Arbiter)
      .Field("smoothing", &FollowPlay::smoothing)
      .Field("TargetToFollow", &FollowPlay::TargetToFollow);
}

void FollowPlay::Enabled() {
  if (!Arbiter) Arbiter = SceneObject::Create("Camera Arbiter", GetTransform());
}

void FollowPlay::FirstTick() { player_ = SceneObject::FindWithTag("Player")->GetTransform(); }

void FollowPlay::PhysicsTick() {
  if (!player_) return;
  constexpr Vector3 kHeadHeight = {0.0f, 1.513f, 0.0f};
  Transform& transform = GetTransform();
  // At a smoothing of 20 and a step of 0.02 seconds the factor is 0.4, so the tick covers 40% of
  // the remaining way.
  transform.SetPosition(Lerp(transform.GetPosition(), player_->GetPosition() + kHeadHeight, smoothing * Time::Delta()));
}

}  // namespace quillmoor
