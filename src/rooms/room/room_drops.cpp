#include "content/resources/resource_manager.hpp"
#include "content/tables/monster_data_manager.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "foundation/pools/pool_key.hpp"
#include "foundation/util/math_helper.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_function_helper.hpp"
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

void Room::SetTotalBossValue(int bossValue) {
  totalBossValue_ += bossValue;
  CommonExtern::SafeCall(LuaFunctionHelper::TotalBossValueChanged, totalBossValue_);
}

void Room::DropRoomRewards(const RoomRewardData& info, Vector3 position) {
  GenerateRewards(info.rewardItemInfos, position);
}

void Room::GenerateRewards(std::span<const RewardItemInfo> items, Vector3 position) {
  // TODO(wire): RewardManager::GetRewardData, to spawn each item (the room's author has the rest written)
}

}  // namespace quillmoor
