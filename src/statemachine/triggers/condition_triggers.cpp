#include "statemachine/triggers/condition_triggers.hpp"

#include "characters/combat/character_attack_controller.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(CharacterHPTrigger, CharacterBaseTrigger) {
  type.Field("value", &CharacterHPTrigger::value)
      .Field("valueAsPercentage", &CharacterHPTrigger::valueAsPercentage)
      .Field("compareType", &CharacterHPTrigger::compareType)
      .Field("triggerOnce", &CharacterHPTrigger::triggerOnce);
}

ENGINE_TYPE(CharacterStatusTrigger, CharacterBaseTrigger) {
  type.Field("statusMask", &CharacterStatusTrigger::statusMask);
}

ENGINE_TYPE(ProbabilityTrigger, BaseTrigger) { type.Field("probability", &ProbabilityTrigger::probability); }

ENGINE_TYPE(InSameLayerTrigger, BaseTrigger) {}

ENGINE_TYPE(CollisionControllerTrigger, BaseTrigger) {
  type.Field("collisionMask", &CollisionControllerTrigger::collisionMask)
      .Field("resetCollisionMaskAfterTriggered", &CollisionControllerTrigger::resetCollisionMaskAfterTriggered);
}

void CharacterHPTrigger::Init(AIBehaviors& fsm) {
  CharacterBaseTrigger::Init(fsm);
  if (triggerOnce && fightableCharacter_) fightableCharacter_->RegisterCharacterListener(this);
}

void CharacterHPTrigger::Destroyed() {
  if (fightableCharacter_) fightableCharacter_->UnregisterCharacterListener(this);
}

bool CharacterHPTrigger::Evaluate(AIBehaviors& fsm) {
  if (!fightableCharacter_ || (triggerOnce && triggered_)) return false;
  return triggered_ = Matches(*fightableCharacter_);
}

bool CharacterHPTrigger::Matches(const FightableCharacter& character) const {
  const double hp = character.curHP();
  const double wanted = valueAsPercentage ? character.maxHP() * value : value;
  switch (compareType) {
    case CompareType::LessThan: return hp < wanted;
    case CompareType::LessThanOrEquals: return hp <= wanted;
    case CompareType::GreaterThan: return hp > wanted;
    case CompareType::GreaterThanOrEquals: return hp >= wanted;
    case CompareType::Equals: return hp == wanted;
  }
  return false;
}

bool CharacterStatusTrigger::Evaluate(AIBehaviors& fsm) {
  return fightableCharacter_ && fightableCharacter_->ContainsStatus(statusMask);
}

bool ProbabilityTrigger::Evaluate(AIBehaviors& fsm) { return MathHelper::TestRatio(probability); }

bool InSameLayerTrigger::Evaluate(AIBehaviors& fsm) {
  return objectFinder && std::ranges::any_of(objectFinder->GetTransforms(), [&](Ref<Transform> other) {
           return other && other->GetObject().GetLayer() == fsm.GetObject().GetLayer();
         });
}

void CollisionControllerTrigger::Init(AIBehaviors& fsm) { FindRequired(controller_, fsm, *this); }

bool CollisionControllerTrigger::Evaluate(AIBehaviors& fsm) {
  if (!controller_ || !HasAny(controller_->collisionMask, collisionMask)) return false;
  if (resetCollisionMaskAfterTriggered) controller_->Reset();
  return true;
}

}  // namespace quillmoor
