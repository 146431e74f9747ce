/*
 * Steers a character in straight stretches while a status effect lasts. Init draws a time and a
 * heading, and DoAction draws both anew whenever the time runs out. PreAction gives up once the
 * effect named by buffName is gone.
 */
#include "statemachine/states/mess_state.hpp"

#include "characters/entity/character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"

namespace quillmoor {

ENGINE_TYPE(MessState, CharacterBaseState) {
  type.Field("minTime", &MessState::minTime)
      .Field("maxTime", &MessState::maxTime)
      .Field("minRotAngle", &MessState::minRotAngle)
      .Field("maxRotAngle", &MessState::maxRotAngle)
      .Field("buffName", &MessState::buffName);
}

void MessState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  // The field itself is overwritten, so a later entry without the parameter keeps this name.
  if (const std::string* given = initParam.Get("buffName").GetIf<std::string>()) buffName = *given;
  ResetMoveTime();
  moveDir_ = MathHelper::RandomForward();
}

void MessState::ResetMoveTime() { moveTime_ = Random::Range(minTime, maxTime); }

void MessState::ResetMoveDirection() {
  const float turn = Random::Range(minRotAngle, maxRotAngle);
  // The turn starts from the present heading: 90 degrees means a quarter turn to either side, with
  // the side drawn separately from the angle.
  moveDir_ = CommonExtern::RotateByUp(moveDir_, turn * MathHelper::RandomSign());
}

bool MessState::PreAction(AIBehaviors& fsm) {
  return CharacterBaseState::PreAction(fsm) && character_->ContainsStatusEffect(buffName);
}

void MessState::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  moveTime_ -= Time::Delta();
  if (moveTime_ <= 0.0f) {
    ResetMoveTime();
    ResetMoveDirection();
  }
  moveAgent().Move(moveDir_ * GetRealTimeSpeed() * Time::Delta());
  moveAgent().LookTo(moveDir_);
}

void MessState::StateEnded(AIBehaviors& fsm) {
  if (character_ && character_->ContainsStatusEffect(buffName)) character_->RemoveStatusEffect(buffName);
  CharacterBaseState::StateEnded(fsm);
}

}  // namespace quillmoor
