/*
 * Runs three states that move or turn a character. The interaction state works with its object:
 * Init hands over a callback, PreAction watches the flag that it sets, and StateEnded lets go of
 * the object. The walking state works out its stopping distance before the move starts.
 */
#include "statemachine/player/player_states.hpp"

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/collider_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "rooms/pickups/interactive_object.hpp"

namespace quillmoor {

ENGINE_TYPE(PlayerInteractState, CharacterBaseState) {
  type.Field("endOnCompleted", &PlayerInteractState::endOnCompleted);
}
ENGINE_TYPE(PlayerMoveToState, MoveToState) { type.Field("distanceThreshold", &PlayerMoveToState::distanceThreshold); }
ENGINE_TYPE(PlayerArmorBrokenState, CharacterBaseState) {}

void PlayerInteractState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  if (isReplica()) return;
  player_ = Cast<Player>(character_);
  interObj_ = player_ ? player_->GetCurrentInteractiveObject() : nullptr;
  if (!interObj_) return;

  // Cleared before Interact, since an object that finishes at once would otherwise have its report
  // wiped.
  completed_ = false;
  moveAgent().LookAt(interObj_->GetTransform().GetPosition());
  interObj_->Interact(Guarded(this, [this] { completed_ = true; }));
}

bool PlayerInteractState::PreAction(AIBehaviors& fsm) {
  if (!CharacterBaseState::PreAction(fsm)) return false;
  // A replica returned from Init before looking for either reference, so it has to pass before
  // they are tested.
  return isReplica() || (player_ && interObj_ && !(endOnCompleted && completed_));
}

void PlayerInteractState::StateEnded(AIBehaviors& fsm) {
  CharacterBaseState::StateEnded(fsm);
  interObj_ = nullptr;
}

void PlayerMoveToState::Setup(const SceneObject& self, SceneObject& target, Delegate<void()> finishCallback) {
  // Measured between the two centres: with radii of 0.5 and 0.4, the default gap of 1.5 gives 2.4.
  const float reach =
      distanceThreshold + CommonExtern::GetColliderRadius(self) + CommonExtern::GetColliderRadius(target);
  MoveToState::Setup(target.GetTransform(), Vector3::zero, false, reach, nullptr);
  finishCallback_ = std::move(finishCallback);
}

void PlayerMoveToState::OnMoveToCompleted(bool reached) {
  MoveToState::OnMoveToCompleted(reached);
  if (reached) CommonExtern::SafeCall(finishCallback_);
}

void PlayerArmorBrokenState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  if (!fightableCharacter_) return;
  if (const Ref<FightableCharacter> attacker = fightableCharacter_->lastAttackedContext.character) {
    // Only the attacker's facing counts: one that faces north turns the character south, even if
    // it stands to the side.
    fightableCharacter_->GetTransform().SetForward(-attacker->GetTransform().Forward());
  }
}

}  // namespace quillmoor
