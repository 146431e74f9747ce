#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

class Monster;

/// At one frame of its clip, a monster asks to be cloned on free ground nearby.
class SplitState : public CharacterBaseState {
 public:
  static constexpr int MAX_CALC_COUNT = 10;

  int delayFrame = 0;
  float splitRadius = 1.0f;
  std::string defaultState;  ///< The clone's first.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool PreAction(AIBehaviors& fsm) override { return CharacterBaseState::PreAction(fsm) && monster_; }
  void DoAction(AIBehaviors& fsm) override;

 private:
  void Split() const;

  Ref<Monster> monster_;
};

}  // namespace quillmoor
