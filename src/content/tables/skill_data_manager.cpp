/*
 * Holds the skill tables in file-local maps, where basic and AI rows go by skill id alone and
 * initiative and passive rows by id and level together. The init functions fill the maps from
 * script rows and log a repeated key, the lookups hand out shared pointers, and `ClearData`
 * empties all four maps at once.
 */
#include "content/tables/skill_data_manager.hpp"

#include "content/tables/data_table.hpp"
#include "engine/core/log.hpp"

namespace quillmoor::SkillDataManager {
namespace {

using LevelKey = KeyPair<int, int>;

DataTable<int, SkillBasicData> skillBasicDataMap;
DataTable<LevelKey, SkillInitiativeData> skillInitiativeDataMap;
DataTable<LevelKey, SkillPassiveData> skillPassiveDataMap;
DataTable<int, SkillAIData> skillAIDataMap;

// Generic, so that one key function serves both row types with levels. Skill 7 at levels 1 and 2
// gives two different keys; only a row that repeats both numbers is a duplicate.
constexpr auto kByLevel = [](const auto& row) { return LevelKey{row.skillID, row.level}; };

}  // namespace

void InitBasicData(const ScriptTable& rows) {
  skillBasicDataMap.Fill(rows, &SkillBasicData::skillID, [](const auto& row) {
    Log::Error("Duplicated skill basic data. skillID = {0}", row.skillID);
  });
}

void InitInitiativeData(const ScriptTable& rows) {
  skillInitiativeDataMap.Fill(rows, kByLevel, [](const auto& row) {
    Log::Error("Duplicated skill initiative data. skillID = {0}, level = {1}", row.skillID, row.level);
  });
}

void InitPassiveData(const ScriptTable& rows) {
  skillPassiveDataMap.Fill(rows, kByLevel, [](const auto& row) {
    Log::Error("Duplicated skill passive data. skillID = {0}, level = {1}", row.skillID, row.level);
  });
}

void InitAIData(const ScriptTable& rows) {
  skillAIDataMap.Fill(rows, &SkillAIData::skillID,
                      [](const auto& row) { Log::Error("Duplicated skill AI data. skillID = {0}", row.skillID); });
}

std::shared_ptr<SkillBasicData> GetSkillBasicData(int skillID) { return skillBasicDataMap.Find(skillID); }

// The row comes back const, unlike those of the other lookups, so battle code must copy it before
// it applies corrections.
std::shared_ptr<const SkillInitiativeData> FindInitiativeRow(SkillKey key) {
  return skillInitiativeDataMap.Find({key.skillID, key.level});
}

std::shared_ptr<SkillPassiveData> GetSkillPassiveData(SkillKey key) {
  return GetSkillPassiveData(key.skillID, key.level);
}

std::shared_ptr<SkillPassiveData> GetSkillPassiveData(int skillID, int level) {
  return skillPassiveDataMap.Find({skillID, level});
}

std::shared_ptr<SkillAIData> GetSkillAIData(int skillID) { return skillAIDataMap.Find(skillID); }

void ClearData() {
  skillBasicDataMap.Clear();
  skillInitiativeDataMap.Clear();
  skillPassiveDataMap.Clear();
  skillAIDataMap.Clear();
}

}  // namespace quillmoor::SkillDataManager
