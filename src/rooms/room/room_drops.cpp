/*
 * Reacts to a monster's death and drops rewards into the scene. A death looks up the monster's
 * boss value, adds it to a running total and reports that total to the scripts. A drop goes from
 * reward IDs through the configuration to a prefab load, whose callback places the instance and
 * sets it up. Rewards are handled one by one, so a missing configuration or prefab costs just that
 * reward.
 */
#include "content/resources/resource_manager.hpp"
#include "content/tables/monster_data_manager.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "foundation/pools/pool_key.hpp"
#include "foundation/util/math_helper.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/pickups/reward.hpp"
#include "rooms/room/room.hpp"
#include "rooms/spawning/monster_spawn_info.hpp"

namespace quillmoor {

void Room::OnMonsterDead(Ref<MonsterSpawner> spawner, Ref<FightableCharacter> attacker,
                         std::shared_ptr<MonsterSpawnInfo> spawnInfo) {
  if (!spawnInfo) return;
  if (const auto data = MonsterDataManager::GetMonsterData(spawnInfo->monsterID, spawnInfo->level)) {
    SetTotalBossValue(data->bossValue);
  }
}

// Adds to the total instead of replacing it: with 100 collected, a call with 50 stores 150, and
// the scripts are told 150.
void Room::SetTotalBossValue(int bossValue) {
  totalBossValue_ += bossValue;
  CommonExtern::SafeCall(LuaFunctionHelper::TotalBossValueChanged, totalBossValue_);
}

void Room::DropRoomRewards(const RoomRewardData& info, Vector3 position) {
  GenerateRewards(info.rewardItemInfos, position);
}

void Room::GenerateRewards(std::span<const RewardItemInfo> items, Vector3 position) {
  for (const RewardItemInfo& item : items) {
    if (const std::optional<RewardData> data = RewardManager::GetRewardData(item.rewardID)) {
      SpawnReward(*data, item.rewardGuid, position);
    } else {
      Log::Error("No reward config match with rewardID: [{0}]", item.rewardID);
    }
  }
}

void Room::SpawnReward(const RewardData& data, int guid, Vector3 position) {
  // Data, guid and position are captured by value because the callback may run after
  // GenerateRewards has left the loop that owns them. The room itself is captured as a pointer,
  // hence the Guarded wrapper at the load.
  const auto loaded = [this, data, guid, position](Ref<SceneObject> source) {
    if (!source) return Log::Error("Failed to load reawrd prefab: [{0}]", data.prefab);

    const Quaternion rotation = MathHelper::RandomRatationByUp();
    // The reward pool is preferred; without one, a new instance is created under the scene root.
    const Ref<SpawnPool> pool = SpawnPool::Find(PoolKey::REWARD);
    const Ref<SceneObject> instance =
        pool ? pool->Spawn(source, position, rotation) : Instantiate(source, position, rotation, GetSceneRoot());
    if (const Ref<Reward> reward = instance->GetComponent<Reward>()) reward->Setup(data, guid);
  };
  ResourceManager::Instance()->LoadReward(data.prefab, Guarded(this, loaded));
}

}  // namespace quillmoor
