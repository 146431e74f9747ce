/*
 * Clones a monster at a chosen frame of the state. Init casts the character to a Monster, and
 * PreAction refuses the state if that fails. DoAction watches for the frame and calls Split, which
 * looks for a valid position and asks the monster for the clone.
 */
#include "statemachine/ai/split_state.hpp"

#include "characters/entity/character_move_agent.hpp"
#include "characters/npc/monster.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"
#include "foundation/util/type_name.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace quillmoor {

ENGINE_TYPE(SplitState, CharacterBaseState) {
  type.Field("delayFrame", &SplitState::delayFrame)
      .Field("splitRadius", &SplitState::splitRadius)
      .Field("defaultState", &SplitState::defaultState);
}

void SplitState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  monster_ = Cast<Monster>(character_);
  // The error is only logged here. The PreAction test is what lets Split dereference monster_.
  if (!monster_) {
    Log::Error("{0} is needed for {1} of {2}", TypeName(typeid(Monster)), TypeName(typeid(*this)), fsm.GetName());
  }
}

void SplitState::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  if (IsFrameJustMatched(delayFrame)) Split();
}

void SplitState::Split() const {
  const Transform& transform = monster_->GetTransform();
  const auto point =
      moveAgent().CalcValidPosition(transform.GetPosition(), splitRadius, MathHelper::RandomForward(), MAX_CALC_COUNT);
  // Without a valid position the split is skipped. A clone takes the monster's rotation and starts
  // in defaultState.
  if (point) monster_->Clone(*point, transform.GetRotation(), defaultState);
}

}  // namespace quillmoor
