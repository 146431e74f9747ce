/*
 * Fills the monster records of a room command from script tables, with a freshly allocated record
 * for each row so that others can share it.
 */
#include "rooms/spawning/monster_spawn_info.hpp"

#include "foundation/util/data_access.hpp"

namespace quillmoor {

using CommonExtern::GetArrayEnumerator, CommonExtern::GetInt;

void MonsterSpawnInfo::From(const ScriptTable& table) {
  monsterID = GetInt(table, "monsterID");
  networkID = GetInt(table, "networkID");
  groupID = GetInt(table, "groupID");
  groupIndex = GetInt(table, "groupIndex");
  level = GetInt(table, "level");
  strategyLevel = GetInt(table, "strategyLevel");
  faction = GetInt(table, "faction");
  isBoss = GetInt(table, "isBoss");
  // The bonus values lie in the same flat table as the monster's own fields.
  bonusInfo.From(table);

  // Rewards and effects that are absent from the table keep their former values.
  if (const auto rewards = table["rewardData"].AsOr<ScriptTable>()) rewardData.From(rewards);
  if (const auto names = table["effects"].AsOr<ScriptTable>()) {
    effects.clear();
    for (std::string name : GetArrayEnumerator<std::string>(names)) effects.push_back(std::move(name));
  }
}

void CommandMonsterData::From(const ScriptTable& table) {
  // Cleared before any check, so a missing table or row list leaves an empty wave.
  monsterInfos.clear();
  const auto rows = table ? table["monsterInfos"].AsOr<ScriptTable>() : ScriptTable();
  if (!rows) return;
  for (const ScriptTable& row : GetArrayEnumerator(rows)) {
    monsterInfos.emplace_back(std::make_shared<MonsterSpawnInfo>())->From(row);
  }
}

}  // namespace quillmoor
