/*
 * Reads a bonus effect from text split at '~', and resets a skill's details by building a blank
 * one and moving it in.
 */
#include "foundation/vocabulary/combat/skill_detail.hpp"

#include "engine/core/format.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {

bool StatusEffectBonusEffect::Parse(std::string_view text) {
  const auto parts = Split(text, '~');
  if (parts.size() < 3) return false;
  statusEffectName = parts[0];
  if (statusEffectName.empty()) return false;

  bonusEfficiency = engine::Parse<float>(parts[1]);
  bonusEffectID = engine::Parse<int>(parts[2]);
  // The fourth part is optional: "Burn~0.5~12" gives false, "Burn~0.5~12~1" gives true.
  autoRemove = parts.size() > 3 && engine::Parse<int>(parts[3]) == 1;
  return true;
}

void SkillDetail::Reset() {
  SkillDetail blank;
  blank.attackBoxBuffInfo = std::move(attackBoxBuffInfo);
  // Only the name is cleared; the other fields of attackBoxBuffInfo carry over.
  blank.attackBoxBuffInfo.effectName.clear();
  blank.buffAgainstBonusEffects = std::move(buffAgainstBonusEffects);
  blank.buffAgainstBonusEffects.clear();
  *this = std::move(blank);
}

}  // namespace quillmoor
