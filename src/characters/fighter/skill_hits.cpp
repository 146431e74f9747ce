/*
 * Turns one row of skill data into the numbers of a single hit, and into status effects that start
 * and end by the frames of a state. FillDetail copies the columns of the hit first and then lets
 * the effects on the attacker change them, so bonuses work on the row's own figures. The other two
 * functions read the same effect list: one adds an effect when its start frame is passed, the
 * other takes off those already begun.
 */
#include "characters/fighter/skill_hits.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/log.hpp"
#include "foundation/collections/list_util.hpp"

namespace quillmoor::SkillHits {
namespace {

void ApplyBonus(const StatusEffectBonusEffect& bonus, SkillDetail& detail) {
  if (bonus.bonusEfficiency != 0.0f) {
    // An efficiency of zero counts as 1 here: with a bonus of 0.2, 0 becomes 1.2 and 0.5 becomes
    // 0.6. Further bonuses multiply what the earlier ones left.
    for (float* efficiency : {&detail.efficiency, &detail.projectileEfficiency}) {
      *efficiency = (*efficiency != 0.0f ? *efficiency : 1.0f) * (1.0f + bonus.bonusEfficiency);
    }
  }
  // Replaces both IDs, so the last matching bonus with an ID of its own wins.
  if (bonus.bonusEffectID != 0) detail.effectID = detail.projectileEffectID = bonus.bonusEffectID;
}

}  // namespace

void FillDetail(const SkillHitData& skill, int attackIndex, FightableCharacter& attacker, SkillDetail& detail) {
  const auto ofThisHit = [attackIndex](const auto& values) { return UtilEx::GetValueByIndex(values, attackIndex); };
  detail.Reset();
  detail.tpDamage = ofThisHit(skill.tpDamages);
  detail.buffDamage = ofThisHit(skill.buffDamages);
  detail.efficiency = ofThisHit(skill.efficiencies);
  detail.effectID = ofThisHit(skill.effectIDs);
  detail.projectileTPDamage = ofThisHit(skill.projectileTPDamages);
  detail.projectileBuffDamage = ofThisHit(skill.projectileBuffDamages);
  detail.projectileEfficiency = ofThisHit(skill.projectileEfficiencies);
  detail.projectileEffectID = ofThisHit(skill.projectileEffectIDs);
  detail.buffAgainstBonusEffects = skill.statusEffectAgainstBonusEffects;
  detail.attackBoxBuffInfo = skill.attackBoxBuffInfo;

  for (const StatusEffectBonusEffect& bonus : skill.statusEffectBonusEffects) {
    if (!attacker.ContainsStatusEffect(bonus.statusEffectName)) continue;
    ApplyBonus(bonus, detail);
    if (bonus.autoRemove) attacker.RemoveStatusEffect(bonus.statusEffectName, true);
  }
}

bool GenerateStatusEffects(const SkillHitData& skill, std::string_view stateName, int prevFrame, int curFrame,
                           const FightableCharacter& maker, const Delegate<bool(const std::string&)>& add) {
  bool added = false;
  for (const StatusEffectInfo& effect : skill.statusEffects) {
    // The window leaves out prevFrame and takes in curFrame: going from 3 to 5 starts effects of
    // frames 4 and 5. Calls that continue from the last curFrame therefore add each effect once.
    if (effect.startFrame <= prevFrame || effect.startFrame > curFrame) continue;
    if (effect.effectName.empty()) {
      Log::Error("Tring to generate status effect for [{0}] of [{1}] with empty status effect name.", stateName,
                 maker.GetName());
    } else {
      // Unlike ||, this calls add even after an earlier effect has succeeded.
      added |= add(effect.effectName);
    }
  }
  return added;
}

void RemoveStatusEffects(const SkillHitData& skill, int curFrame, FightableCharacter& bearer) {
  for (const StatusEffectInfo& effect : skill.statusEffects) {
    if (effect.autoRemove && effect.startFrame <= curFrame && !effect.effectName.empty()) {
      bearer.RemoveStatusEffect(effect.effectName);
    }
  }
}

}  // namespace quillmoor::SkillHits
