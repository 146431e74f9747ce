/*
 * Turns a wave of monster records into live monsters, one at a time, and follows them until they
 * are dead or released. `Execute` stores the wave and starts `SpawnInTurn`, which waits for a time
 * slot per monster and then has its template loaded; `SpawnImpl` places the instance when the load
 * comes back. Waits and loads can outlast the wave, so later steps check `monsterInfos_` again,
 * and clearing that list is what cancels them.
 */
#include "rooms/spawning/monster_spawner.hpp"

#include <algorithm>

#include "characters/npc/monster.hpp"
#include "characters/npc/monster_player.hpp"
#include "characters/player/player.hpp"
#include "content/resources/resource_manager.hpp"
#include "content/tables/monster_data_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/pools/pool_key.hpp"
#include "foundation/util/component_util.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/room_command_handler.hpp"

namespace quillmoor {
namespace {

/// Books the next free slot of the schedule that all spawners share, and gives the seconds until then.
float GetWait() {
  // Shared by all spawners and moved on with each booking. If three spawners ask at time 10.0,
  // they wait about 0, 0.1 and 0.2 seconds; after a quiet spell the stale time is raised to now. A
  // booked slot is not given back when its wave is released.
  static float sharedNextSpawnTime = 0.0f;
  const float slot = std::max(sharedNextSpawnTime, Time::Now());
  sharedNextSpawnTime = slot + MonsterSpawner::spawnInterval;
  return slot - Time::Now();
}

Ref<IMonster> MonsterOf(SceneObject& instance) {
  // A player template becomes an opponent through an added `MonsterPlayer`; other templates must
  // already carry a `Monster`, or the result is null.
  if (instance.GetComponent<Player>()) return CommonExtern::AddComponentSafe<MonsterPlayer>(instance);
  return instance.GetComponent<Monster>();
}

}  // namespace

ENGINE_TYPE(MonsterSpawnerLocalData, Component) {
  type.Field("ignoreNewOppCameraEffect", &MonsterSpawnerLocalData::ignoreNewOppCameraEffect);
}

ENGINE_TYPE(MonsterSpawner, Component) {
  type.Field("defaultSpawnHeightOffset", &MonsterSpawner::defaultSpawnHeightOffset)
      .Field("noHeadInfo", &MonsterSpawner::noHeadInfo);
}

void MonsterSpawner::Destroyed() { Release(); }

void MonsterSpawner::Destroy() { engine::Destroy(GetObject()); }

void MonsterSpawner::Execute(const RoomCommandData& data, RoomCommandHandler& handler) {
  if (RoomStatic::status().isBattleEnded || data.commandType != RoomCommandType::SpawnMonster) return;
  // Must come before the new list is stored, since `Release` empties `monsterInfos_`.
  Release();
  monsterInfos_ = data.monsterData.monsterInfos;
  spawnRoot_ = handler.GetTransform();
  Spawn();
}

void MonsterSpawner::Spawn() {
  spawnTask_.Stop();
  deathCount_ = 0;
  spawnedCount_ = 0;
  spawnTask_ = StartTask(SpawnInTurn());
}

Task<> MonsterSpawner::SpawnInTurn() {
  // Counts the attempts still open. It is shared with the completion callbacks because loads may
  // return after this task has run to its end. For three monsters it goes 2, 1, 0, and the last
  // one raises the event, whatever the order of loading.
  const auto remaining = std::make_shared<std::size_t>(monsterInfos_.size());
  if (*remaining == 0) co_return onAllSpawned();

  const Delegate<void()> completion = [this, remaining] {
    if (--*remaining == 0) onAllSpawned();
  };
  for (std::size_t i = 0; i < monsterInfos_.size(); ++i) {
    co_await Seconds(GetWait());
    // The wave may have been released during the wait, leaving the list shorter than `i`.
    if (i < monsterInfos_.size()) Spawn(monsterInfos_[i], completion);
  }
}

void MonsterSpawner::Spawn(std::shared_ptr<MonsterSpawnInfo> info, Delegate<void()> completion) {
  // A monster that cannot be spawned still reports completion, or `onAllSpawned` would not be
  // raised for the wave.
  if (!info->IsValid()) return completion();

  const auto data = MonsterDataManager::GetMonsterData(info->monsterID, info->level);
  if (!data) {
    Log::Error("Cannot find the config for monster [{0}] - level [{1}]", info->monsterID, info->level);
    return completion();
  }

  const auto loaded = [this, info, completion](Ref<SceneObject> source) {
    // The wave may have been released while its template was loading.
    if (std::ranges::count(monsterInfos_, info) == 0) return;
    if (source && !RoomStatic::status().isBattleEnded) SpawnImpl(*source, info);
    completion();
  };
  ResourceManager::Instance()->LoadCharacter(data->prefab, Guarded(this, loaded));
}

// Places one loaded monster. When no pool, instance or monster component is found, it returns
// before anything is counted, so `spawnedCount_` stays short of the wave's size.
void MonsterSpawner::SpawnImpl(SceneObject& source, const std::shared_ptr<MonsterSpawnInfo>& info) {
  const Transform& point = GetAvaiableSpawnPoint();
  const Ref<SpawnPool> pool = SpawnPool::Find(PoolKey::MONSTER);
  const Ref<SceneObject> instance = pool ? pool->Spawn(source, point.GetPosition(), point.GetRotation()) : nullptr;
  const Ref<IMonster> monster = instance ? MonsterOf(*instance) : nullptr;
  if (!monster) return;

  // Listed before `Init`, because `OnMonsterDead` ignores a monster that is not in the list.
  aliveMonsters_.push_back(monster);
  FightableCharacter& character = *monster->GetCharacter();
  character.GetObject().SetTag(source.GetTag());
  character.GetTransform().Translate(Vector3::up * defaultSpawnHeightOffset, Space::World);
  // Taken after the lift, so the initial position includes the offset: a point at height 2 gives
  // 2.1 by default.
  character.SetInitialPosition(character.GetTransform().GetPosition());
  monster->Init(this, info, info->bonusInfo);

  ++spawnedCount_;
  Messenger::Broadcast(MessengerEvents::ON_MONSTER_SPAWNED_WITH_FACTION, info->faction);
  if (spawnedCount_ == 1) ShowNewOpponent(character);
}

// Hands out the children of the root in turn, and refills the list when it runs out: with points
// A, B and C, four monsters get A, B, C and A. A root without children serves as the point itself.
Transform& MonsterSpawner::GetAvaiableSpawnPoint() {
  Transform& root = spawnRoot_ ? *spawnRoot_ : GetTransform();
  if (root.ChildCount() == 0) return root;

  // Drops points that have been destroyed since the list was filled.
  std::erase(availablePoints_, nullptr);
  if (availablePoints_.empty()) availablePoints_ = root.GetChildren();
  Transform& point = *availablePoints_.front();
  availablePoints_.erase(availablePoints_.begin());
  return point;
}

void MonsterSpawner::ShowNewOpponent(FightableCharacter& monster) const {
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  const auto options = UtilEx::GetComponentSafe<MonsterSpawnerLocalData>(spawnRoot_);
  if (!hero || (options && options->ignoreNewOppCameraEffect)) return;
  GameMainCamera::Instance().DoNewOppoRot(hero->GetTransform(), monster.GetTransform());
}

void MonsterSpawner::OnMonsterDead(Ref<IMonster> monster) {
  // Counts a death once: a second report, or one from a monster already released, finds nothing to
  // erase.
  if (std::erase(aliveMonsters_, monster) == 0) return;
  ++deathCount_;
  onMonsterDead();
  if (IsAllDead()) Messenger::Broadcast(MessengerEvents::ON_SPAWNED_MONSTER_ALL_DEAD);
}

bool MonsterSpawner::IsAllIgnoreAttackDetection() const {
  // An empty list passes, so this also holds once a fully spawned wave is dead. The same goes for
  // `IsAllBelowHP`.
  return IsSpawnCompleted() && std::ranges::all_of(aliveMonsters_, [](const Ref<IMonster>& monster) {
           return !monster || monster->GetCharacter()->ContainsStatus(CharacterStatusMask::IgnoreAttackDetection);
         });
}

bool MonsterSpawner::IsAllBelowHP(float ratio) const {
  return IsSpawnCompleted() && std::ranges::all_of(aliveMonsters_, [ratio](const Ref<IMonster>& monster) {
           return !monster || monster->GetCharacter()->GetHpRatio() < ratio;
         });
}

void MonsterSpawner::KillAll() {
  // Walks a copy, newest first, because a dying monster reports to `OnMonsterDead`, which erases
  // it from the live list.
  for (const Ref<IMonster>& monster : std::vector(aliveMonsters_.rbegin(), aliveMonsters_.rend())) {
    if (const Ref<FightableCharacter> character = monster ? monster->GetCharacter() : nullptr) character->Kill(false);
  }
}

void MonsterSpawner::Release() {
  for (const Ref<IMonster>& monster : std::vector(aliveMonsters_)) {
    if (monster) monster->Release();
  }
  aliveMonsters_.clear();
  // Also calls off monsters still waiting or loading, as both paths look for their record here.
  // With both lists empty `IsAllDead` holds, so a released wave counts as finished.
  monsterInfos_.clear();
}

}  // namespace quillmoor
