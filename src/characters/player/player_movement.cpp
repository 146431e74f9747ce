// How a hero walks, by the joystick and during its attacks, and what its changes of state mean to the camera.
#include <array>

#include "characters/player/camera_assist.hpp"
#include "characters/player/player.hpp"
#include "engine/core/time.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "render/camera/game_main_camera.hpp"
#include "statemachine/fighting/attack_state_ex.hpp"
#include "statemachine/player/player_states.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {
namespace {

namespace StateNames = GameConsts::StateNames;

/// In these the camera may drift back to its idle framing.
constexpr std::array<std::string_view, 4> kRestingStates = {StateNames::Intro, StateNames::Born, StateNames::BornIdle,
                                                            StateNames::Idle};

}  // namespace

float Player::GetAdjustedMoveSpeed(float speed) { return playerData.moveSpeed * (1.0f + enhancement().moveSpeedEnh); }

// A time scale of zero counts as standing still, even with the stick held.
bool Player::IsSelfMoving() const {
  return isSelf() && movable && GameMainCamera::Instance().isValid() &&
         InputManager::Instance().IsDirectionArrowDown() && Time::Scale() > 0.0f;
}

void Player::MovePlayer() {
  // Done before the check, so the speed is reset in calls where the hero stands still as well.
  ResetMoveSpeed();
  if (!IsSelfMoving()) return;
  if (!isBuilding()) cameraAssist_->MarkAction();

  const Vector3 direction = InputManager::Instance().MoveDir;
  // Must be read before the move, because the camera assist is given the position that the hero
  // left.
  const Vector3 lastPos = GetTransform().GetPosition();
  const Vector3 deltaMove = direction * (movementSpeed * Time::Delta());
  moveAgent->Move(deltaMove);
  moveAgent->LookTo(direction);
  // The plain running assist is the fallback for when the one that involves an opponent reports
  // false.
  if (!cameraAssist_->AssistRotateOnRunWithOppo(false)) cameraAssist_->AssistRotateOnRun(lastPos, deltaMove);
}

Ref<PlayerMoveToState> Player::GetMoveToState(bool moveToHome) const {
  return Cast<PlayerMoveToState>(GetStateByName(moveToHome ? StateNames::MoveToHome : StateNames::MoveTo));
}

// A slave replays the directions it was sent. Any other role works out its own direction and
// moves, and a master also tells the replicas.
void Player::OnFreeMove(float speed, bool faceToMoveDir) {
  if (syncAgent.isSlave()) return ReplayFreeMove(speed, faceToMoveDir);

  // Normalized because FreeMoveDirection may return the whole offset to an opponent. One 5 units
  // away would otherwise make the step five times as long.
  const Vector3 lookDir = FreeMoveDirection().Normalized();
  Vector3 moveDir;
  if (lookDir != Vector3::zero) {
    if (speed != 0.0f) {
      const Vector3 lastPos = GetTransform().GetPosition();
      moveAgent->Move(lookDir * (speed * Time::Delta()));
      // Measured from the positions rather than taken from lookDir, so replicas get the way the
      // hero really went, for instance when something deflects it.
      moveDir = (GetTransform().GetPosition() - lastPos).Normalized();
    }
    if (faceToMoveDir) moveAgent->LookTo(lookDir);
  }
  // Also reached when there is no direction, so that replicas learn that the hero has stopped.
  if (syncAgent.isMaster()) SendFreeMove(lookDir, moveDir);
}

// The player's stick comes first. Without it, only a hero under AI gets a direction: that of its
// dodge, or else towards the closest opponent. The result need not have unit length.
Vector3 Player::FreeMoveDirection() {
  const InputManager& input = InputManager::Instance();
  if (isSelf() && input.IsDirectionArrowDown()) return input.MoveDir;
  if (!aiEnabled()) return Vector3::zero;
  if (dodge_.isDodging()) return dodge_.dodgeDir();
  const Ref<FightableCharacter> opponent = FindClosestOpponent();
  return opponent ? opponent->GetTransform().GetPosition() - GetTransform().GetPosition() : Vector3::zero;
}

// Uses the directions last received by OnRemoteFreeMoveDirChanged, with this client's own frame
// time, so one event serves for many frames.
void Player::ReplayFreeMove(float speed, bool faceToMoveDir) {
  if (faceToMoveDir && preLookDir_ != Vector3::zero) moveAgent->LookTo(preLookDir_);
  if (speed != 0.0f && preMoveDir_ != Vector3::zero) moveAgent->Move(preMoveDir_ * (speed * Time::Delta()));
}

void Player::LockCharacterAI(bool lock) {
  FightableCharacter::LockCharacterAI(lock);
  if (lock && isSelf()) InputManager::Instance().ClearBattleKeys(false);
}

void Player::OnStateChanged(Ref<BaseState> newState, Ref<BaseState> previousState) {
  FightableCharacter::OnStateChanged(newState, previousState);
  isCastingSkillManually = false;
  if (isSelf()) OnSelfStateChanged(newState, previousState);

  const auto attackState = Cast<AttackStateEx>(previousState);
  // Both directions are dropped on leaving a free-moving attack; otherwise a replica would start
  // its next one with the old heading.
  if (attackState && attackState->enableFreeMove) preLookDir_ = preMoveDir_ = Vector3::zero;
}

void Player::OnSelfStateChanged(Ref<BaseState> newState, Ref<BaseState> previousState) {
  // Comes before the check of newState, so the end of the birth is announced even when no state
  // follows.
  if (previousState && previousState->name == StateNames::Born) {
    Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_BORN_COMPLETED);
  }
  if (!newState) return;

  const std::string& stateName = newState->name;
  if (!CommonExtern::ContainsElement(kRestingStates, stateName) && !isBuilding()) cameraAssist_->MarkAction();
  if (stateName == StateNames::Dodge || stateName == StateNames::DodgeBack) {
    GameMainCamera::Instance().StopCurrentAction();
    Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_DODGE);
  }
}

}  // namespace quillmoor
