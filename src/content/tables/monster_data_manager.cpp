#include "content/tables/monster_data_manager.hpp"

#include <map>

#include "content/tables/data_table.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace quillmoor::MonsterDataManager {
namespace {

using StateKey = KeyPair<int, std::string_view>;

constexpr std::string_view LEVEL_ROOT = "level";

DataTable<std::string_view, BaseFXConfig> baseFXConfigMap;
DataTable<int, MonsterData> monsterDataMap;
DataTable<StateKey, MonsterSkillData> monsterSkillMap;
DataTable<int, MonsterHeroCorrectionData> monsterHeroMap;
/// By tag, then by level.
std::unordered_map<std::string, std::unordered_map<int, MonsterAttrData>> monsterAttrMap;

std::map<int, float> ReadLevels(const ScriptTable& row) {
  std::map<int, float> values;
  for (const auto& [key, value] : row.Entries()) {
    const std::string column = key.ToString();
    if (column.starts_with(LEVEL_ROOT)) values[Parse<int>(column.substr(LEVEL_ROOT.size()))] = value.ToFloat();
  }
  return values;
}

template <class T>
void FillAttribute(const ScriptTable& rows, T MonsterAttrData::* attribute) {
  for (const ScriptTable row : CommonExtern::GetArrayEnumerator(rows)) {
    const std::string tag = CommonExtern::GetString(row, "tag");
    for (const auto& [level, value] : ReadLevels(row)) monsterAttrMap[tag][level].*attribute = value;
  }
}

const MonsterAttrData* FindAttributes(const std::string& tag, int level) {
  const auto levels = monsterAttrMap.find(tag);
  if (levels == monsterAttrMap.end()) return nullptr;
  const auto attributes = levels->second.find(level);
  return attributes != levels->second.end() ? &attributes->second : nullptr;
}

}  // namespace

void InitMonsterBaseFXConfigs(const ScriptTable& rows) {
  baseFXConfigMap.Fill(rows, &BaseFXConfig::configID, [](const auto& row) {
    Log::Error("Duplicated monster base FX config data: [{0}]", row.configID);
  });
}

void InitMonsterData(const ScriptTable& rows) {
  monsterDataMap.Fill(rows, &MonsterData::monsterID, [](const auto& row) {
    Log::Error("Duplicated monster data for monsterID: [{0}]", row.monsterID);
  });
}

void InitMonsterSkillData(const ScriptTable& rows) {
  monsterSkillMap.Fill(
      rows, [](const MonsterSkillData& row) { return StateKey{row.monsterID, row.stateName}; },
      [](const auto& row) {
        Log::Error("Duplicated monster skill data. monsterID = [{0}], stateName = [{1}]", row.monsterID, row.stateName);
      });
}

void InitMonsterHeroCorrectData(const ScriptTable& rows) {
  monsterHeroMap.Fill(rows, &MonsterHeroCorrectionData::heroID, [](const auto& row) {
    Log::Error("Duplicated monster hero correction config data: [{0}]", row.heroID);
  });
}

void InitMonsterDataArmor(const ScriptTable& rows) { FillAttribute(rows, &MonsterAttrData::basicArmor); }
void InitMonsterDataHP(const ScriptTable& rows) { FillAttribute(rows, &MonsterAttrData::basicHP); }
void InitMonsterDataAttack(const ScriptTable& rows) { FillAttribute(rows, &MonsterAttrData::basicAttack); }
void InitMonsterDataDefence(const ScriptTable& rows) { FillAttribute(rows, &MonsterAttrData::basicDefence); }
void InitMonsterDatCrit(const ScriptTable& rows) { FillAttribute(rows, &MonsterAttrData::basicCrit); }
void InitMonsterDatCritResist(const ScriptTable& rows) { FillAttribute(rows, &MonsterAttrData::basicCritResist); }

std::shared_ptr<MonsterData> GetMonsterData(int monsterID, int level) {
  auto monster = monsterDataMap.Find(monsterID);
  if (!monster) {
    Log::Error("No data config for monsterID: [{0}]", monsterID);
    return nullptr;
  }
  const MonsterAttrData* attributes = FindAttributes(monster->tag, level);
  if (!attributes) {
    Log::Error("No attr config for monster: [tag = {0}, level = {1}]", monster->tag, level);
    return nullptr;
  }
  monster->basicArmor = attributes->basicArmor;
  monster->basicHP = attributes->basicHP;
  monster->basicAttack = attributes->basicAttack;
  monster->basicDefence = attributes->basicDefence;
  monster->basicCrit = attributes->basicCrit;
  monster->basicCritResist = attributes->basicCritResist;
  return monster;
}

std::shared_ptr<MonsterSkillData> GetMonsterSkillData(int monsterID, std::string_view stateName) {
  return monsterID == 0 || stateName.empty() ? nullptr : monsterSkillMap.Find({monsterID, stateName});
}

std::optional<std::string_view> GetMonsterPrefab(int monsterID) {
  if (const auto monster = monsterDataMap.Find(monsterID)) return std::string_view(monster->prefab);
  return std::nullopt;
}

const std::vector<std::shared_ptr<BaseFXConfig>>* GetMonsterBaseFXs(int monsterID) {
  const auto monster = monsterDataMap.Find(monsterID);
  return monster ? &monster->baseFXs : nullptr;
}

std::shared_ptr<BaseFXConfig> GetMonsterBaseFXConfig(std::string_view configID) {
  return baseFXConfigMap.Find(configID);
}

std::shared_ptr<MonsterHeroCorrectionData> GetMonsterHeroCorrectionData(int heroID) {
  return monsterHeroMap.Find(heroID);
}

void PreloadMonsterPlayer(Ref<SceneObject> monster, std::string_view monsterType, Delegate<void()> done) {
  if (const ScriptFunction preload = preloadMonsterPlayer) preload.Call(monster, monsterType, done);
}

void SetupMonsterPlayer(Ref<SceneObject> monster, const ScriptTable& args) {
  if (const ScriptFunction setUp = setupMonsterPlayer) setUp.Call(monster, args);
}

void ClearData() {
  baseFXConfigMap.Clear();
  monsterDataMap.Clear();
  monsterAttrMap.clear();
  monsterSkillMap.Clear();
  monsterHeroMap.Clear();
}

}  // namespace quillmoor::MonsterDataManager
