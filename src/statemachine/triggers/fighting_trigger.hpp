#pragma once

#include "foundation/vocabulary/combat/attack_kinds.hpp"
#include "statemachine/triggers/character_base_trigger.hpp"

namespace quillmoor {

struct FightContext;

/// Passes once after a character has dealt, or taken, a hit since the trigger was armed.
class FightingTrigger : public CharacterBaseTrigger {
 public:
  enum class ListenMode { ListenAttacking, ListenAttacked };

  void Destroyed() override;

  ListenMode listenMode = ListenMode::ListenAttacking;
  bool listenAnyAttackType = false;
  AttackType listenAttackType = {};
  Ref<FightableCharacter> listenTarget;  ///< Set at each arming.

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;
  virtual void SetupListenTarget(AIBehaviors& fsm) { listenTarget = fightableCharacter_; }

 private:
  void OnTriggered(const FightContext& context) { triggered_ = true; }

  bool triggered_ = false;
  bool isListening_ = false;
};
ENGINE_ENUM(FightingTrigger::ListenMode, ListenAttacking, ListenAttacked)

}  // namespace quillmoor
