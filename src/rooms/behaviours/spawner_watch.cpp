/*
 * Leads from command handlers to the spawners they create, and from a spawner to the monsters of
 * its wave. The two watchers subscribe under a guard on the owner, while the two queries read the
 * spawners' living monsters at the moment of the call.
 */
#include "rooms/behaviours/spawner_watch.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "rooms/spawning/room_command_handler.hpp"

namespace quillmoor {

void WatchSpawners(const Tracked& owner, std::span<const Ref<RoomCommandHandler>> handlers,
                   const Delegate<void(MonsterSpawner&)>& onCreated) {
  for (const Ref<RoomCommandHandler>& handler : handlers) {
    if (!handler) continue;
    handler->onImplementerCreated += Guarded(&owner, [onCreated](Ref<IRoomCommandImplementer> implementer) {
      // Implementers of other kinds are passed over.
      if (const auto spawner = Cast<MonsterSpawner>(implementer)) onCreated(*spawner);
    });
  }
}

void WatchWave(const Tracked& owner, MonsterSpawner& spawner, Delegate<void(FightableCharacter&)> onMonster) {
  const auto visit = [wave = Ref(&spawner), onMonster = std::move(onMonster)] {
    for (const auto& monster : AliveMonsters({&wave, 1})) onMonster(*monster);
  };
  // A handler announces its spawner only after starting it, and an empty wave is complete by then.
  if (spawner.IsSpawnCompleted()) return visit();
  spawner.onAllSpawned += Guarded(&owner, [visit, done = false]() mutable {
    // The flag is set before the visit, so a repeated or nested announcement does not report the
    // monsters again.
    if (!std::exchange(done, true)) visit();
  });
}

ScratchList<Ref<FightableCharacter>> AliveMonsters(std::span<const Ref<MonsterSpawner>> spawners) {
  ScratchList<Ref<FightableCharacter>> characters;
  for (const Ref<MonsterSpawner>& spawner : spawners) {
    if (!spawner) continue;
    for (const Ref<IMonster>& monster : spawner->aliveMonsters()) {
      // Monsters without a character are left out here, yet `CountAliveMonsters` counts them: of
      // three with one lacking it, the list has 2 and the count is 3.
      if (const auto character = monster ? monster->GetCharacter() : nullptr) characters.push_back(character);
    }
  }
  return characters;
}

int CountAliveMonsters(std::span<const Ref<MonsterSpawner>> spawners) {
  int count = 0;
  for (const Ref<MonsterSpawner>& spawner : spawners) {
    if (spawner) count += static_cast<int>(spawner->aliveMonsters().size());
  }
  return count;
}

}  // namespace quillmoor
