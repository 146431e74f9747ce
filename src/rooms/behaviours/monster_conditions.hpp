#pragma once

#include <string>

#include "characters/fighter/watched_character.hpp"
#include "foundation/vocabulary/comparison.hpp"
#include "rooms/behaviours/room_behavior.hpp"

/// Conditions on the monsters that room commands bring.
namespace quillmoor {

class MonsterSpawner;
class RoomCommandHandler;

/// Follows the spawners of some handlers from its creation, whether or not its behaviour has begun.
class SpawnerCondition : public RoomBehaviorCondition {
 public:
  void Created() override;

  std::vector<Ref<RoomCommandHandler>> spawnerHandlers;

 protected:
  virtual void OnImplementerCreated(MonsterSpawner& spawner) { spawners_.emplace_back(&spawner); }
  bool HasSpawnerForEachHandler() const { return spawners_.size() >= spawnerHandlers.size(); }

  std::vector<Ref<MonsterSpawner>> spawners_;
};

/// An event arms it, and the next evaluation uses that up.
class CountedTriggerCondition : public SpawnerCondition {
 public:
  void Clear() override;
  bool Evaluate() override;

  int maxTriggerTimes = 0;  ///< Arms that may follow the first; 0 for no limit.

 protected:
  void Arm(float cooldown);

  float passedTime_ = 0.0f;  ///< Only evaluations advance it.

 private:
  int triggeredTimes_ = 0;
  bool triggered_ = false;
};

/// A monster attacks, or is hit.
class RbcMonsterBattleState : public CountedTriggerCondition {
 public:
  enum class ListenMode { ListenAttacking, ListenAttacked };

  void Created() override;

  ListenMode listenMode = ListenMode::ListenAttacking;
  float coolTime = 1.0f;
  bool startWithCooldown = true;  ///< Here it means that the first event can arm at once.

 private:
  void OnImplementerCreated(MonsterSpawner& spawner) override;
  void SetMonstersTrigger(FightableCharacter& monster);
  void OnTriggered(const FightContext& context) { Arm(coolTime); }
  void OnMonsterDead(Ref<FightableCharacter> attacker, Ref<FightableCharacter> defender);
  Event<const FightContext&>& WatchedEvent(FightableCharacter& monster) const;

  std::vector<Ref<FightableCharacter>> monsters_;
};
ENGINE_ENUM(RbcMonsterBattleState::ListenMode, ListenAttacking, ListenAttacked)

/// A monster enters a state.
class RbcMonsterStateChange : public CountedTriggerCondition {
 public:
  void Created() override;

  std::string stateName;
  float cooldown = 0.0f;
  bool startWithCooldown = false;  ///< Here it means that the first event must wait for the cooldown.

 private:
  void OnImplementerCreated(MonsterSpawner& spawner) override;
  void Watch(FightableCharacter& monster);
  void OnNewState(const std::string& newStateName, WeaponType weaponType, StateFlag type,
                  const std::string& prevStateName);
};

class RbcMonsterCount : public SpawnerCondition {
 public:
  bool Evaluate() override;

  CompareType compareType = CompareType::Equal;
  int monsterCount = 0;  ///< Of the living.
};

class RbcMonsterDeath : public SpawnerCondition {
 public:
  enum class CheckMode { DeathCount, AllDead };

  void Clear() override;
  bool Evaluate() override;

  CheckMode checkMode = CheckMode::DeathCount;
  int deathCount = 0;

 private:
  void OnImplementerCreated(MonsterSpawner& spawner) override;
  void OnMonsterDead() { ++currentDeathCount_; }

  int currentDeathCount_ = 0;
};
ENGINE_ENUM(RbcMonsterDeath::CheckMode, DeathCount, AllDead)

/// Every living monster of the handler's latest wave is below a share of its HP. It also holds for a wave that is dead,
/// until its spawner is collected.
class RbcMonsterHP : public RoomBehaviorCondition {
 public:
  void Created() override;
  bool Evaluate() override;

  Ref<RoomCommandHandler> spawnerHandler;
  float hpLessThan = 0.0f;

 private:
  Ref<MonsterSpawner> spawner_;
};

/// Monsters have come near. Each counts once, and with none left to watch the condition is false again.
class RbcMonsterReach : public SpawnerCondition {
 public:
  enum class CheckType { AllSpawned, AllAlive, Any };

  void Created() override;
  void Clear() override;
  bool Evaluate() override;
  int GetTotalAliveCount() const;

  CheckType checkType = CheckType::AllSpawned;
  float activeRadius = 0.0f;

 private:
  void OnImplementerCreated(MonsterSpawner& spawner) override;
  void Watch(FightableCharacter& monster);

  std::vector<WatchedCharacter> monsters_;
  int totalMonstersCount_ = 0;
  int totalReachedCount_ = 0;
  float sqrActiveRadius_ = 0.0f;
};
ENGINE_ENUM(RbcMonsterReach::CheckType, AllSpawned, AllAlive, Any)

}  // namespace quillmoor
