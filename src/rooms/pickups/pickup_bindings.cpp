#include "engine/script/binding.hpp"
#include "rooms/pickups/reward.hpp"
#include "rooms/pickups/reward_manager.hpp"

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

SCRIPT_TABLE(RewardManager) {
  using namespace RewardManager;
  // TODO(wire): Pot::potID and TreasureBox::treBoxInfo, to bind RequestPotReward(pot) and RequestTreasureBoxReward(box)
  type.Function("InitRewardItemData", &InitRewardItemData)
      .Function("InitTreasureBoxData", &InitTreasureBoxData)
      .Function("GetRewardData", &GetRewardData)
      .Function("GetTreasureBoxData", &GetTreasureBoxData)
      .Function("HasKeyForTreasureBox", &HasKeyForTreasureBox)
      .Function("PickReward", &PickReward)
      .Function("PreloadRewardPrefabs", &PreloadRewardPrefabs)
      .Field("LuaRequestPickingReward", &LuaRequestPickingReward)
      .Field("LuaRequestPotReward", &LuaRequestPotReward)
      .Field("LuaRequestTreasureBoxReward", &LuaRequestTreasureBoxReward);
}

}  // namespace quillmoor
