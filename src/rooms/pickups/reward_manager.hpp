#pragma once

#include <optional>
#include <string>

#include "engine/core/math/vector.hpp"
#include "engine/script/script_function.hpp"
#include "engine/script/script_table.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Component;
}

namespace quillmoor {

/// A row of the reward table, or one dropped reward.
struct RewardData {
  void From(const ScriptTable& table);
  bool operator==(const RewardData&) const = default;

  int rewardID = 0;
  std::string prefab;
  int itemID = 0;
  int guid = 0;  ///< Tells one drop from another.
};

struct TreasureBoxData {
  void From(const ScriptTable& table);
  bool operator==(const TreasureBoxData&) const = default;

  int treasureBoxID = 0;
  int keyItemID = 0;  ///< 0 when it opens without a key.
  std::string prefab;
};

/// The reward tables, and the way to the scripts, which alone decide what a player wins.
namespace RewardManager {

inline constexpr int DEFAULT_REPLOAD_REWARD_COUNT = 8;

inline ScriptFunction LuaRequestPickingReward;      ///< (rewardID, guid)
inline ScriptFunction LuaRequestPotReward;          ///< (requester id, potID)
inline ScriptFunction LuaRequestTreasureBoxReward;  ///< (requester id, treasureBoxID, treasureBoxGuid)

void InitRewardItemData(const ScriptTable& table);
void InitTreasureBoxData(const ScriptTable& table);
std::optional<RewardData> GetRewardData(int rewardID);
std::optional<TreasureBoxData> GetTreasureBoxData(int treasureBoxID);
bool HasKeyForTreasureBox(int treasureBoxID);

/// A pot or a box gets to ask once, even if the scripts were not listening.
void RequestPotReward(const Component& pot, int potID);
void RequestTreasureBoxReward(const Component& box, int treasureBoxID, int treasureBoxGuid);
void PickReward(const RewardData& data);

/// Fills the "Reward" pool, so that a drop in battle copies nothing.
void PreloadRewardPrefabs();
void ClearData();

}  // namespace RewardManager
}  // namespace quillmoor
