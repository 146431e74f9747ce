#pragma once

#include "characters/fighter/fight_context.hpp"
#include "characters/npc/monster_life.hpp"
#include "engine/scene/component.hpp"
#include "replication/character_sync_agent.hpp"

namespace quillmoor {

class Player;

/// Makes the hero on its object fight as a monster. It describes the hero to the scripts from the monster tables, and
/// then does for that `Player` what a `Monster` does for itself. Spawn bonuses and passive buffs do not apply.
class MonsterPlayer : public Component, public IMonster {
 public:
  static constexpr float ARMOR_DAMAGE_COEFFICIENT = 1.0f;

  void Init(Ref<MonsterSpawner> spawner, std::shared_ptr<MonsterSpawnInfo> info,
            std::optional<MonsterBonusInfo> bonusInfo) override;
  void InitLocally(std::shared_ptr<MonsterData> data, int monsterLevel, int strategyLevel) override;
  /// Only the end of its dead state takes a monster player away.
  void Release() override {}
  Ref<FightableCharacter> GetCharacter() override;
  int GetNetworkID() const override { return networkID; }
  int GetMonsterID() const override { return monsterID; }
  int GetLevel() const override { return level; }
  bool IsBoss() const override { return life_.IsBoss(); }

  Ref<MonsterSpawner> spawner() const { return life_.spawner; }
  const std::shared_ptr<MonsterSpawnInfo>& spawnInfo() const { return life_.spawnInfo; }

  /// Hands the scripts the table from which they set the player up.
  void BuildPlayerInfo(const MonsterData& data, int monsterLevel, int faction, int strategyLevel);
  void RequestReward();

  void Created() override;
  void OnDespawned() override;

  Ref<Player> player;  ///< Found on creation.
  int networkID = 0;
  int monsterID = 0;
  int level = 0;
  int monsterType = 0;

 private:
  void BindPlayerEvents();
  void UnbindPlayerEvents();
  void OnDead(Ref<FightableCharacter> attacker, Ref<FightableCharacter> defender);
  void OnDeadStateEnd();
  void OnEnableBaseFXs(bool enabled) { life_.ShowBaseFXs(enabled); }
  CharacterSyncAgent::Role OnCalcNewworkRole();
  void OnAttacked(const FightContext& context);

  MonsterLife life_;
};

}  // namespace quillmoor
