/*
 * Runs trees of conditions for a status effect. Siblings in a list are alternatives, while a child
 * list is a further demand on its parent, so "and" is built by nesting and "or" by listing side by
 * side. HandleInit must come before evaluation, as it gives the nodes the effect that they read
 * from.
 */
#include "statuseffects/conditions/logic_condition_base.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/status_effect.hpp"

namespace quillmoor {

ENGINE_TYPE(LogicConditionBase, Component) {
  type.Field("invertResult", &LogicConditionBase::invertResult)
      .Field("checkTarget", &LogicConditionBase::checkTarget)
      .Field("subConditions", &LogicConditionBase::subConditions);
}

ENGINE_TYPE(FixedCondition, LogicConditionBase) {}

void InitConditions(const ConditionList& conditions, FightableCharacter& character, StatusEffect& effect) {
  for (const Ref<LogicConditionBase>& condition : conditions) {
    if (condition) condition->HandleInit(character, effect);
  }
}

void UpdateConditions(const ConditionList& conditions, FightableCharacter& character) {
  for (const Ref<LogicConditionBase>& condition : conditions) {
    if (condition) condition->UpdateStatus(character);
  }
}

// Null entries are skipped but still count as entries: a list with nothing but nulls is not empty,
// and so does not hold.
bool ConditionsHold(const ConditionList& conditions, FightableCharacter& self, const ConditionArgs& args) {
  for (const Ref<LogicConditionBase>& condition : conditions) {
    if (condition && condition->HandleEvaluate(self, args)) return true;
  }
  return conditions.empty();
}

// The effect is stored before Init because an override may call effectData(), which dereferences
// it.
void LogicConditionBase::HandleInit(FightableCharacter& character, StatusEffect& effect) {
  statusEffect_ = effect;
  Init(character);
  InitConditions(subConditions, character, effect);
}

bool LogicConditionBase::HandleEvaluate(FightableCharacter& self, const ConditionArgs& args) {
  FightableCharacter* subject =
      checkTarget == CheckTarget::Target && allowSpecifyCheckTarget() ? args.target.Get() : &self;
  // This comes before the inversion, so an inverted condition also fails when it is disabled or
  // its target is missing.
  if (!subject || !IsEnabled()) return false;
  const bool passes = Evaluate(*subject, args) != (invertResult && canInvertResult());
  // Children get `self`, not `subject`, and choose their own target. The inversion above covers
  // only this node's own test.
  return passes && CheckSubConditions(self, args);
}

const StatusEffectData* LogicConditionBase::effectData() const { return statusEffect_->effectData.get(); }

}  // namespace quillmoor
