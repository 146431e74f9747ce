#pragma once

#include "content/tables/skill_data.hpp"
#include "engine/core/delegate.hpp"

namespace quillmoor {
class FightableCharacter;
}

/// What heroes and monsters do alike with the rows of their skills.
namespace quillmoor::SkillHits {

/// Resets the detail and fills in the numbers of one hit, raised by the bonuses of the status effects that the attacker
/// carries. A bonus that uses its effect up removes it.
void FillDetail(const SkillHitData& skill, int attackIndex, FightableCharacter& attacker, SkillDetail& detail);

/// Calls `add` with the name of each effect whose start frame has just been passed. True when any was added.
bool GenerateStatusEffects(const SkillHitData& skill, std::string_view stateName, int prevFrame, int curFrame,
                           const FightableCharacter& maker, const Delegate<bool(const std::string&)>& add);

/// Takes off the effects that last only as long as the skill's state and had begun by `curFrame`.
void RemoveStatusEffects(const SkillHitData& skill, int curFrame, FightableCharacter& bearer);

}  // namespace quillmoor::SkillHits
