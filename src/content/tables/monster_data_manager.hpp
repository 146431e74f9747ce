#pragma once

#include <optional>

#include "content/tables/monster_data.hpp"
#include "engine/script/script_function.hpp"

/// The monster tables. The scripts fill them; a lookup gives the shared row, or null.
namespace quillmoor::MonsterDataManager {

void InitMonsterBaseFXConfigs(const ScriptTable& rows);
/// After `InitMonsterBaseFXConfigs`.
void InitMonsterData(const ScriptTable& rows);
void InitMonsterSkillData(const ScriptTable& rows);
void InitMonsterHeroCorrectData(const ScriptTable& rows);

// One attribute each, from rows of a "tag" and the columns "level1", "level2" and so on. A later value overwrites.
void InitMonsterDataArmor(const ScriptTable& rows);
void InitMonsterDataHP(const ScriptTable& rows);
void InitMonsterDataAttack(const ScriptTable& rows);
void InitMonsterDataDefence(const ScriptTable& rows);
void InitMonsterDatCrit(const ScriptTable& rows);
void InitMonsterDatCritResist(const ScriptTable& rows);

/// Writes the level's base attributes into the shared row. Logs an error when the monster or its level is unknown.
std::shared_ptr<MonsterData> GetMonsterData(int monsterID, int level);
std::shared_ptr<MonsterSkillData> GetMonsterSkillData(int monsterID, std::string_view stateName);
/// The view is good until `ClearData`.
std::optional<std::string_view> GetMonsterPrefab(int monsterID);
/// Likewise the pointer.
const std::vector<std::shared_ptr<BaseFXConfig>>* GetMonsterBaseFXs(int monsterID);
std::shared_ptr<BaseFXConfig> GetMonsterBaseFXConfig(std::string_view configID);
std::shared_ptr<MonsterHeroCorrectionData> GetMonsterHeroCorrectionData(int heroID);

/// Set by the scripts, which alone know how a hero model dresses up as a monster. `ClearData` leaves them.
inline ScriptFunction preloadMonsterPlayer, setupMonsterPlayer;

/// Without the script function, `done` is never called.
void PreloadMonsterPlayer(Ref<SceneObject> monster, std::string_view monsterType, Delegate<void()> done);
void SetupMonsterPlayer(Ref<SceneObject> monster, const ScriptTable& args);

void ClearData();

}  // namespace quillmoor::MonsterDataManager
