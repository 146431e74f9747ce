#pragma once

#include "characters/fighter/fightable_character.hpp"
#include "characters/player/dodge_watcher.hpp"
#include "characters/player/player_request_tester.hpp"
#include "content/tables/player_data.hpp"
#include "content/tables/skill_data.hpp"
#include "render/effects/held_fx.hpp"

namespace quillmoor {

class CameraAssist;
class CharacterCustomization;
class CharactorEffect;
class CooldownStatus;
class InteractiveObject;
class PlayerMoveToState;
class Resource;
struct CustomizationConfig;

/// A hero: the local user's own (the self player), another user's, a robot, or a monster that fights as one. Its
/// attributes are those of the script table that it was initialised from.
///
/// A user has up to three, which share a `playerID`. The one in hero slot 1 is active; those in slots 2 and 3 wait in
/// the scene, hidden and locked, until the room switches them in.
class Player : public FightableCharacter {
 public:
  using SelfHPRatioDelegate = Delegate<void(float hpRatio)>;
  using CalcNetworkRoleDelegate = Delegate<Role()>;

  struct InitOptions {
    void From(const ScriptTable& lt);

    bool forceEnableCharInfo = false;
  };

  /// The newest state that arrived while the hero was being dressed.
  struct SyncedStateInfo {
    bool IsValid() const { return !stateName.empty(); }
    /// Copies the parameters, since the agent reuses its own. Without any, the held ones stay.
    void Reset(std::string_view name, const BaseState::InitParam* param);

    std::string stateName;
    BaseState::InitParam initParam;
  };

  static constexpr float TIME_SCALE_ON_DEAD = 0.2f;
  static constexpr float TIME_SCALE_DURATION_ON_DEAD = 0.3f;  ///< Scaled seconds.
  /// Of `sharedData`: the state that a premise state leads on to.
  static constexpr int kPremiseTargetKey = 0;

  Player();
  ~Player() override;

  // Identity.

  int playerID() const { return playerData.playerID; }
  int heroID() const { return playerData.heroID; }
  int heroSlotIndex() const { return playerData.heroSlotIndex; }
  void SetHeroSlotIndex(int slot) { playerData.heroSlotIndex = slot; }
  /// One of the local user's heroes.
  bool isSelf() const;
  bool IsValidPlayer() const { return playerID() > 0; }
  bool IsRemote() const { return IsValidPlayer() && !isSelf(); }
  /// A hero without a user, on the client that simulates it.
  bool IsRobot() const;
  bool IsValid() const override { return FightableCharacter::IsValid() && IsValidPlayer(); }
  /// True for every hero of the same user.
  bool IsSelf(Ref<FightableCharacter> other) override;
  bool resourceCacheable() const { return isSelf() || playerData.resourceCacheable; }
  bool interactive() const override { return FightableCharacter::interactive() && isActivated; }
  bool isBuilding() const override;

  // Attributes. Only the maximum HP can be written.

#define FROM_PLAYER_DATA(name) \
  decltype(PlayerData::name) name() const override { return playerData.name; }
  FROM_PLAYER_DATA(gender)
  FROM_PLAYER_DATA(level)
  FROM_PLAYER_DATA(maxSP)
  FROM_PLAYER_DATA(maxTP)
  FROM_PLAYER_DATA(attack)
  FROM_PLAYER_DATA(defence)
  FROM_PLAYER_DATA(damResist)
  FROM_PLAYER_DATA(crit)
  FROM_PLAYER_DATA(critResist)
  FROM_PLAYER_DATA(critDam)
  FROM_PLAYER_DATA(critDamResist)
  FROM_PLAYER_DATA(critDamBonus)
  FROM_PLAYER_DATA(critDamResistBonus)
  FROM_PLAYER_DATA(backDam)
  FROM_PLAYER_DATA(backDamResist)
  FROM_PLAYER_DATA(backDamBonus)
  FROM_PLAYER_DATA(backDamResistBonus)
  FROM_PLAYER_DATA(parry)
  FROM_PLAYER_DATA(hpBallRatio)
  FROM_PLAYER_DATA(spBallRatio)
  FROM_PLAYER_DATA(hitBlood)
  FROM_PLAYER_DATA(hitBloodHPRatio)
  FROM_PLAYER_DATA(moveSpeed)
  FROM_PLAYER_DATA(attackSpeedBonus)
  FROM_PLAYER_DATA(injuryTimeBonus)
  FROM_PLAYER_DATA(cdTimeBonus)
  FROM_PLAYER_DATA(dodgeCDRecBonus)
  FROM_PLAYER_DATA(skillCDRecBonus)
  FROM_PLAYER_DATA(skyArenaIcon)
#undef FROM_PLAYER_DATA

  double originMaxHP() const override { return playerData.maxHP; }
  void ChangeMaxHP(double amount, bool applyToCurHP, bool isSyncing = false, double syncedHP = 0.0) override;
  WeaponType weaponType() const override;
  bool toughnessAffected() const override { return true; }

  void OnLevelUp();
  void OnSPBallPicked();
  void OnEffectItemPicked(std::string_view effectName);

  // Creation, slots, death.

  /// Attributes that the table lacks keep the values that they had. `options` may be empty.
  void Initialize(const ScriptTable& lt, const ScriptTable& options = {});
  /// As a scene's own hero, with no user.
  void Initialize();
  /// Reads nothing from the table.
  void SetLuaData(const ScriptTable& lt) { playerData.SetLuaData(lt); }

  void Activate();
  void Deactivate();
  /// Only for the user's own heroes and for robots. False when no assist hero is alive.
  bool TrySwitchToNextHero();

  /// `force` works on a replica too.
  void RelivePlayer(bool force = false);
  void OnDeadStateBegin() override;
  void OnDeadStateEnd() override;

  // Movement.

  void SetMovable(bool value) { movable = value; }
  /// The user is steering this hero right now.
  bool IsSelfMoving() const;
  void ResetMoveSpeed() { movementSpeed = GetAdjustedMoveSpeed(playerData.moveSpeed); }
  /// A hero always walks at its own speed, whatever its state asks for.
  float GetAdjustedMoveSpeed(float speed) override;
  /// Onto the ground there, if there is any.
  void SetPositionSafe(Vector3 position) { moveAgent->Teleport(position); }
  void SetPosition(Vector3 position) { GetTransform().SetPosition(position); }
  void ChangeRotation(Quaternion rotation) { GetTransform().SetRotation(rotation); }
  Ref<PlayerMoveToState> GetMoveToState(bool moveToHome) const;
  void OnFreeMove(float speed, bool faceToMoveDir) override;

  /// Locking the self player also lets go of every battle key.
  void LockCharacterAI(bool lock) override;
  void LockCharacterAISimple(bool lock) { FightableCharacter::LockCharacterAI(lock); }

  // Replication.

  Role CalcNetworkRole() override;
  void SetNetworkRoleForce(Role role, const ScriptTable& state) override;
  /// From the user's and the hero's ids, so that every client arrives at the same one.
  void ResetNetworkID();
  void SyncRemoteState(std::string_view stateName, const BaseState::InitParam* param) override;
  /// True when that changed the state.
  bool ApplyLastSyncedStateOnBuilding();

  /// Dresses the hero, here and on its replicas. Gives the loads that this started.
  std::vector<std::shared_ptr<Resource>> SetupComstomization(const CustomizationConfig& config,
                                                             Delegate<void()> onCompleted);
  void OnBuildCompleted();

  // Skills. Of the five equipped slots, 3 and 4 hold the skills of the two assist heroes.

  /// The skill has been paid for.
  void OnCastSkill(const SkillInitiativeData& data, bool castManually);
  /// Uses up a cast; without a time, the skill's own applies.
  void ResetSkillCooldown(int skillSlotIndex, std::optional<float> cooldownTime);
  /// Seconds left; none for an empty slot.
  std::optional<float> GetSkillCooldown(int skillSlotIndex);
  void ResetAssistSkills() override;
  void SetupCoolDownData();
  void RecoverDodge(float recoverTimes) override;
  void SetSkillFree(bool isFree) { freeSkill = isFree; }

  void IncreaseFuryValue(int furyIncReqID, float furyIncValue) override;
  void IncreaseSPValue(int spIncReqID, float spValue) override;
  void IncreaseHitsValue(int hitsIncReqID, float hitsIncValue) override;
  /// A bonus is a fraction of what each skill needs.
  void IncreaseHitsValueSimple(float hitsValue, bool isBonus) override;

  bool TryGetSkillDetailByStateName(std::string_view stateName, int attackIndex, SkillDetail& detail) override;
  std::string GetPremiseStateName(std::string_view stateName) override;
  /// Monster players keep some skills out of some stages.
  bool IsForbidenSkill(int skillID, int skillLevel);
  bool HasAssistChainTarget(int skillID, int skillLevel);
  std::string GetStateDialogueText(std::string_view stateName) override;
  std::span<const AudioInfo> GetExtraAudioInfos() override;
  PlayerAudioInfo* GetPlayerAudioInfos() override { return &playerAudioInfo; }

  void OnStartSkillShow(float shadeDuration, float portraitDelay) override;
  void OnStopSkillShow() override;
  void OnStartAssistSkillShow(std::string_view skillName, float portraitDelay) override;
  void OnStopAssistSkillShow() override;
  void OnAssistChainTriggered(int assistChainID) override;

  // Buffs.

  /// The self player's career buffs, and the buffs and guardian pets of its passive skills.
  void GenerateInitialBuffs();
  void RegenerateInitialBuffs();
  void SwitchTutorialPlayerInfo(const ScriptTable& lt);
  bool GenerateStatusEffectByStateName(std::string_view stateName, int prevFrame, int curFrame,
                                       Ref<FightableCharacter> owner) override;
  void RemoveStatusEffectByStateName(std::string_view stateName, int curFrame, Ref<FightableCharacter> owner) override;
  float CalcDamageBonusByBuffsOnAttacking(FightableCharacter& defender) override;
  float CalcDamageBonusByBuffsOnAttacked(FightableCharacter& attacker) override;
  float GetBuffTimeBonus(std::string_view effectName) override;
  int GetBuffLevel() override;
  int GetBuffLevelByStateName(std::string_view stateName) override;

  // Attacks, lock-on and dodging.

  void OnPreAttack(PreAttackContext& context) override;
  void OnPostAttack(std::string_view stateName) override;
  void OnAttacking(FightableCharacter& defender, const HitReport& hit) override;
  void OnAttacked(FightableCharacter& attacker, const HitReport& hit) override;
  void OnPuppetAttacking(const FightContext& context) override;
  bool isAttacking() const { return isAttacking_; }

  Ref<FightableCharacter> GetLockingTarget() override { return lockingTarget_; }
  void ClearLastAttackingContext() override;
  void PlayLockTargetFX(Ref<FightableCharacter> targetCharacter);
  void StopLockTargetFX();

  /// False while there is no main camera.
  bool aiEnabled() const;
  /// Only the flag: see `EnableAI`.
  void SetAIEnabled(bool enabled) { aiEnabled_ = enabled; }
  /// Also starts or stops watching for attacks to dodge.
  void EnableAI(bool enabled);
  bool autoMovable() const override { return aiEnabled(); }
  /// The attacker that the AI may dodge now.
  Ref<FightableCharacter> targetToDodge() const { return dodge_.targetToDodge(); }
  void ClearDodge() { dodge_.Clear(); }

  // Presentation.

  bool HasHeroClassFXs() const { return !heroClassFXDatas.empty(); }
  void StopHeroClassFXs();
  void StopHeroClassFX(int idx);
  void EnableBaseFXs(bool enabled) override;
  /// The user can switch the effects of allied heroes off.
  bool IsStateFxsEnabled() override;
  void SetInjuryProtectionEffect(bool protect) override;
  void OnAttackImmuneProtection(bool protect, bool ignoreEffect = false) override;
  bool CanApplyArmorBrokenState() override { return !playerData.isMonster; }
  void EnableGuardianPets(bool enabled);
  void SetHeadInfo(Ref<Transform> headInfoTR, bool ignoreLvFmt) override;
  void OnBuffTagTriggered(const StatusEffectShowData& data) override;

  /// Fits the pivots and the capsule to a bathing pose. Either provider may be absent.
  void SetBathInfo(Ref<Transform> floatingPivotProvider, Ref<Transform> colliderProvider);
  void ResetFloatingPivots(float extraOffset);

  // What is within reach to interact with. The latest to come is the current one.

  void RegisterInteractiveObject(Ref<InteractiveObject> obj);
  void UnregisterInteractiveObject(Ref<InteractiveObject> obj);
  Ref<InteractiveObject> GetCurrentInteractiveObject() const;

  void Created() override;
  void FirstTick() override;
  void Tick() override;
  void Destroyed() override;
  void OnDespawned() override;

  float dodgeDetectionRange = 10.0f;  ///< Read on creation.
  std::string statusEffectOnRelive;
  PlayerAudioInfo playerAudioInfo;
  BaseFX fxOnRide;                       ///< For the scripts to play.
  std::vector<BaseFX> heroClassFXDatas;  ///< Play while the hero is active; the table names them.

  PlayerData playerData;
  InitOptions initOptions;
  std::unique_ptr<CooldownStatus> cooldown;   ///< Never null.
  Ref<CharacterCustomization> customization;  ///< Found on creation; may be absent.

  bool isActivated = false;
  bool movable = false;                 ///< The joystick may move it. Death clears this.
  bool isCastingSkillManually = false;  ///< The user, not the AI, started the current state's skill.
  bool freeSkill = false;               ///< Skills that are charged by hits keep one charge.

  SelfHPRatioDelegate selfHPRatioDelegate;
  CalcNetworkRoleDelegate onCalcNetworkRole;  ///< Replaces the rule, for a hero with a `playerID`.
  Event<> onDeadStateEnd;
  Event<bool> onEnableBaseFXs;

 protected:
  void InitNetwork() override;
  AIBehaviors::StateChangeVerdict ChangeStateHandler(Ref<BaseState> curState, Ref<BaseState> newState) override;
  void OnStateChanged(Ref<BaseState> newState, Ref<BaseState> previousState) override;
  void InitUI() override;
  void UnintUI() override;
  void OnHPChanged(double change) override;
  void OnDamaged(Ref<FightableCharacter> attacker, double value, ChangeStatus status, std::string_view buffName,
                 bool ignoreDeadState, double lastHP) override;
  void OnSPChanged(float changeValue, ChangeStatus status) override;
  void OnFuryValueChanged() override;
  bool TestAdditionalStatusEffectImmnueImpl(std::string_view effectName) override;

 private:
  using UserEvent = CharacterSyncAgent::UserEvent;

  void SetUpFromData(const ScriptTable& options);
  void InitAttributes();
  void InitFloatingCharInfo();
  void UpdateAlive();
  void UpdateRecovery();
  Task<> SlowDownOnDeath();

  void MovePlayer();
  void OnSelfStateChanged(Ref<BaseState> newState, Ref<BaseState> previousState);
  Vector3 FreeMoveDirection();
  void ReplayFreeMove(float speed, bool faceToMoveDir);
  void SendFreeMove(Vector3 lookDir, Vector3 moveDir);

  void SendRelive();
  void SendChangeApperance(const CustomizationConfig& config);
  void SendCastSkill(int slotIndex);
  void OnRemoteRelive(const UserEvent& event);
  void OnRemoteChangeApperance(const UserEvent& event);
  void OnRemoteFreeMoveDirChanged(const UserEvent& event);
  void OnRemoteCastSkill(const UserEvent& event);

  Ref<BaseState> FindPremiseState(Ref<BaseState> curState, Ref<BaseState> newState);
  void AddCareerBuffs();
  void AddPassiveSkillBuffs();
  /// False when the current state has no skill.
  bool AddImmediateFury(const PreAttackContext& context);

  bool FacesAutomatically();
  Ref<FightableCharacter> LookAtTarget(PreAttackContext& context);
  Ref<FightableCharacter> Face(Ref<FightableCharacter> target);
  bool KeepLastLockingTarget(const PreAttackContext& context, Ref<FightableCharacter> previous) const;
  bool TryLockTarget(PreAttackContext& context);
  Vector3 AimDirection() const;
  Ref<FightableCharacter> FindClosestOpponent();
  void ShowLockingTarget();
  void WatchAttacks(bool watch);
  void OnCharacterAttacking(Ref<FightableCharacter> character) { dodge_.Notice(*this, character); }

  void NameHeroClassFXs();
  void PlayHeroClassFXs();
  void CreateMiniMapMark();
  void ListenForClicks();
  void OnInteractiveObjectUpdated();

  Vector3 preLookDir_;  ///< The directions of a free move, as last sent or received.
  Vector3 preMoveDir_;
  SyncedStateInfo lastSyncedStateOnBuilding_;

  PlayerRequestTester furyTester_;
  PlayerRequestTester hitsTester_;
  PlayerRequestTester spTester_;

  bool isAttacking_ = false;
  float cosKeepLockingAngle_ = 0.0f;
  Ref<FightableCharacter> lastLockedAttackingTarget_;
  Ref<FightableCharacter> lockingTarget_;
  HeldFX lockTargetFX_;
  Ref<FightableCharacter> lockTargetFXOwner_;

  bool aiEnabled_ = false;
  bool watchingAttacks_ = false;
  DodgeWatcher dodge_;
  std::unique_ptr<CameraAssist> cameraAssist_;

  std::vector<Ref<CharactorEffect>> charactorEffects_;
  std::vector<HeldFX> heroClassFXs_;  ///< By the index of their records.
  std::vector<Ref<InteractiveObject>> interactiveObjects_;
};

}  // namespace quillmoor
