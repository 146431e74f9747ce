/*
 * Gives a move target a trigger sphere if it has no collider, and marks it finished when the
 * user's own player enters, after which IsAvaiable() answers false.
 */
#include "statemachine/ai/ai_move_target.hpp"

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/physics/collider.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

ENGINE_TYPE(AIMoveTargetBase, Component) {}
ENGINE_TYPE(AIMoveTarget, AIMoveTargetBase) { type.Field("isFinished", &AIMoveTarget::isFinished); }

void AIMoveTarget::Created() {
  constexpr float kDefaultRadius = 0.2f;
  // A collider that is already there is kept as it is.
  if (GetComponent<Collider>()) return;
  const auto sphere = GetObject().AddComponent<SphereCollider>();
  sphere->SetTrigger(true);
  sphere->SetRadius(kDefaultRadius);
}

void AIMoveTarget::TriggerEntered(Collider& other) {
  if (const auto player = other.GetComponent<Player>(); player && RoomStatic::IsSelfPlayer(player)) isFinished = true;
}

}  // namespace quillmoor
