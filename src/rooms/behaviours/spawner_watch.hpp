#pragma once

#include <span>
#include <vector>

#include "engine/core/delegate.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/prelude.hpp"

/// For the conditions and behaviours that follow the waves of room commands. A spawner that has been collected counts
/// as one with no living monsters.
namespace quillmoor {

class FightableCharacter;
class MonsterSpawner;
class RoomCommandHandler;

/// Calls back, for as long as `owner` lives, with each spawner that one of the handlers creates.
void WatchSpawners(const Tracked& owner, std::span<const Ref<RoomCommandHandler>> handlers,
                   const Delegate<void(MonsterSpawner&)>& onCreated);

/// Calls back with each living monster, once, when the spawner has brought its whole wave.
void WatchWave(const Tracked& owner, MonsterSpawner& spawner, Delegate<void(FightableCharacter&)> onMonster);

ScratchList<Ref<FightableCharacter>> AliveMonsters(std::span<const Ref<MonsterSpawner>> spawners);
int CountAliveMonsters(std::span<const Ref<MonsterSpawner>> spawners);

}  // namespace quillmoor
