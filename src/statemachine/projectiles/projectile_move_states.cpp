/*
 * Drives a projectile through its states: effects, sounds and global actions, the choice of a
 * target, and the movement. On entry the base state finds the controller that the projectile's
 * states share, and the move state then settles offset, target, aim and turning side in that
 * order. PreAction decides whether the state goes on, and DoAction plays effects before it moves.
 * Positions of target and owner are read afresh and may be absent, which the movement treats as
 * having no way to go.
 */
#include "statemachine/projectiles/projectile_move_states.hpp"

#include <algorithm>

#include "characters/entity/character_move_agent.hpp"
#include "characters/entity/faction_manager.hpp"
#include "characters/npc/monster.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/math_helper.hpp"
#include "statemachine/projectiles/projectile.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/runner/state_component.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(ProjectileBaseState, GameObjectBaseState) {
  type.Field("projectileFXs", &ProjectileBaseState::projectileFXs)
      .Field("audioInfos", &ProjectileBaseState::audioInfos)
      .Field("enableGlobalAction", &ProjectileBaseState::enableGlobalAction)
      .Field("startGlobalAction", &ProjectileBaseState::startGlobalAction)
      .Field("stopGlobalAction", &ProjectileBaseState::stopGlobalAction)
      .Field("globalMarkActions", &ProjectileBaseState::globalMarkActions);
}

void ProjectileBaseState::Init(AIBehaviors& fsm, const InitParam* param) {
  GameObjectBaseState::Init(fsm, param);
  // PreAction turns the state down when this finds nothing, which is what lets DoAction use the
  // controller unchecked.
  if (!FindOnce(projController_, fsm)) LogMissingComponent<ProjectileController>(*this);
}

void ProjectileBaseState::BeforeSwitchState(Ref<BaseState> newState) {
  GameObjectBaseState::BeforeSwitchState(newState);
  // Switching to this same state is no departure, so startGlobalAction is not told.
  if (newState == this || !enableGlobalAction || !projController_ || !projController_->projectile) return;
  startGlobalAction.OnSwitchToNewState(*projController_->projectile);
}

void ProjectileBaseState::StateEnded(AIBehaviors& fsm) {
  StateComponent::StopFX(projectileFXs);
  StateComponent::StopAudio(audioInfos);
  GameObjectBaseState::StateEnded(fsm);
}

bool ProjectileBaseState::PreAction(AIBehaviors& fsm) { return GameObjectBaseState::PreAction(fsm) && projController_; }

void ProjectileBaseState::DoAction(AIBehaviors& fsm) {
  GameObjectBaseState::DoAction(fsm);
  // Effects need an owner that has its state effects switched on; sounds play either way.
  if (owner() && owner()->IsStateFxsEnabled()) StateComponent::PlayFX(fsm.GetObject(), stateTime_, projectileFXs);
  StateComponent::PlayAudio(fsm.GetObject(), stateTime_, audioInfos);

  const Ref<Projectile> projectile = projController_->projectile;
  if (!projectile) return;
  if (enableGlobalAction) {
    startGlobalAction.Execute(*projectile, prevStateTime_, stateTime_);
    stopGlobalAction.Execute(*projectile, prevStateTime_, stateTime_);
  }
  // Mark actions run even when enableGlobalAction is off.
  for (GlobalMarkAction& action : globalMarkActions) action.Execute(*projectile, prevStateTime_, stateTime_);
}

Ref<FightableCharacter> ProjectileBaseState::owner() const {
  return projController_ ? projController_->owner : nullptr;
}

ENGINE_TYPE(ProjectileMoveState, ProjectileBaseState) {
  using State = ProjectileMoveState;
  type.Field("duration", &State::duration)
      .Field("speed", &State::speed)
      .Field("acceleration", &State::acceleration)
      .Field("moveMode", &State::moveMode)
      .Field("faceToMoveDir", &State::faceToMoveDir)
      .Field("targetOffset", &State::targetOffset)
      .Field("autoTargetOffset", &State::autoTargetOffset)
      .Field("alwaysOnGround", &State::alwaysOnGround)
      .Field("onlyValidToTarget", &State::onlyValidToTarget)
      .Field("overrideTarget", &State::overrideTarget)
      .Field("tryFindLockedOpponent", &State::tryFindLockedOpponent)
      .Field("targetFindMode", &State::targetFindMode)
      .Field("targetFindType", &State::targetFindType)
      .Field("centerMode", &State::centerMode)
      .Field("historyTargetsFilterMode", &State::historyTargetsFilterMode)
      .Field("targetFindRadius", &State::targetFindRadius)
      .Field("endDistanceToOwner", &State::endDistanceToOwner)
      .Field("finishMoveInEndDistance", &State::finishMoveInEndDistance)
      .Field("rotSpeed", &State::rotSpeed)
      .Field("startTime", &State::startTime)
      .Field("endTime", &State::endTime)
      .Field("rotType", &State::rotType);
}

void ProjectileMoveState::Init(AIBehaviors& fsm, const InitParam* param) {
  ProjectileBaseState::Init(fsm, param);
  if (!projController_) return;

  Transform& projectile = fsm.GetTransform();
  const Vector3 position = projectile.GetPosition();
  // The automatic offset keeps the height above the owner at entry: a projectile at height 1.5 and
  // an owner at 0.2 give 1.3 up, and without an owner it is zero.
  actualOffset_ = autoTargetOffset ? Vector3::up * (position.y - OwnerPosition().value_or(position).y) : targetOffset;
  projController_->onlyValidToTarget = onlyValidToTarget;
  // The search filters by the history, and aiming needs the final target, so the choice is made
  // before the target is recorded and aimed at. Each entry adds one record, which later states can
  // exclude.
  if (overrideTarget) projController_->ResetTarget(GetProjectileTarget());
  projController_->RecordHistoryTarget(projController_->target);

  TakeAim(projectile);
  // After TakeAim, since that may have put the projectile somewhere else.
  if (alwaysOnGround) PlaceOnGround(projectile);
  SetRotDirection();
}

void ProjectileMoveState::StateEnded(AIBehaviors& fsm) {
  ProjectileBaseState::StateEnded(fsm);
  // The flag lives on the controller that the states share, so it must not outlast this one.
  if (projController_) projController_->onlyValidToTarget = false;
}

bool ProjectileMoveState::PreAction(AIBehaviors& fsm) {
  if (!ProjectileBaseState::PreAction(fsm) || stateTime_ > duration) return false;
  const bool endsAtOwner = moveMode == MoveMode::FollowOwner && finishMoveInEndDistance;
  // A lost owner makes the way zero, which also ends the state unless endDistanceToOwner is
  // negative.
  return !endsAtOwner || WayTo(fsm.GetTransform(), OwnerPosition()).Magnitude() > endDistanceToOwner;
}

void ProjectileMoveState::DoAction(AIBehaviors& fsm) {
  ProjectileBaseState::DoAction(fsm);
  Move(fsm);
}

void ProjectileMoveState::Move(AIBehaviors& fsm) {
  const float moveSpeed = speed + acceleration * stateTime_;
  // Speed 10 with acceleration -4 reaches 0 at 2.5 s and goes backwards afterwards. Exactly 0
  // skips the whole step, attaching and ground placing included.
  if (moveSpeed == 0.0f) return;

  Transform& projectile = fsm.GetTransform();
  const Vector3 forward = projectile.Forward();
  switch (moveMode) {
    case MoveMode::MoveForward: {
      // With rotSpeed 90, a tick of 0.02 s turns by 1.8. The turn adds up from tick to tick only
      // with faceToMoveDir, as the next one starts again from the projectile's forward.
      const bool turns = rotSpeed > 0.0f && startTime <= stateTime_ && stateTime_ < endTime;
      MoveImpl(fsm, turns ? CommonExtern::RotateByUp(forward, rotSpeed * Time::Delta() * rotDirection_) : forward,
               moveSpeed);
      break;
    }
    case MoveMode::FollowTarget: {
      const Vector3 way = WayTo(projectile, TargetPosition());
      // A lost target, or one already reached, gives no direction, so it flies straight on.
      MoveImpl(fsm, way != Vector3::zero ? way.Normalized() : forward, moveSpeed);
      break;
    }
    case MoveMode::FollowOwner: {
      const Vector3 way = WayTo(projectile, OwnerPosition());
      // Within endDistanceToOwner it waits, and sets off again if the owner moves away.
      if (way != Vector3::zero && way.Magnitude() > endDistanceToOwner) MoveImpl(fsm, way.Normalized(), moveSpeed);
      break;
    }
    case MoveMode::MoveForwardToTarget:
    // TakeAim set the direction on entry; the target's later movements do not bend the path.
    case MoveMode::MoveForwardToTargetInitPos: MoveImpl(fsm, forward, moveSpeed); break;
    case MoveMode::AttachToTarget: PlaceAt(projectile, TargetPosition()); break;
    case MoveMode::AttachToOwner: PlaceAt(projectile, OwnerPosition()); break;
    case MoveMode::AttachToTargetOnce:
    case MoveMode::PlaceToTargetInitPos: break;
  }
  if (alwaysOnGround) PlaceOnGround(projectile);
}

std::optional<Vector3> ProjectileMoveState::TargetPosition() const {
  const Ref<FightableCharacter> target = projController_->target;
  if (!UtilEx::IsValid(target)) return std::nullopt;
  return target->GetTransform().GetPosition();
}

std::optional<Vector3> ProjectileMoveState::OwnerPosition() const {
  if (!owner()) return std::nullopt;
  return owner()->GetTransform().GetPosition();
}

Vector3 ProjectileMoveState::WayTo(const Transform& projectile, std::optional<Vector3> position) const {
  // Zero stands both for no position and for being there, so callers test for it before using it
  // as a direction. From (1, 2, 0) to (4, 0, 0) with an offset of (0, 1, 0) the way is (3, -1, 0).
  return position ? *position - projectile.GetPosition() + actualOffset_ : Vector3::zero;
}

void ProjectileMoveState::PlaceAt(Transform& projectile, std::optional<Vector3> position) const {
  if (position) projectile.SetPosition(*position + actualOffset_);
}

void ProjectileMoveState::TakeAim(Transform& projectile) const {
  const auto face = [&](std::optional<Vector3> position) {
    if (const Vector3 way = WayTo(projectile, position); way != Vector3::zero) projectile.SetForward(way);
  };
  switch (moveMode) {
    case MoveMode::AttachToTargetOnce: return PlaceAt(projectile, TargetPosition());
    case MoveMode::PlaceToTargetInitPos: return PlaceAt(projectile, projController_->targetInitPos);
    case MoveMode::MoveForwardToTarget: return face(TargetPosition());
    case MoveMode::MoveForwardToTargetInitPos: return face(projController_->targetInitPos);
    default: return;
  }
}

void ProjectileMoveState::MoveImpl(AIBehaviors& fsm, Vector3 dir, float moveSpeed) const {
  // `dir` has to be of length 1, as its length scales the speed.
  fsm.GetTransform().Translate(dir * moveSpeed * Time::Delta(), Space::World);
  if (faceToMoveDir) fsm.GetTransform().SetForward(dir);
}

void ProjectileMoveState::PlaceOnGround(Transform& transform) const {
  // The owner's move agent is asked; without one, or when it finds no position, the projectile
  // stays where it is.
  if (!owner() || !owner()->moveAgent) return;
  if (const auto ground = owner()->moveAgent->CalcValidPosition(transform.GetPosition()))
    transform.SetPosition(*ground);
}

void ProjectileMoveState::SetRotDirection() {
  switch (rotType) {
    case RotType::Cloclwise: rotDirection_ = 1.0f; break;
    case RotType::Anticlockwise: rotDirection_ = -1.0f; break;
    // Drawn once per entry, so that a turn does not change sides midway.
    case RotType::Random: rotDirection_ = MathHelper::RandomSign(); break;
  }
}

Ref<FightableCharacter> ProjectileMoveState::GetProjectileTarget() const {
  // With overrideTarget this also clears the target that the launch had given.
  if (!owner()) return nullptr;
  switch (targetFindType) {
    case TargetType::Opponent: return GetProjectileOpponentTarget();
    case TargetType::Friend: return GetProjectileFriendTarget();
  }
  return nullptr;
}

Ref<FightableCharacter> ProjectileMoveState::GetProjectileOpponentTarget() const {
  const Vector3 center = GetTargetFindCenter();
  if (tryFindLockedOpponent && (Cast<Player>(owner()) || Cast<Monster>(owner()))) {
    const Ref<FightableCharacter> locked = owner()->GetLockingTarget();
    // The locked target passes without the history filter, so it can be chosen again while it is
    // in reach.
    if (UtilEx::IsCharacterInRadius(locked, center, targetFindRadius)) return locked;
  }

  ScratchList<Ref<FightableCharacter>> opponents;
  FactionManager::GetOpponents(owner(), opponents, /*alwaysGetAll=*/true);
  FilterHistoryOpponentTargets(opponents);
  return UtilEx::FindCharacter(opponents, center, targetFindRadius, targetFindMode);
}

Ref<FightableCharacter> ProjectileMoveState::GetProjectileFriendTarget() const {
  ScratchList<Ref<FightableCharacter>> friends, friendPuppets, friendCharacters;
  FactionManager::GetFriends(owner(), friends);
  for (const auto& character : friends)
    (Cast<Puppet>(character) ? friendPuppets : friendCharacters).push_back(character);

  // Puppets get their turn only when no other friend is found, and the owner is the last resort,
  // so the result is not null.
  for (const auto* candidates : {&friendCharacters, &friendPuppets}) {
    const auto found = UtilEx::FindCharacter(*candidates, GetTargetFindCenter(), targetFindRadius, targetFindMode);
    if (found) return found;
  }
  return owner();
}

void ProjectileMoveState::FilterHistoryOpponentTargets(std::vector<Ref<FightableCharacter>>& opponents) const {
  if (historyTargetsFilterMode == HistoryTargetsFilterMode::None) return;
  const auto& history = projController_->historyTargets;
  const auto wasTarget = [&](const auto& opponent) { return std::ranges::find(history, opponent) != history.end(); };
  const bool isForced = historyTargetsFilterMode == HistoryTargetsFilterMode::ForceExcludeHistoryTargets;
  // With opponents A and B and a history of A, B is left. When A is the only opponent, the forced
  // mode leaves nobody, while the other keeps A as a second choice.
  if (isForced || !std::ranges::all_of(opponents, wasTarget)) std::erase_if(opponents, wasTarget);
}

Vector3 ProjectileMoveState::GetTargetFindCenter() const {
  // Reads the owner unchecked; GetProjectileTarget has ruled out a missing one.
  return (centerMode == CenterMode::Owner ? owner()->GetTransform() : projController_->GetTransform()).GetPosition();
}

ENGINE_TYPE(ProjectileDeadState, GameObjectBaseState) {}

// Entering the state is all it takes to destroy the object, so the base's setup is not run.
void ProjectileDeadState::Init(AIBehaviors& fsm, const InitParam* param) { Destroy(fsm.GetObject()); }

}  // namespace quillmoor
