/*
 * Keeps the reward and treasure box tables and passes requests for rewards on to script functions.
 * The Init functions fill the tables from script data, and lookups hand out copies of rows. A
 * request from a pot or box is first recorded under the requester's instance id and then forwarded
 * with that id. Tables and records are shared by all callers and last until ClearData.
 */
#include "rooms/pickups/reward_manager.hpp"

#include <array>
#include <set>
#include <unordered_map>

#include "content/resources/resource_manager.hpp"
#include "content/tables/data_table.hpp"
#include "content/tables/row_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/pools/pool_key.hpp"
#include "framework/lua_function_helper.hpp"

namespace quillmoor {

void RewardData::From(const ScriptTable& table) {
  const RowReader row(table);
  rewardID = row.Int("rewardID");
  prefab = row.Text("prefab");
  itemID = row.Int("itemID");
  guid = row.Int("guid");
}

void TreasureBoxData::From(const ScriptTable& table) {
  const RowReader row(table);
  treasureBoxID = row.Int("treasureBoxID");
  keyItemID = row.Int("keyItemID");
  prefab = row.Text("prefab");
}

namespace RewardManager {
namespace {

struct RequestContext {
  bool isTreasureBox = false;
  Vector3 pos;
};

DataTable<int, RewardData> rewardDataMap;
DataTable<int, TreasureBoxData> treasureBoxDataMap;
// Keyed by the requester's instance id, with pots and boxes in one map. An entry outlives its
// requester.
std::unordered_map<int, RequestContext> requestContexts;

template <class Row>
std::optional<Row> CopyOf(const std::shared_ptr<Row>& row) {
  // The caller gets a copy that stays valid after ClearData, or nullopt when there is no such row.
  return row ? std::optional(*row) : std::nullopt;
}

/// A slot that the scripts of an earlier run filled is as good as empty: their interpreter has closed.
bool IsSet(const ScriptFunction& slot) { return slot && !slot.IsExpired(); }

int RequesterID(const Component& requester) { return static_cast<int>(requester.GetInstanceId()); }

/// False when it has asked before.
bool RecordRequest(const Component& requester, bool isTreasureBox) {
  // try_emplace leaves an existing entry as it is: the first request with id 42 is inserted and
  // gives true, a second keeps the first position and gives false.
  return requestContexts.try_emplace(RequesterID(requester), isTreasureBox, requester.GetTransform().GetPosition())
      .second;
}

void Warm(SpawnPool& pool, Ref<SceneObject> source) {
  // All the instances must be out at the same time. Returning each one before the next Spawn would
  // let the pool hand out the same one again, and it would end up with one instead of eight.
  std::array<Ref<SceneObject>, DEFAULT_REPLOAD_REWARD_COUNT> instances;
  for (Ref<SceneObject>& instance : instances) instance = pool.Spawn(source);
  for (const Ref<SceneObject>& instance : instances) pool.Despawn(instance);
}

}  // namespace

void InitRewardItemData(const ScriptTable& table) {
  rewardDataMap.Fill(table, &RewardData::rewardID,
                     [](const RewardData& row) { Log::Error("Duplicated data for reward [{0}]", row.rewardID); });
}

void InitTreasureBoxData(const ScriptTable& table) {
  treasureBoxDataMap.Fill(table, &TreasureBoxData::treasureBoxID, [](const TreasureBoxData& row) {
    Log::Error("Duplicated data for treasure box [{0}]", row.treasureBoxID);
  });
}

std::optional<RewardData> GetRewardData(int rewardID) { return CopyOf(rewardDataMap.Find(rewardID)); }

std::optional<TreasureBoxData> GetTreasureBoxData(int treasureBoxID) {
  return CopyOf(treasureBoxDataMap.Find(treasureBoxID));
}

// An unknown box counts as locked, and a box without a key item is open without asking the
// scripts. Otherwise a missing script function or an answer of none means no key.
bool HasKeyForTreasureBox(int treasureBoxID) {
  const auto row = treasureBoxDataMap.Find(treasureBoxID);
  if (!row) return false;
  if (row->keyItemID == 0) return true;
  const auto owns = LuaFunctionHelper::ContainInventoryItem;
  if (!owns) return false;
  const Value answer = owns(row->keyItemID);
  return !answer.IsNone() && answer.ToBool();
}

void RequestPotReward(const Component& pot, int potID) {
  // This condition does the recording as well as the test, so it has to come first and run once
  // for each call.
  if (!RecordRequest(pot, false)) {
    Log::Error("Duplicated reward request for pot [{0}] - id [{1}]", pot.GetName(), RequesterID(pot));
  } else if (!IsSet(LuaRequestPotReward)) {
    Log::Error("LuaRequestPotReward is not set yet.");
  } else {
    LuaRequestPotReward.Call(RequesterID(pot), potID);
  }
}

void RequestTreasureBoxReward(const Component& box, int treasureBoxID, int treasureBoxGuid) {
  // Follows the same order as the pot's request; the flag merely marks the entry as a box.
  if (!RecordRequest(box, true)) {
    Log::Error("Duplicated reward request for treasureBox [{0}] - id [{1}]", box.GetName(), RequesterID(box));
  } else if (!IsSet(LuaRequestTreasureBoxReward)) {
    Log::Error("LuaRequestTreasureBoxReward is not set yet.");
  } else {
    LuaRequestTreasureBoxReward.Call(RequesterID(box), treasureBoxID, treasureBoxGuid);
  }
}

void PickReward(const RewardData& data) {
  // Does nothing, without a log entry, while no function is set.
  if (LuaRequestPickingReward) LuaRequestPickingReward.Call(data.rewardID, data.guid);
}

void PreloadRewardPrefabs() {
  const Ref<SpawnPool> pool = SpawnPool::Find(PoolKey::REWARD);
  if (!pool) return;

  // The set loads a prefab once however many rows name it: three rows with two different prefabs
  // make two loads and, if both succeed, sixteen instances.
  std::set<std::string> prefabs;
  rewardDataMap.ForEach([&](const RewardData& row) { prefabs.insert(row.prefab); });
  for (const std::string& prefab : prefabs) {
    // The pool is tested again in the callback, because it may be gone by the time the load
    // finishes.
    ResourceManager::Instance()->LoadReward(prefab, ResourceManager::ObjectCallback([pool](Ref<SceneObject> source) {
                                              if (pool && source) Warm(*pool, source);
                                            }));
  }
}

// Also forgets who has asked, so a requester that still exists could ask again. Lookups find
// nothing until the Init functions have run once more.
void ClearData() {
  rewardDataMap.Clear();
  treasureBoxDataMap.Clear();
  requestContexts.clear();
}

}  // namespace RewardManager
}  // namespace quillmoor
