#include "statemachine/runner/game_object_base_state.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(GameObjectBaseState, BaseState) {}

void GameObjectBaseState::Init(AIBehaviors& fsm, const InitParam* param) {
  // Entry by entry, into the storage of earlier entries: hit reactions pass parameters and must not allocate.
  if (param) {
    for (const auto& [key, value] : *param) initParam.Set(key, value);
  }
  isFinished_ = false;
}

void GameObjectBaseState::Action(AIBehaviors& fsm) {
  if (isFinished_) return;
  if (PreAction(fsm)) {
    DoAction(fsm);
    PostAction(fsm);
  } else {
    isFinished_ = true;
    OnStateFinished(fsm);
  }
}

}  // namespace quillmoor
