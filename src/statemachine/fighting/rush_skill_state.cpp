/*
 * Plans a straight dash once at entry, as a direction and a duration, then plays it frame by
 * frame. The simulating side derives both from the nearest opponent and stores them in the entry
 * parameters, where a replica reads them instead of searching. `PreAction` holds the state only
 * while dash time is left, and the layer borrowed at entry is given back in `StateEnded`.
 */
#include "statemachine/fighting/rush_skill_state.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_layer.hpp"
#include "foundation/util/component_util.hpp"
#include "statemachine/fighting/entry_parameters.hpp"

namespace quillmoor {
namespace {

constexpr char kMoveDir[] = "moveDir";
constexpr char kMoveTime[] = "moveTime";

}  // namespace

ENGINE_TYPE(RushSkillState, AttackStateEx) {
  type.Field("startFrame", &RushSkillState::startFrame)
      .Field("rushDistance", &RushSkillState::rushDistance)
      .Field("minDistanceToTarget", &RushSkillState::minDistanceToTarget);
}

void RushSkillState::Init(AIBehaviors& fsm, const InitParam* param) {
  AttackStateEx::Init(fsm, param);
  if (!character_) return;
  if (isReplica()) {
    target_ = nullptr;
    moveDir_ = EntryParameters::GetVector(initParam, kMoveDir).Flat().Normalized();
    moveTime_ = EntryParameters::GetFloat(initParam, kMoveTime);
  } else {
    PlanDash();
    initParam.Set(kMoveDir, moveDir_);
    initParam.Set(kMoveTime, moveTime_);
  }
  movedTime_ = 0.0f;
  originLayer_ = character_->GetObject().GetLayer();
  character_->SetLayer(GameLayer::ID::PlayerRush());
}

void RushSkillState::PlanDash() {
  target_ = FindOpponent(rushDistance, CharacterFindMode::Closest);
  moveDir_ = character_->GetTransform().Forward();
  float distance = rushDistance;
  if (UtilEx::IsValid(target_)) {
    const Vector3 offset = (target_->GetTransform().GetPosition() - character_->GetTransform().GetPosition()).Flat();
    // A target on the very same spot gives no direction, so the dash keeps the forward one set
    // above.
    if (offset == Vector3::zero) {
      distance = minDistanceToTarget;
    } else {
      const float radius = target_->characterController ? target_->characterController->GetRadius() : 0.0f;
      moveDir_ = offset.Normalized();
      // With a `rushDistance` of 8, a `minDistanceToTarget` of 1 and a radius of 0.5, a target 5
      // away gives 6.5, and one 7 away gives 8.5, cut to 8.
      distance = std::min(offset.Magnitude() + minDistanceToTarget + radius, rushDistance);
    }
  }
  moveTime_ = originMoveSpeed_ > 0.0f ? distance / originMoveSpeed_ : 0.0f;
}

bool RushSkillState::PreAction(AIBehaviors& fsm) { return AttackStateEx::PreAction(fsm) && movedTime_ < moveTime_; }

void RushSkillState::DoAction(AIBehaviors& fsm) {
  AttackStateEx::DoAction(fsm);
  if (curAnimFrame_ < startFrame) return;
  // The last step covers only the time left, so frame length does not stretch the dash: with 0.5
  // planned and 0.48 spent, a frame of 0.03 moves for 0.02.
  const float step = std::min(Time::Delta(), moveTime_ - movedTime_);
  movedTime_ += Time::Delta();
  moveAgent().LookTo(moveDir_);
  moveAgent().Move(moveDir_ * (originMoveSpeed_ * step));
}

void RushSkillState::OnStateFinished(AIBehaviors& fsm) {
  AttackStateEx::OnStateFinished(fsm);
  if (UtilEx::IsValid(target_)) moveAgent().LookAt(target_->GetTransform().GetPosition());
}

void RushSkillState::StateEnded(AIBehaviors& fsm) {
  if (character_) character_->SetLayer(originLayer_);
  AttackStateEx::StateEnded(fsm);
}

}  // namespace quillmoor
