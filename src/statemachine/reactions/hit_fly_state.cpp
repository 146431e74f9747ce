/*
 * Slides the character backwards with a speed that fades to nothing, while it is pushed down at a
 * constant one. Init derives the deceleration from the arguments of the hit and turns the
 * character against its attacker's forward direction; DoAction then follows that curve until
 * backTime.
 */
#include "statemachine/reactions/hit_fly_state.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_RECORD(HitFlyState::Args) {
  type.Field("fallSpeed", &HitFlyState::Args::fallSpeed)
      .Field("backSpeed", &HitFlyState::Args::backSpeed)
      .Field("backTime", &HitFlyState::Args::backTime);
}

ENGINE_TYPE(HitFlyState, HitBaseState) {
  type.Field("argsMin", &HitFlyState::argsMin)
      .Field("argsMed", &HitFlyState::argsMed)
      .Field("argsMax", &HitFlyState::argsMax);
}

void HitFlyState::Init(AIBehaviors& fsm, const InitParam* param) {
  HitBaseState::Init(fsm, param);
  curArgs_ = GetCurrentArgs(argsMin, argsMed, argsMax);
  actualBackSpeed_ = -curArgs_.backSpeed * floatFactor();
  // Chosen so that the speed is 0 at backTime: -10 over 2 seconds gives an acceleration of 5, and
  // -5 is left after 1 second. The other branch avoids a division by zero.
  backAcceleration_ = curArgs_.backTime > 0.0f ? -actualBackSpeed_ / curArgs_.backTime : -actualBackSpeed_;
  lastFrameIsOnGround_ = false;

  const Ref<FightableCharacter> attacker =
      fightableCharacter_ ? fightableCharacter_->lastAttackedContext.character : nullptr;
  if (attacker) moveAgent().LookTo(-attacker->GetTransform().Forward());
}

void HitFlyState::DoAction(AIBehaviors& fsm) {
  HitBaseState::DoAction(fsm);
  // Once the slide is over Move is no longer called, so the ground flag keeps its last value for
  // CanRestoreStatus to read.
  if (stateTime_ <= curArgs_.backTime) {
    const float deltaTime = Time::Delta();
    const float speed = actualBackSpeed_ + backAcceleration_ * (stateTime_ - deltaTime / 2.0f);
    Move(0.0f, -curArgs_.fallSpeed * deltaTime, speed * deltaTime);
  }
  // Only the change from air to ground counts as a landing; sliding along the floor does not
  // repeat it.
  if (isOnGround() && !lastFrameIsOnGround_) Land();
  lastFrameIsOnGround_ = isOnGround();
}

}  // namespace quillmoor
