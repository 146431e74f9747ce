#pragma once

#include <string>
#include <vector>

#include "engine/core/math/vector.hpp"
#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ScriptTable;
}

// What a room exchanges with the scripts and the game server. Absent keys read as neutral.
namespace quillmoor {

struct RoomData {
  void From(const ScriptTable& table);

  std::string battleConfig;  ///< The name of the stage configuration to play.
};

struct PreloadMonsterInfo {
  void From(const ScriptTable& table);

  int monsterID = 0;
  int count = 0;  ///< The most instances that the stage needs at once.
};

struct RoomPreloadData {
  /// Appends to the list.
  void From(const ScriptTable& table);

  std::vector<PreloadMonsterInfo> preloadMonsterInfos;
};

/// One reward to drop.
struct RewardItemInfo {
  void From(const ScriptTable& table);
  bool operator==(const RewardItemInfo&) const = default;

  int rewardID = 0;
  int rewardGuid = 0;  ///< Tells the scripts which drop was picked.
};

struct RoomRewardData {
  /// Replaces the list, if the table has one.
  void From(const ScriptTable& table);

  std::vector<RewardItemInfo> rewardItemInfos;
};

/// The request for one puppet, and the server's answer to it.
struct PuppetRequestData {
  void From(const ScriptTable& table);
  JsonObjectPtr ToJson() const;

  int puppetRequestID = 0;  ///< The batch: puppets that are asked for together share it.
  int ownerNetworkID = 0;
  int puppetID = 0;
  int targetNetworkID = 0;  ///< The opponent to lock; 0 for none.
  int ownerBuffLevel = 0;
  bool dieWithOwner = false;
  bool isGhost = false;           ///< Feels no gravity.
  std::string attackDetailState;  ///< The owner's state whose attack data the puppet fights with.
  Vector3 pos;
  Vector3 dir;

  // Only in the answer.
  int puppetNetworkID = 0;
  float hpBonus = 0.0f;
};

/// The same for one guardian pet.
struct GuardianPetRequestData {
  void From(const ScriptTable& table);
  JsonObjectPtr ToJson() const;

  int guardianPetRequestID = 0;
  int ownerNetworkID = 0;
  int guardianPetID = 0;
  int guardianPetNetworkID = 0;  ///< Only in the answer.
};

}  // namespace quillmoor

template <>
struct std::hash<quillmoor::RewardItemInfo> {
  std::size_t operator()(const quillmoor::RewardItemInfo& item) const noexcept {
    return static_cast<std::size_t>(item.rewardID) * 31 + static_cast<std::size_t>(item.rewardGuid);
  }
};
