#pragma once

#include <memory>

#include "content/tables/skill_data.hpp"
#include "foundation/vocabulary/battle_key_type.hpp"

/// The skill tables. The scripts fill them; a lookup gives the shared row, or null without a message.
/// The questions about one player's skills are in the same namespace, with the player.
namespace quillmoor::SkillDataManager {

struct SkillKey {
  bool operator==(const SkillKey&) const = default;

  int skillID = 0;
  int level = 0;
};

/// The key of the slot index in the scripts' answers about skills.
inline constexpr char SLOT_INDEX_LUA_KEY[] = "skillSlotIndex";
inline constexpr int SKILL_EQUIP_SLOT_COUNT = 5;
/// The battle key of each equipped slot: two skills, the fury skill, two assist skills. The scripts may replace them.
inline std::vector<BattleKeyType> SKILL_KEYS = {BattleKeyType::Skill1, BattleKeyType::Skill2, BattleKeyType::Skill3,
                                                BattleKeyType::Skill4, BattleKeyType::Skill5};

void InitBasicData(const ScriptTable& rows);
/// After `InitBasicData`: its rows copy from that table as they are read.
void InitInitiativeData(const ScriptTable& rows);
void InitPassiveData(const ScriptTable& rows);
void InitAIData(const ScriptTable& rows);

std::shared_ptr<SkillBasicData> GetSkillBasicData(int skillID);
/// The table's own row, before any player's corrections.
std::shared_ptr<const SkillInitiativeData> FindInitiativeRow(SkillKey key);
std::shared_ptr<SkillPassiveData> GetSkillPassiveData(SkillKey key);
std::shared_ptr<SkillPassiveData> GetSkillPassiveData(int skillID, int level);
std::shared_ptr<SkillAIData> GetSkillAIData(int skillID);

void ClearData();

}  // namespace quillmoor::SkillDataManager
