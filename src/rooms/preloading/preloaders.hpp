#pragma once

#include <memory>
#include <set>

#include "engine/scene/spawn_pool.hpp"
#include "foundation/pools/pool_key.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "rooms/preloading/preload_maps.hpp"
#include "rooms/room/room_records.hpp"

// The steps of a room's preload, which load what the battle will spawn and warm the pools with it. An item that cannot
// be loaded is skipped. A step object need not outlive its `Execute`, and warms only the pool that existed when it was
// made: a room that has gone leaves nothing in its successor's.
namespace quillmoor {

/// Has the scripts build each robot once, which caches its resources.
class RobotPreloader {
 public:
  explicit RobotPreloader(std::set<int> robotIDs) : robotIDs_(std::move(robotIDs)) {}

  void Execute(Delegate<void()> onCompleted) const;
  static void Preload(int robotID, Delegate<void()> cb);

 private:
  std::set<int> robotIDs_;
};

/// Leaves instances in the pool with their AI loaded.
class MonsterPreloader {
 public:
  explicit MonsterPreloader(std::vector<PreloadMonsterInfo> infos) : prealoadMonsterInfos_(std::move(infos)) {}

  void Execute(Delegate<void()> onCompleted) const;
  void Preload(int monsterID, int maxCount, Delegate<void()> cb) const;

 private:
  std::vector<PreloadMonsterInfo> prealoadMonsterInfos_;
  Ref<SpawnPool> pool_ = SpawnPool::Find(PoolKey::MONSTER);
};

class PuppetPreloader {
 public:
  explicit PuppetPreloader(std::set<int> puppetIDs) : puppetInfos_(std::move(puppetIDs)) {}

  void Execute(Delegate<void()> onCompleted) const;
  void Preload(int puppetID, Delegate<void()> cb) const;

 private:
  std::set<int> puppetInfos_;
  Ref<SpawnPool> pool_ = SpawnPool::Find(PoolKey::PUPPET);
};

/// Preloads the rewards that the global settings list, and enters their templates in the map.
class RewardPreloader {
 public:
  explicit RewardPreloader(std::shared_ptr<PreloadRewardTemplates> templates) : perfabDic_(std::move(templates)) {}

  void Execute(Delegate<void()> onCompleted) const;
  void Preload(const GameGlobalSettings::RewardPreloadInfo& info, Delegate<void()> cb) const;

 private:
  std::shared_ptr<PreloadRewardTemplates> perfabDic_;
  Ref<SpawnPool> pool_ = SpawnPool::Find(PoolKey::REWARD);
};

}  // namespace quillmoor
