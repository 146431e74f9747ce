/*
 * Moves a guardian pet around its owner by changing its transform directly, and supplies two
 * triggers that read the pet. GPetMoveState::Init finds the pet and calls ChoosePoint, which the
 * patrol and follow states fill in differently. Patrol fixes a world position at entry, while
 * follow keeps an offset and adds it to the owner's position at each action. Both set reached_ on
 * arrival, and that makes the shared PreAction fail.
 */
#include "statemachine/ai/guardian_pet_ai.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"
#include "statemachine/ai/patrol_state_ex.hpp"
#include "statemachine/support/compare.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(GPetMoveState, AnimationBasedState) {}

ENGINE_TYPE(PatrolStateGPet, GPetMoveState) {
  type.Field("patrolRadiusMin", &PatrolStateGPet::patrolRadiusMin)
      .Field("patrolRadiusMax", &PatrolStateGPet::patrolRadiusMax)
      .Field("patrolAngleMin", &PatrolStateGPet::patrolAngleMin)
      .Field("patrolAngleMax", &PatrolStateGPet::patrolAngleMax)
      .Field("patrolheightMin", &PatrolStateGPet::patrolheightMin)
      .Field("patrolheightMax", &PatrolStateGPet::patrolheightMax);
}

ENGINE_TYPE(FollowStateGPet, GPetMoveState) {
  type.Field("followPoint", &FollowStateGPet::followPoint)
      .Field("teleportDistance", &FollowStateGPet::teleportDistance)
      .Field("slowDistance", &FollowStateGPet::slowDistance)
      .Field("slowAcceleration", &FollowStateGPet::slowAcceleration);
}

ENGINE_TYPE(GPetDistanceToOwnerTrigger, BaseTrigger) {
  type.Field("compareMode", &GPetDistanceToOwnerTrigger::compareMode)
      .Field("distance", &GPetDistanceToOwnerTrigger::distance);
}

ENGINE_TYPE(GPetHideEndTrigger, BaseTrigger) {}

void GPetMoveState::Init(AIBehaviors& fsm, const InitParam* param) {
  AnimationBasedState::Init(fsm, param);
  if (!FindRequired(pet_, fsm, *this) || !pet_->owner) return;
  ChoosePoint(*pet_, *pet_->owner);
  reached_ = false;
}

bool GPetMoveState::PreAction(AIBehaviors& fsm) {
  // The owner is tested again here because the follow state dereferences it in DoAction and it may
  // be gone since Init.
  return AnimationBasedState::PreAction(fsm) && pet_ && pet_->owner && !reached_;
}

void PatrolStateGPet::ChoosePoint(GuardianPet& pet, FightableCharacter& owner) {
  const Vector3 center = owner.GetTransform().GetPosition();
  const float radius = Random::Range(patrolRadiusMin, patrolRadiusMax);
  const float height = Random::Range(patrolheightMin, patrolheightMax);
  const Vector3 direction = NextPatrolDirection(center, pet.GetTransform(), patrolAngleMin, patrolAngleMax);
  // The radius is measured along the direction and the height straight up from the owner's
  // position. With a level direction, radius 1.5 and height 2 put the point 2.5 units away.
  targetPosition_ = center + direction * radius + Vector3::up * height;
  // The random factor sets both the side and the speed of the spin, and may come out near zero.
  curRotSpeed_ = rotationSpeed * Random::Range(-1.0f, 1.0f);
}

void PatrolStateGPet::DoAction(AIBehaviors& fsm) {
  GPetMoveState::DoAction(fsm);
  Transform& body = pet_->GetTransform();
  const Vector3 way = targetPosition_ - body.GetPosition();
  // Both sides are squared, so 0.25 means within 0.5 units. Returning on arrival also avoids
  // normalizing a vector of almost no length.
  reached_ = way.SqrMagnitude() <= SQR_STOP_THRESHOLD;
  if (reached_) return;
  body.Translate(way.Normalized() * GetCurrentMovementSpeed() * Time::Delta(), Space::World);
  MathHelper::RotateByUp(body, curRotSpeed_);
}

void FollowStateGPet::ChoosePoint(GuardianPet& pet, FightableCharacter& owner) {
  followPoint.Setup(pet, owner);
  offset_ = followPoint.CalcPoint();
}

void FollowStateGPet::DoAction(AIBehaviors& fsm) {
  GPetMoveState::DoAction(fsm);
  Transform& body = pet_->GetTransform();
  const Vector3 goal = pet_->owner->GetTransform().GetPosition() + offset_;
  const Vector3 way = goal - body.GetPosition();
  const float sqrDistance = way.SqrMagnitude();

  const bool leftBehind = sqrDistance >= teleportDistance * teleportDistance;
  // A jump lands on the goal, so it counts as arrival and ends the walk. By default it happens
  // from 15 units, compared as 225.
  if (leftBehind) body.SetPosition(goal);
  reached_ = leftBehind || sqrDistance <= SQR_STOP_THRESHOLD;
  if (reached_) return;

  float speed = pet_->owner->movementSpeed;
  if (sqrDistance <= slowDistance * slowDistance) {
    slowedTime_ += Time::Delta();
    // The speed falls with the time spent near the goal, down to the state's own speed. With an
    // owner speed of 5, an own speed of 3 and the default of -3, it is 3.5 after half a second and
    // stays at 3 from about 0.67 seconds on.
    speed = std::max(GetCurrentMovementSpeed(), speed + slowAcceleration * slowedTime_);
  } else {
    // Falling back beyond the slow distance restores the owner's full speed and restarts the
    // slowing.
    slowedTime_ = 0.0f;
  }
  body.Translate(way.Normalized() * speed * Time::Delta(), Space::World);
  MathHelper::RotateTowards(body, way, rotationSpeed);
}

void GPetDistanceToOwnerTrigger::Init(AIBehaviors& fsm) { FindOnce(pet_, fsm); }

bool GPetDistanceToOwnerTrigger::Evaluate(AIBehaviors& fsm) {
  if (!pet_ || !pet_->owner) return false;
  const Vector3 gap = pet_->owner->GetTransform().GetPosition() - fsm.GetTransform().GetPosition();
  // Comparing squares gives the same order as comparing lengths as long as `distance` is not
  // negative.
  return CompareByMode(gap.SqrMagnitude(), compareMode, distance * distance);
}

void GPetHideEndTrigger::Init(AIBehaviors& fsm) { FindOnce(pet_, fsm); }

bool GPetHideEndTrigger::Evaluate(AIBehaviors& fsm) {
  const Ref<BaseState> state = fsm.currentState();
  if (!pet_ || !state) return false;
  const auto& data = pet_->guardianPetData.local;
  // A hide time of zero or less counts as none, and the trigger then does not pass.
  return data && data->hideTime > 0.0f && state->stateTime() >= data->hideTime;
}

}  // namespace quillmoor
