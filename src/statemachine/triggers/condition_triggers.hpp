#pragma once

#include "characters/fighter/fight_context.hpp"
#include "foundation/vocabulary/combat/attack_box_kinds.hpp"
#include "statemachine/triggers/character_base_trigger.hpp"

namespace quillmoor {

class CollisionAttackController;

class CharacterHPTrigger : public CharacterBaseTrigger, public ICharactertListener {
 public:
  enum class CompareType { LessThan, LessThanOrEquals, GreaterThan, GreaterThanOrEquals, Equals };

  void OnReset() override { triggered_ = false; }
  void Destroyed() override;

  float value = 0.0f;
  bool valueAsPercentage = true;  ///< As a fraction of the maximum, from 0 to 1.
  CompareType compareType = CompareType::LessThanOrEquals;
  bool triggerOnce = false;  ///< In each life of the character.

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  bool Matches(const FightableCharacter& character) const;

  bool triggered_ = false;
};
ENGINE_ENUM(CharacterHPTrigger::CompareType, LessThan, LessThanOrEquals, GreaterThan, GreaterThanOrEquals, Equals)

/// Passes while the character has any of the bits.
class CharacterStatusTrigger : public CharacterBaseTrigger {
 public:
  CharacterStatusMask statusMask = {};

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// Draws anew at every evaluation.
class ProbabilityTrigger : public BaseTrigger {
 public:
  float probability = 0.0f;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// Passes when one of the finder's objects is on the layer of the machine's object.
class InSameLayerTrigger : public BaseTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// Passes once the object's collision boxes have touched any of these kinds of things.
class CollisionControllerTrigger : public BaseTrigger {
 public:
  CollisionMask collisionMask = {};
  bool resetCollisionMaskAfterTriggered = false;

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  Ref<CollisionAttackController> controller_;
};

}  // namespace quillmoor
