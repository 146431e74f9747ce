#pragma once

#include "statemachine/fighting/attack_multiple_state_ex.hpp"
#include "statemachine/fighting/npc/attack_sign.hpp"

namespace quillmoor {

/// A monster's attack on several targets, which may warn each of them.
class AttackMultipleStateAI : public AttackMultipleStateEx {
 public:
  using SignInfo = AttackSign;

  /// Appends the current targets.
  void GetAttackTargets(std::vector<Ref<FightableCharacter>>& characters) const;

  void Destroyed() override;

  bool enableSign = false;
  SignInfo signInfo;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void DoAction(AIBehaviors& fsm) override;
  void StateEnded(AIBehaviors& fsm) override;

 private:
  void ReadTargets(const InitParam& param);
  void WriteTargets();
};

}  // namespace quillmoor
