#pragma once

#include "content/tables/monster_data.hpp"
#include "rooms/room/room_records.hpp"

namespace quillmoor {

/// One monster of a wave, as the server chose it. The command, the spawner, the monster and the scripts share it.
struct MonsterSpawnInfo {
  void From(const ScriptTable& table);
  bool IsValid() const { return monsterID > 0 && level > 0; }

  int monsterID = 0;
  int networkID = 0;
  int groupID = 0;
  int groupIndex = 0;  ///< The member with the lowest index leads its group.
  int level = 0;
  int strategyLevel = 0;
  int faction = 0;  ///< A `FactionEnum` number.
  int isBoss = 0;
  MonsterBonusInfo bonusInfo;
  RoomRewardData rewardData;
  std::vector<std::string> effects;  ///< Passive status effects, by name.
};

/// The monsters of a room command.
struct CommandMonsterData {
  /// Replaces the list; the table may be missing.
  void From(const ScriptTable& table);

  std::vector<std::shared_ptr<MonsterSpawnInfo>> monsterInfos;
};

}  // namespace quillmoor
