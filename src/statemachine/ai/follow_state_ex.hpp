#pragma once

#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

/// Walks up to the closest opponent or friend, or to the character's owner. The master chooses whom.
class FollowStateEx : public CharacterBaseState {
 public:
  enum class TargetType { Opponent, Friend, Owner };

  Ref<FightableCharacter> target() const { return target_; }

  TargetType targetType = TargetType::Opponent;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;
  void OnStateFinished(AIBehaviors& fsm) override;

 private:
  Ref<FightableCharacter> ChooseTarget() const;
  void OnMoveToCompleted(bool reached);

  Ref<FightableCharacter> target_;
  bool isCompleted_ = false;
};
ENGINE_ENUM(FollowStateEx::TargetType, Opponent, Friend, Owner)

}  // namespace quillmoor
