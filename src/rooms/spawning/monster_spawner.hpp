#pragma once

#include "characters/npc/i_monster.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/scene/component.hpp"
#include "rooms/spawning/room_command.hpp"

namespace quillmoor {

/// Beside a `RoomCommandHandler`: options for its waves.
class MonsterSpawnerLocalData : public Component {
 public:
  bool ignoreNewOppCameraEffect = false;  ///< The first monster does not turn the camera.
};

/// Spawns one wave, monster after monster, at the handler's spawn points, and counts the deaths.
class MonsterSpawner : public Component, public IRoomCommandImplementer {
 public:
  /// Seconds of game time between any two spawns, of whichever spawners.
  static constexpr float spawnInterval = 0.1f;

  void Destroyed() override;

  /// Once the battle has ended no monster appears, not even one that was waiting for its turn.
  void Execute(const RoomCommandData& data, RoomCommandHandler& handler) override;
  /// Kills the living monsters. Those that wait for their turn still come.
  void Stop() override { KillAll(); }
  bool IsFinished() const override { return IsAllDead(); }
  void Destroy() override;

  /// Starts the wave from its first monster.
  void Spawn();
  void KillAll();
  /// Takes the living monsters away without a death, and forgets the wave.
  void Release();
  /// A dying monster reports itself.
  void OnMonsterDead(Ref<IMonster> monster);
  /// A splitting monster asks for a copy of itself, and gets none: only the server can give out network ids.
  void Clone(Ref<IMonster> monster, Vector3 position, Quaternion rotation, std::string_view defaultState) {}

  /// Neither of these two ever holds for a wave in which a monster failed to spawn.
  bool IsSpawnCompleted() const { return spawnedCount_ == std::ssize(monsterInfos_); }
  bool IsAllDead() const { return deathCount_ >= std::ssize(monsterInfos_) && aliveMonsters_.empty(); }
  bool IsAllIgnoreAttackDetection() const;
  /// The whole wave has come, and none of it lives with this share of its HP or more.
  bool IsAllBelowHP(float ratio) const;

  /// The live list, in the order of spawning.
  const std::vector<Ref<IMonster>>& aliveMonsters() const { return aliveMonsters_; }
  int deathCount() const { return deathCount_; }
  int spawnedCount() const { return spawnedCount_; }

  float defaultSpawnHeightOffset = 0.1f;
  bool noHeadInfo = false;  ///< Its monsters show no head plate.

  Event<> onAllSpawned;  ///< Every monster has had its attempt, successful or not.
  Event<> onMonsterDead;

 private:
  Task<> SpawnInTurn();
  void Spawn(std::shared_ptr<MonsterSpawnInfo> info, Delegate<void()> completion);
  void SpawnImpl(SceneObject& source, const std::shared_ptr<MonsterSpawnInfo>& info);
  Transform& GetAvaiableSpawnPoint();
  void ShowNewOpponent(FightableCharacter& monster) const;

  std::vector<std::shared_ptr<MonsterSpawnInfo>> monsterInfos_;
  std::vector<Ref<IMonster>> aliveMonsters_;
  Ref<Transform> spawnRoot_;
  std::vector<Ref<Transform>> availablePoints_;
  TaskHandle spawnTask_;
  int deathCount_ = 0;
  int spawnedCount_ = 0;
};

}  // namespace quillmoor
