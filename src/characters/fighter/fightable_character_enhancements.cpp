/*
 * Gathers the bonuses that raise or lower a fighter's values. Plain enhancements are kept by key
 * and merged into one total, which is rebuilt when a record is set or removed and then synced to
 * slaves. Battle enhancements depend on the attack at hand, so CalcBattleEnhancement and
 * CalcCritEnhancement evaluate their conditions on every call. Buff time bonuses have a map of
 * their own and are summed on request.
 */
#include "characters/combat/attack_context.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/core/scope_exit.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "statuseffects/logics/enhancements/battle_enhancement_logic.hpp"

namespace quillmoor {

void FightableCharacter::RegisterEnhancement(std::string_view key, std::shared_ptr<Enhancement> record) {
  // A slave doesn't register records itself; the merged total is what gets synced to it.
  if (syncAgent.isSlave()) return;
  enhancementMap_.Set(key, std::move(record));
  RecomputeEnhancement();
}

void FightableCharacter::UnregisterEnhancement(std::string_view key) {
  if (!syncAgent.isSlave() && enhancementMap_.Remove(key)) RecomputeEnhancement();
}

void FightableCharacter::RecomputeEnhancement() {
  // Rebuilt from nothing rather than adjusted, so a removed record leaves no trace in the total.
  enhancement_->Reset();
  for (const auto& [key, record] : enhancementMap_) {
    if (record) enhancement_->Merge(*record);
  }
  SyncEnhancementToSlave();
}

// Merged straight in without a key, so UnregisterEnhancement can't take a single record out again.
void FightableCharacter::AddAttackingEnhancement(const Enhancement& record) { attackingEnhancement_->Merge(record); }

// The enhancement is a fraction: 0.2 turns a speed of 5 into 6.
float FightableCharacter::GetAdjustedMoveSpeed(float speed) { return speed * (1.0f + enhancement_->moveSpeedEnh); }

void FightableCharacter::RegisterExtraBuffTimeBonusRef(std::string_view key, std::shared_ptr<TimeBonuses> infos) {
  // Null lists are turned away because GetExtraBuffTimeBonus dereferences the stored pointers
  // unchecked.
  if (infos && !syncAgent.isSlave()) timeBonusBuffs_.Set(key, std::move(infos));
}

void FightableCharacter::UnregisterExtraBuffTimeBonusRef(std::string_view key) {
  if (!syncAgent.isSlave()) timeBonusBuffs_.Remove(key);
}

float FightableCharacter::GetExtraBuffTimeBonus(std::string_view effectName) const {
  // Bonuses for the same effect add up across sources: 0.5 and 0.25 give 0.75. An effect without
  // entries gets 0.
  float sum = 0.0f;
  for (const auto& [key, bonuses] : timeBonusBuffs_) {
    for (const EncryptedTimeBonusBuffData& entry : *bonuses) {
      if (entry.buffName == effectName) sum += entry.bonus;
    }
  }
  return sum;
}

void FightableCharacter::RegisterBattleEnhancement(std::string_view key, Ref<BattleEnhancementLogic> logic) {
  battleEnhancementMap_.Set(key, logic);
}

// Both calculations walk by index, because conditions run game code.

FightableCharacter::ShownEnhancements FightableCharacter::CalcBattleEnhancement(bool isAttacking,
                                                                                const AttackContext& context,
                                                                                FightableCharacter& other,
                                                                                AttackDetailFlag attackDetailFlag,
                                                                                Enhancement& enh) {
  // The caller's object is overwritten, so nothing carries over from an earlier attack.
  enh.Reset();
  ShownEnhancements shown;
  for (std::size_t i = 0; i < battleEnhancementMap_.size(); ++i) {
    BattleEnhancementLogic* logic = battleEnhancementMap_[i].second.Get();
    if (!logic || !logic->EvaluateConditions(isAttacking, other, context.attackType, context.attackSkillType,
                                             context.projectileID, attackDetailFlag, {})) {
      continue;
    }
    enh.Merge(logic->accumulatedEnhancement());
    const auto row = StatusEffectDataManager::GetStatusEffectShowData(logic->effectName());
    // The first fitting row wins for each slot, and the two slots may come from different effects.
    if (row && row->visOnHud && !shown.data) shown.data = row;
    if (row && row->visOnBuffTag && !shown.tagData) shown.tagData = row;
  }
  return shown;
}

float FightableCharacter::CalcCritEnhancement(bool isAttacking, const AttackContext& context, FightableCharacter& other,
                                              AttackDetailFlag attackDetailFlag) {
  float critEnh = 0.0f;
  for (std::size_t i = 0; i < battleEnhancementMap_.size(); ++i) {
    BattleEnhancementLogic* logic = battleEnhancementMap_[i].second.Get();
    if (!logic) continue;
    // The flag is raised for this one evaluation. The scope guard lowers it at the end of each
    // pass, even if a condition throws.
    logic->SetIgnoreConditionResetOnEvaluating(true);
    const ScopeExit restore([logic] { logic->SetIgnoreConditionResetOnEvaluating(false); });
    if (logic->EvaluateConditions(isAttacking, other, context.attackType, context.attackSkillType, context.projectileID,
                                  attackDetailFlag, AttackDetailFlag::CritAttack)) {
      critEnh += logic->accumulatedEnhancement().critEnh;
    }
  }
  // Unconditional records count as well, read one by one rather than from the merged total.
  for (const auto& [key, record] : enhancementMap_) {
    if (record) critEnh += record->critEnh;
  }
  return critEnh;
}

}  // namespace quillmoor
