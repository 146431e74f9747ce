#pragma once

#include "characters/fighter/fightable_character.hpp"
#include "characters/npc/monster_life.hpp"

namespace engine {
class SkinnedMeshRenderer;
}

namespace quillmoor {

class Dissolve;

/// A fighter that a room spawns from the monster tables. The room's host is its master.
class Monster : public FightableCharacter, public IMonster {
 public:
  /// Factors that apply while the monster is furious.
  struct FuryInfo {
    float timeFactor = 1.0f;  ///< On its rest between attacks.
    float attackFactor = 1.0f;
    float moveSpeedFactor = 1.0f;
  };

  Monster();

  void Init(Ref<MonsterSpawner> spawner, std::shared_ptr<MonsterSpawnInfo> info,
            std::optional<MonsterBonusInfo> bonusInfo) override;
  void InitLocally(std::shared_ptr<MonsterData> data, int monsterLevel, int strategy) override;
  /// Back to the pool "Monster", or else destroyed.
  void Release() override;
  Ref<FightableCharacter> GetCharacter() override { return this; }
  int GetNetworkID() const override { return networkID(); }
  int GetMonsterID() const override { return monsterID; }
  int GetLevel() const override { return level(); }
  bool IsBoss() const override { return life_.IsBoss(); }

  Ref<MonsterSpawner> spawner() const { return life_.spawner; }
  const std::shared_ptr<MonsterSpawnInfo>& spawnInfo() const { return life_.spawnInfo; }
  int monsterType() const { return monsterData ? monsterData->monsterType : 0; }

  /// With a `source`, the monster has split off from that one and starts with its remaining HP.
  void SetupMonsterData(const MonsterData& data, std::optional<MonsterBonusInfo> bonusInfo, Ref<IMonster> source);
  /// Takes "maxHP", "attack", "defence" and "armor" from the table, and heals.
  void UpdateAttributes(const ScriptTable& attributes);
  void EnableFuryMode(bool enabled);
  /// For the split state. Only the server makes monsters, so this just marks the monster as having split.
  void Clone(Vector3 position, Quaternion rotation, std::string_view defaultState);
  void RequestReward() { life_.RequestReward(GetTransform().GetPosition()); }

  static Role StaticCalcNetworkRole();
  Role CalcNetworkRole() override { return StaticCalcNetworkRole(); }

  float attack() const override;
  CharacterGender gender() const override { return monsterData ? monsterData->gender : CharacterGender{}; }
  bool acceptBreakAttack() const override { return !isMachine; }
  bool acceptBackAttack() const override { return !isMachine; }
  float GetAdjustedMoveSpeed(float speed) override;
  bool CanApplyArmorBrokenState() override { return ContainsInvincibleStatus(InvincibleStatusMask::FloatImmune); }
  float GetBuffTimeBonus(std::string_view effectName) override;

  bool GenerateStatusEffectByStateName(std::string_view stateName, int prevFrame, int curFrame,
                                       Ref<FightableCharacter> owner) override;
  void RemoveStatusEffectByStateName(std::string_view stateName, int curFrame, Ref<FightableCharacter> owner) override;
  bool TryGetSkillDetailByStateName(std::string_view stateName, int attackIndex, SkillDetail& detail) override;
  void OnAttacked(FightableCharacter& attacker, const HitReport& hit) override;
  void OnDeadStateEnd() override;

  void EnableBaseFXs(bool enabled) override { life_.ShowBaseFXs(enabled); }
  void SetInjuryProtectionEffect(bool protect) override;
  void SetHeadInfo(Ref<Transform> headInfoTR, bool ignoreLvFmt) override;
  void UpdateHeadInfo();
  void ShowHeadInfo(bool show);

  void Created() override;
  void OnSpawned() override;
  void OnDespawned() override;
  void Destroyed() override;

  FuryInfo furyInfo;
  Ref<SkinnedMeshRenderer> bodyMesh;  ///< Wears the fury material. By default the first one below the monster.
  bool destroyOnDead = true;
  std::vector<std::string> showHeadInfoStates;  ///< When there are any, the head plate is hidden until one is entered.
  std::string monsterIcon;
  float baseAttackIdleTimeFactor = 1.0f;
  bool isMachine = false;

  // Set anew for each life.
  int monsterID = 0;
  int groupID = 0;
  int groupIndex = 0;  ///< The valid monster with the lowest one heads its group.
  std::string monsterName;
  std::string monsterHeadIcon;
  float attackIdleTimeFactor = 0.0f;
  std::shared_ptr<MonsterData> monsterData;

 protected:
  void OnDamaged(Ref<FightableCharacter> attacker, double value, ChangeStatus status, std::string_view buffName,
                 bool ignoreDeadState, double lastHP) override;
  void OnStateChanged(Ref<BaseState> newState, Ref<BaseState> previousState) override;

 private:
  bool IsFurious() const { return ContainsStatus(CharacterStatusMask::Furious); }
  bool HasNoHeadInfo() const;
  void EnableFuryMaterial(bool enabled);
  void LockPlayerAsOpponent();
  void ListenForLockOrder(bool listen);

  MonsterLife life_;
  std::vector<Ref<Dissolve>> dissolves_;
  bool listening_ = false;
};

}  // namespace quillmoor
