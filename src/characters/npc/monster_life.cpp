/*
 * Holds what belongs to one life of a monster: where it came from, its base effects and whether
 * its reward was requested. Begin starts a life and allows a reward again, but leaves the effect
 * list to ForgetBaseFXs. RequestReward and ReportDeath both work from the spawn record stored by
 * Begin.
 */
#include "characters/npc/monster_life.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "render/effects/fx_manager.hpp"
#include "rooms/room/room.hpp"
#include "rooms/spawning/monster_spawn_info.hpp"
#include "rooms/spawning/monster_spawner.hpp"

namespace quillmoor {

void MonsterLife::Begin(Ref<MonsterSpawner> from, std::shared_ptr<MonsterSpawnInfo> info) {
  spawner = from;
  spawnInfo = std::move(info);
  rewardRequested_ = false;
}

bool MonsterLife::IsBoss() const { return spawnInfo && spawnInfo->isBoss != 0; }

void MonsterLife::PlayBaseFXs(const MonsterData& data, SceneObject& body, Ref<SceneObject> ground) {
  for (const auto& config : data.baseFXs) {
    BaseFX effect;
    effect.stateFXName = config->fxName;
    effect.bindType = config->bindType;
    effect.bindBoneName = config->bone;
    // Three things are needed to use the ground object: a grounded effect, no bone named, and a
    // ground object at hand. Otherwise the body carries the effect.
    SceneObject& owner = config->grounded && config->bone.empty() && ground ? *ground : body;
    // Instances arrive through a callback, so ShowBaseFXs reaches only those delivered so far.
    FXManager::Instance().Play(effect.ExportFXInfo(owner, false), Guarded(this, [this](Ref<SceneObject> instance) {
                                 baseFXInstances_.push_back(instance);
                               }));
  }
}

void MonsterLife::ShowBaseFXs(bool shown) const {
  for (const Ref<SceneObject>& instance : baseFXInstances_) {
    if (instance) instance->SetActive(shown);
  }
}

// Drops the references only; the effects are neither stopped nor hidden here.
void MonsterLife::ForgetBaseFXs() { baseFXInstances_.clear(); }

void MonsterLife::RequestReward(Vector3 position) {
  // The flag is set on the first call even without a spawn record, and later calls in the same
  // life drop nothing.
  if (std::exchange(rewardRequested_, true) || !spawnInfo) return;
  if (Room::current) Room::current->DropRoomRewards(spawnInfo->rewardData, position);
}

void MonsterLife::ReportDeath(IMonster& monster, Ref<FightableCharacter> killer) const {
  // Copies, since a listener may send the monster back to its pool.
  const Ref<MonsterSpawner> source = spawner;
  const auto info = spawnInfo;
  if (!source) return;
  source->OnMonsterDead(monster);
  // The kill is credited to the killer's owner, or to nobody when there is no killer.
  Messenger::Broadcast(MessengerEvents::ON_MONSTER_DEAD, source, killer ? killer->GetOwner() : nullptr, info);
  Messenger::Broadcast(MessengerEvents::ON_MONSTER_DEAD_WITH_FACTION, info->faction);
}

}  // namespace quillmoor
