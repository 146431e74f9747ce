/*
 * Makes the reward and treasure box types and the functions of RewardManager reachable from
 * scripts. Calls go both ways: scripts fill the tables and make requests through the bound
 * functions, and assign functions of their own to the three Lua fields, which RewardManager then
 * calls. The strings are the names that scripts use, so renaming a C++ member must leave its
 * string alone.
 */
#include "engine/script/binding.hpp"
#include "rooms/pickups/pot.hpp"
#include "rooms/pickups/reward.hpp"
#include "rooms/pickups/reward_manager.hpp"
#include "rooms/pickups/treasure_box_spawner.hpp"

namespace quillmoor {

SCRIPT_CLASS(RewardData) {
  type.Field("rewardID", &RewardData::rewardID)
      .Field("prefab", &RewardData::prefab)
      .Field("itemID", &RewardData::itemID)
      .Field("guid", &RewardData::guid);
}

SCRIPT_CLASS(TreasureBoxData) {
  type.Field("treasureBoxID", &TreasureBoxData::treasureBoxID)
      .Field("keyItemID", &TreasureBoxData::keyItemID)
      .Field("prefab", &TreasureBoxData::prefab);
}

SCRIPT_CLASS(TreasureBoxInfo) {
  // Of the classes bound here, this one alone has a constructor, so scripts can make their own.
  type.Constructor<TreasureBoxInfo>()
      .Function("IsValid", &TreasureBoxInfo::IsValid)
      .Function("From", &TreasureBoxInfo::From)
      .Function("Reset", &TreasureBoxInfo::Reset)
      .Function("CopyFrom", &TreasureBoxInfo::CopyFrom)
      .Field("treasureBoxID", &TreasureBoxInfo::treasureBoxID)
      .Field("treasureBoxGuid", &TreasureBoxInfo::treasureBoxGuid);
}

SCRIPT_CLASS(TreasureBoxSpawner) {
  type.Function("Init", &TreasureBoxSpawner::Init, nullptr)
      .Function("Spawn", &TreasureBoxSpawner::Spawn)
      .Function("Release", &TreasureBoxSpawner::Release)
      .Property("treasureBoxIns", &TreasureBoxSpawner::treasureBoxIns);
}

SCRIPT_TABLE(RewardManager) {
  using namespace RewardManager;
  // The two lambdas let a script pass just the object: the pot's id is read from the pot, and a
  // box sends its own request. Both dereference the argument directly, so it must not be empty.
  type.Function("InitRewardItemData", &InitRewardItemData)
      .Function("InitTreasureBoxData", &InitTreasureBoxData)
      .Function("GetRewardData", &GetRewardData)
      .Function("GetTreasureBoxData", &GetTreasureBoxData)
      .Function("HasKeyForTreasureBox", &HasKeyForTreasureBox)
      .Function("RequestPotReward", [](Ref<Pot> pot) { RequestPotReward(*pot, pot->potID); })
      .Function("RequestTreasureBoxReward", [](Ref<TreasureBox> box) { box->RequestRewards(); })
      .Function("PickReward", &PickReward)
      .Function("PreloadRewardPrefabs", &PreloadRewardPrefabs)
      .Field("LuaRequestPickingReward", &LuaRequestPickingReward)
      .Field("LuaRequestPotReward", &LuaRequestPotReward)
      .Field("LuaRequestTreasureBoxReward", &LuaRequestTreasureBoxReward);
}

}  // namespace quillmoor
