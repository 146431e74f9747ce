/*
 * Lends the stacked enhancement to single hits instead of to the bearer's total. OnStart registers
 * the logic itself with the character, and OnFinish removes it by the same key. Updates in between
 * only let the conditions take samples. The verdict is reached in EvaluateConditions, for the hit
 * that is asked about.
 */
#include "statuseffects/logics/enhancements/battle_enhancement_logic.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/vocabulary/converters.hpp"

namespace quillmoor {

ENGINE_TYPE(BattleEnhancementLogic, StackedEnhancementLogic) {
  type.Field("triggerType", &BattleEnhancementLogic::triggerType)
      .Field("attackType", &BattleEnhancementLogic::attackType)
      .Field("attackSkillType", &BattleEnhancementLogic::attackSkillType)
      .Field("attackDetailType", &BattleEnhancementLogic::attackDetailType)
      .Field("projectileIDs", &BattleEnhancementLogic::projectileIDs)
      .Field("projectileCheckMode", &BattleEnhancementLogic::projectileCheckMode);
}

void BattleEnhancementLogic::OnStart() {
  // Numbered, so that an effect can have several of these logics.
  static unsigned nextLogicID = 0;
  StackedEnhancementLogic::OnStart();
  // The key is stored because the number in it cannot be worked out again at the finish. Each
  // start takes a new number.
  enhMapKey_ = effectName();
  enhMapKey_ += std::to_string(nextLogicID++);
  character_->RegisterBattleEnhancement(enhMapKey_, this);
}

void BattleEnhancementLogic::OnFinish() { character_->UnregisterBattleEnhancement(enhMapKey_); }

bool BattleEnhancementLogic::OnUpdate() {
  UpdateConditions(conditions, *character_);
  return true;
}

bool BattleEnhancementLogic::EvaluateConditions(bool isAttacking, Ref<FightableCharacter> other, AttackType hitType,
                                                AttackSkillType hitSkillType, int projectileID, AttackDetailFlag detail,
                                                AttackDetailFlag ignoredDetail) {
  // The filters on the hit come first, and the first that fails ends the test. So the conditions
  // are asked only about hits that fit, with the other character as their target.
  return CheckTriggerType(isAttacking) && CheckAttackType(hitType) && CheckAttackSkillType(hitSkillType) &&
         CheckAttackDetailType(detail, ignoredDetail) && CheckProjectileID(projectileID) &&
         ConditionsHold(conditions, *character_, {.target = other});
}

void BattleEnhancementLogic::SetIgnoreConditionResetOnEvaluating(bool ignore) {
  for (const Ref<LogicConditionBase>& condition : conditions) {
    if (condition) condition->ignoreResetOnEvaluating = ignore;
  }
}

bool BattleEnhancementLogic::CheckTriggerType(bool isAttacking) const {
  return triggerType == (isAttacking ? TriggerType::OnAttacking : TriggerType::OnDefending);
}

bool BattleEnhancementLogic::CheckAttackType(AttackType type) const {
  return AcceptsFlag(attackType, AttackTypeConverter::ToFlag(type));
}

bool BattleEnhancementLogic::CheckAttackSkillType(AttackSkillType type) const {
  return AcceptsFlag(attackSkillType, SkillTypeConverter::ToFlag(type));
}

bool BattleEnhancementLogic::CheckAttackDetailType(AttackDetailFlag detail, AttackDetailFlag ignored) const {
  // Unknown details count as present: if two flags are required, and the hit has one while the
  // other is ignored, it passes.
  return HasAll(detail | ignored, attackDetailType);
}

}  // namespace quillmoor
