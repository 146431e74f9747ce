/*
 * Aims a monster's attack at one opponent, and moves and turns the monster while the clip plays.
 * The master chooses the target and the spin axis at entry and writes them into the entry
 * parameters; a replica reads them, so both work from the same `aim_`. Each action updates the
 * sign, then either spins the monster or moves it and turns it to the target.
 */
#include "statemachine/fighting/npc/attack_state_ai.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"

namespace quillmoor {
namespace {

Vector3 AxisOf(AttackStateAI::RotationDirection direction) {
  switch (direction) {
    // Leaves the switch for the shared return, so clockwise is a turn about the up axis.
    case AttackStateAI::RotationDirection::Clockwise: break;
    case AttackStateAI::RotationDirection::Anticlockwise: return Vector3::down;
    case AttackStateAI::RotationDirection::Random: return MathHelper::RandomValue(Vector3::up, Vector3::down);
  }
  return Vector3::up;
}

}  // namespace

ENGINE_RECORD(AttackStateAI::FollowInfo) {
  type.Field("startFrame", &AttackStateAI::FollowInfo::startFrame)
      .Field("endFrame", &AttackStateAI::FollowInfo::endFrame);
}

ENGINE_TYPE(AttackStateAI, AttackStateEx) {
  type.Field("facingMode", &AttackStateAI::facingMode)
      .Field("lookingStartFrame", &AttackStateAI::lookingStartFrame)
      .Field("lookingFrame", &AttackStateAI::lookingFrame)
      .Field("rotationDirection", &AttackStateAI::rotationDirection)
      .Field("rotationTimeBegin", &AttackStateAI::rotationTimeBegin)
      .Field("rotationTime", &AttackStateAI::rotationTime)
      .Field("followTarget", &AttackStateAI::followTarget)
      .Field("moveForward", &AttackStateAI::moveForward)
      .Field("followInfo", &AttackStateAI::followInfo)
      .Field("moveInfo", &AttackStateAI::moveInfo)
      .Field("enableSign", &AttackStateAI::enableSign)
      .Field("signInfo", &AttackStateAI::signInfo)
      .Field("targetFilterMode", &AttackStateAI::targetFilterMode)
      .Field("targetFilterBuffName", &AttackStateAI::targetFilterBuffName)
      .Field("targetFindMode", &AttackStateAI::targetFindMode)
      .Field("targetFindRadius", &AttackStateAI::targetFindRadius);
}

void AttackStateAI::Init(AIBehaviors& fsm, const InitParam* param) {
  AttackStateEx::Init(fsm, param);
  // Until a target is found, the aimed-at position is the monster's own at entry. A replica that
  // gets no parameters keeps this too.
  aim_ = {.targetInitialPos = fsm.GetTransform().GetPosition()};
  if (!isReplica()) {
    ChooseTarget();
    // A random axis is drawn once by the master and sent along, since separate draws could spin
    // the peers in opposite ways.
    aim_.Write(initParam);
  } else if (param) {
    aim_ = AttackTargetInfo::Read(*param);
  }
  if (enableSign) signInfo.Setup();
}

void AttackStateAI::ChooseTarget() {
  aim_.target = FindOpponent({this, &AttackStateAI::Filter}, targetFindRadius, targetFindMode);
  // Remembered apart from the target, which may move on; LookAtTargetOnce turns to this spot.
  if (aim_.target) aim_.targetInitialPos = aim_.target->GetTransform().GetPosition();
  // The immediate look is done here and needs no axis. The other modes get one, though just the
  // two rotating modes use it.
  if (facingMode != FacingMode::LookAtTargetOnceImmediately) {
    aim_.rotationAxis = AxisOf(rotationDirection);
  } else if (aim_.target) {
    moveAgent().LookAt(aim_.targetInitialPos);
  }
}

bool AttackStateAI::Filter(FightableCharacter& target) const {
  if (targetFilterMode == TargetFilterMode::None) return true;
  // Accepts a target when having the effect agrees with the mode. Under OwnsBuff a target without
  // it gives false against true and is refused; under the opposite mode it gives false against
  // false and is accepted.
  return target.ContainsStatusEffect(targetFilterBuffName) == (targetFilterMode == TargetFilterMode::OwnsBuff);
}

void AttackStateAI::DoAction(AIBehaviors& fsm) {
  AttackStateEx::DoAction(fsm);
  // The span holds one entry even without a target; the sign skips a null one.
  if (enableSign) signInfo.Update(*this, fightableCharacter_, {&aim_.target, 1});

  // The rotating modes need no target, and they take neither the movement nor the facing below.
  if (facingMode == FacingMode::Rotate || facingMode == FacingMode::RotateByTime) {
    // `rotationTime` is the moment at which the spin ends, not its length: with a begin of 1 and a
    // time of 3 the monster spins for 2 seconds.
    const bool spins =
        facingMode == FacingMode::Rotate || (rotationTimeBegin <= stateTime_ && stateTime_ < rotationTime);
    if (spins) moveAgent().Rotate(aim_.rotationAxis, rotationSpeed);
  } else if (aim_.target) {
    // Following takes precedence when both ways of moving are switched on.
    if (followTarget) {
      FollowTarget();
    } else if (moveForward) {
      MoveForward();
    }
    FaceTarget();
  }
}

void AttackStateAI::FollowTarget() {
  if (!followInfo.IsFrameMatched(curAnimFrame_)) return;
  const Vector3 toTarget = aim_.target->GetTransform().GetPosition() - character_->GetTransform().GetPosition();
  // Normalizing makes the step independent of the distance. For an offset of (3, 0, 4), a speed of
  // 5 and a delta of 0.02 seconds, the step is (0.06, 0, 0.08).
  moveAgent().Move(toTarget.Flat().Normalized() * (GetCurrentMovementSpeed() * Time::Delta()));
}

void AttackStateAI::MoveForward() {
  if (!moveInfo.IsFrameMatched(curAnimFrame_)) return;
  // Goes along the current facing, so the turning in FaceTarget bends the path.
  moveAgent().Move(character_->GetTransform().Forward() * (GetCurrentMovementSpeed() * Time::Delta()));
}

void AttackStateAI::FaceTarget() {
  const Transform& target = aim_.target->GetTransform();
  switch (facingMode) {
    case FacingMode::LookAtTargetAlwaysImmediately: moveAgent().LookAt(target.GetPosition()); break;
    case FacingMode::LookAtTargetOnce:
      // The direction is worked out again from where the monster now stands, so it keeps turning
      // to the same spot while it moves.
      moveAgent().RotateTowards(aim_.targetInitialPos - character_->GetTransform().GetPosition(), rotationSpeed);
      break;
    case FacingMode::LookAtTargetAlways: moveAgent().RotateTowards(target, rotationSpeed); break;
    case FacingMode::LookAtTargetByFrame:
      // The end frame is excluded: 10 and 25 cover frames 10 to 24.
      if (lookingStartFrame <= curAnimFrame_ && curAnimFrame_ < lookingFrame)
        moveAgent().RotateTowards(target, rotationSpeed);
      break;
    // LookAtTargetOnceImmediately ends up here, as ChooseTarget has dealt with it at entry.
    default: break;
  }
}

void AttackStateAI::StateEnded(AIBehaviors& fsm) {
  // The sign goes before the base class ends the state, so no warning outlasts the attack unless
  // it is set to be kept.
  if (enableSign) signInfo.Destroy();
  AttackStateEx::StateEnded(fsm);
}

void AttackStateAI::Destroyed() {
  // Runs whether or not the sign is enabled, and covers a state destroyed in mid-attack, where
  // StateEnded may not have run.
  signInfo.Destroy();
  AttackStateEx::Destroyed();
}

}  // namespace quillmoor
