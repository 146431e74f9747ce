/*
 * Loads robots, monsters, puppets and rewards before the battle and fills the spawn pools with
 * them. Each `Execute` runs its `Preload` over the items through `PreloadEach`, and the pooled
 * kinds load a template, spawn instances and put them back. The callback of an item must be called
 * on every path, failures included, because the step completes only when all its items have
 * reported.
 */
#include "rooms/preloading/preloaders.hpp"

#include <algorithm>

#include "characters/appearance/external_ai_loader.hpp"
#include "characters/npc/puppet.hpp"
#include "content/resources/resource_manager.hpp"
#include "content/tables/companion_data.hpp"
#include "content/tables/monster_data_manager.hpp"
#include "foundation/util/profiling_util.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/preloading/preload_flow.hpp"

namespace quillmoor {
namespace {

using Done = Delegate<void()>;
using Instances = std::vector<Ref<SceneObject>>;

/// A load's callback, measured from now until it is called.
ResourceManager::ObjectCallback Profiled(std::string tag, ResourceManager::ObjectCallback loaded) {
  return UtilEx::ProfiledCb(std::move(tag), std::move(loaded));
}

// The instances are all taken out before any goes back. Spawning and returning them one by one
// could hand out the same instance again, and leave the pool with one instead of `count`. Without
// a pool, or with a count of 0, the list is empty.
Instances SpawnInstances(Ref<SpawnPool> pool, Ref<SceneObject> source, int count) {
  Instances instances;
  for (int i = 0; pool && i < count; ++i) instances.push_back(pool->Spawn(source));
  return instances;
}

void DespawnInstances(Ref<SpawnPool> pool, const Instances& instances) {
  for (const Ref<SceneObject>& instance : instances) {
    // The AI loads may take a while, so an instance can have left the spawned set, or the pool can
    // have gone, before this runs.
    if (pool && pool->IsSpawned(instance)) pool->Despawn(instance);
  }
}

void LoadAI(Ref<SceneObject> instance, Done done) {
  const Ref<ExternalAILoader> loader = instance ? instance->GetComponent<ExternalAILoader>() : nullptr;
  if (!loader) return done();
  // Turned off because the load is started by hand on the next line.
  loader->autoLoad = false;
  loader->Load(std::move(done));
}

void WarmMonsters(Ref<SpawnPool> pool, Ref<SceneObject> source, int maxCount, Done done) {
  // The settings cap the count for each monster type: with `maxCount` 8 and a limit of 5, five are
  // spawned.
  const int limit = GameGlobalSettings::Instance->resourceOptions.maxAmountToPreloadPerMonsterType;
  PerformanceProfiler spawning("Monster.Spawn");
  const Instances instances = SpawnInstances(pool, source, std::min(maxCount, limit));
  spawning.Stop();

  // Runs once all the AI loads have reported, so no instance returns to the pool halfway through
  // its load. With no instances it only reports the monster as done.
  const auto putBack = [pool, instances, done] {
    DespawnInstances(pool, instances);
    done();
  };
  PreloadEach(instances, LoadAI, UtilEx::ProfiledCb("Monster.LoadAI", putBack));
}

}  // namespace

void RobotPreloader::Execute(Done onCompleted) const { PreloadEach(robotIDs_, Preload, std::move(onCompleted)); }

void RobotPreloader::Preload(int robotID, Done cb) {
  const auto create = LuaFunctionHelper::CreateLocalRobot;
  if (!create) return cb();
  create(robotID, [cb](Ref<SceneObject> robot) {
    // The robot was built only for what its creation loads, so the object itself is thrown away.
    Destroy(robot);
    cb();
  });
}

void MonsterPreloader::Execute(Done onCompleted) const {
  // `*this` copies the step into the callback, which may run after `Execute` has returned.
  const auto preload = [*this](const PreloadMonsterInfo& info, Done cb) {
    Preload(info.monsterID, info.count, UtilEx::ProfiledCb("Monster", std::move(cb)));
  };
  PreloadEach(prealoadMonsterInfos_, preload, std::move(onCompleted));
}

void MonsterPreloader::Preload(int monsterID, int maxCount, Done cb) const {
  const std::string prefab(MonsterDataManager::GetMonsterPrefab(monsterID).value_or(""));
  if (prefab.empty()) return cb();

  // `pool = pool_` copies the member. Naming `pool_` inside the lambda would capture the `this`
  // pointer instead, which may dangle by the time the load ends.
  const auto loaded = [=, pool = pool_](Ref<SceneObject> source) {
    if (source) return WarmMonsters(pool, source, maxCount, cb);
    Log::Error("Failed to preload with monsterID [{0}] as its prefab [{1}] is not existent", monsterID, prefab);
    cb();
  };
  ResourceManager::Instance()->LoadCharacter(prefab, Profiled("Monster.LoadPrefab", loaded));
}

void PuppetPreloader::Execute(Done onCompleted) const {
  PreloadEach(puppetInfos_, [*this](int puppetID, Done cb) { Preload(puppetID, cb); }, std::move(onCompleted));
}

void PuppetPreloader::Preload(int puppetID, Done cb) const {
  const std::shared_ptr<PuppetData> data = PuppetDataManager::GetPuppetData(puppetID);
  if (!data) return cb();

  // Holding `data` as a shared pointer keeps the record alive until `Setup` has used its raw
  // pointer.
  const auto loaded = [pool = pool_, data, cb](Ref<SceneObject> source) {
    if (source && pool) {
      const Ref<SceneObject> instance = pool->Spawn(source);
      if (const auto puppet = instance->GetComponent<Puppet>()) puppet->Setup(data.get(), nullptr, false, "", 0, 0.0f);
      DespawnInstances(pool, {instance});
    }
    cb();
  };
  ResourceManager::Instance()->LoadCharacter(data->prefab, Profiled("Puppet.LoadPrefab", loaded));
}

void RewardPreloader::Execute(Done onCompleted) const {
  const auto preload = [*this](const auto& info, Done cb) { Preload(info, cb); };
  PreloadEach(GameGlobalSettings::Instance->rewardOptions.preloadInfos, preload, std::move(onCompleted));
}

void RewardPreloader::Preload(const GameGlobalSettings::RewardPreloadInfo& info, Done cb) const {
  if (info.preloadCount <= 0 || info.prefabName.empty()) return cb();

  const auto loaded = [*this, info, done = Done(UtilEx::ProfiledCb("Reward.Preload", cb))](Ref<SceneObject> source) {
    if (source) {
      // The template is entered even when there is no pool to warm. The map is shared with whoever
      // made the step, and that is how the result gets out.
      perfabDic_->Set(info.prefabName, source);
      DespawnInstances(pool_, SpawnInstances(pool_, source, info.preloadCount));
    }
    done();
  };
  ResourceManager::Instance()->LoadReward(info.prefabName, loaded);
}

}  // namespace quillmoor
