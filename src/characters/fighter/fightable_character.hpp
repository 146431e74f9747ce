#pragma once

#include <map>

#include "characters/entity/character.hpp"
#include "characters/fighter/fight_context.hpp"
#include "characters/fighter/fighter_attributes.hpp"

namespace quillmoor {

class BattleEnhancementLogic;
class CharacterAttackController;
class CharacterHeadInfo;
class Damage;
class StatusEffectEx;
struct AttackContext;
struct EncryptedCharacterEnhancement;
struct HPChangeArgs;
struct PreAttackContext;
struct SkillDetail;
struct SkillInitiativeData;
enum class HPChangeValueType;

/// The circumstances of a change of HP.
struct HPChangeOptions {
  Ref<FightableCharacter> maker;
  ChangeStatus status = {};
  std::string_view buffName;     ///< The status effect behind it.
  bool ignoreDeadState = false;  ///< A death does not change the state.
  double minHP = 0.0;
  bool force = false;  ///< Passes invincibility and works outside battle; not on the dead, nor after the battle's end.
  bool ignoreInteractive = false;
};

/// The master's outcome of a change, for a replica to take over.
template <class T>
struct SyncedChange {
  T value;
  std::optional<T> change;
};

/// A character that takes part in fights: a hero, a monster or a puppet. Its values change only through the operations
/// here, which check and clamp a change, tell the replicas and the HUD, and raise the battle events. Handlers run
/// inside those operations and may change the character again. Only the master, or a local character, decides on its
/// HP.
class FightableCharacter : public Character {
 public:
  using Enhancement = EncryptedCharacterEnhancement;
  using TimeBonuses = std::vector<EncryptedTimeBonusBuffData>;

  struct CorrectedDamage {
    double damage;
    double totalResistedDamage = 0.0;
    double shieldResistDamage = 0.0;
  };

  struct BuffDamageResult {
    bool applied = false;  ///< The armor has just broken, and the character did not have the effect before.
    bool armorJustBroken = false;
  };

  /// The status effects that a hit's conditional enhancements came from: the first with a floating text, and the first
  /// with a buff tag.
  struct ShownEnhancements {
    std::shared_ptr<StatusEffectShowData> data;
    std::shared_ptr<StatusEffectShowData> tagData;
  };

  FightableCharacter();
  ~FightableCharacter() override;

#define DECLARE_ACCESSORS(Type, name, Setter, initial) \
  virtual Type name() const { return name##_; }        \
  virtual void Setter(Type value) { name##_ = std::move(value); }
  FIGHTER_ATTRIBUTES(DECLARE_ACCESSORS)
#undef DECLARE_ACCESSORS

  /// False outside a battle room.
  bool interactive() const override;
  virtual WeaponType weaponType() const { return WeaponType::None; }
  virtual bool acceptBreakAttack() const { return true; }
  virtual bool acceptBackAttack() const { return true; }
  virtual bool toughnessAffected() const { return false; }
  virtual Ref<FightableCharacter> lockedOpponent() const { return lockedOpponent_; }
  virtual void SetLockedOpponent(Ref<FightableCharacter> opponent) { lockedOpponent_ = opponent; }
  virtual Ref<FightableCharacter> GetLockingTarget() { return lockedOpponent(); }
  /// Whose deeds its own count as: a puppet's owner, else itself.
  virtual Ref<FightableCharacter> GetOwner() { return this; }

  /// Whether it can be targeted and hit.
  virtual bool IsValid() const;
  virtual bool IsBlocked() const;
  virtual bool IsPositionBlocked() const;
  virtual bool IsSelf(Ref<FightableCharacter> other) { return other == this; }
  bool IsInFrontOf(const FightableCharacter& target, float cosAngle) const;
  bool IsInBackOf(const FightableCharacter& target, float cosAngle) const;
  bool IsPropertyUpTo(const FightableCharacter& other) const;
  bool IsPropertyDownTo(const FightableCharacter& other) const;

  // HP, SP, TP and fury. A refused change is silent.

  /// Gives the change that was applied, or on a replica the one that would have been; 0 when refused.
  double ChangeHP(double amount, const HPChangeOptions& options = {}, std::optional<SyncedChange<double>> synced = {});
  /// For incoming damage, which enhancements and the HP corrector may lessen first.
  double ChangeHPDefensively(double amount, const HPChangeOptions& options = {});
  void Kill(bool ignoreDeadState = false);
  /// Passes a hit's damage through the common corrector and then the shield.
  CorrectedDamage CorrectDamage(double damage);
  float GetHpRatio() const { return maxHP() > 0.0 ? static_cast<float>(curHP() / maxHP()) : 0.0f; }
  virtual void ChangeMaxHP(double amount, bool applyToCurHP, bool isSyncing = false, double syncedHP = 0.0) {}

  void ChangeSP(float amount, ChangeStatus status = {}, bool ignoreInteractive = false,
                std::optional<SyncedChange<float>> synced = {});
  void LockSP(bool lock) { isSPLocked = lock; }
  float CalcActualSPCost(const SkillInitiativeData& data) const;
  /// TP and fury are not replicated.
  void ChangeTP(float amount, ChangeStatus status = {}, bool ignoreInteractive = false);

  static int MAX_FURY_VALUE();
  float furyValue() const { return furyValue_; }
  void SetFuryValue(float value);
  void ChangeFuryValue(float amount) { SetFuryValue(furyValue_ + amount); }
  void SetFuryRatio(float ratio);

  // Invincibility is the union of a base mask, one that always applies, any mixed-in ones, and injury protection.

  void OverrideInvincibleStatus(InvincibleStatusMask mask) { invincibleStatusMask = mask; }
  void RestoreInvinbleStatus() { invincibleStatusMask = globalInvicibleStatus; }
  /// Gives the id that cancels it; ids are never used twice.
  int MixinInvincibleStatus(InvincibleStatusMask mask);
  void CancelMixinInvincibleStatus(int mixinID);
  void SetInvincibleStatusMaskAlways(InvincibleStatusMask mask) { invincibleStatusMaskAlways = mask; }
  /// Without injury protection.
  InvincibleStatusMask GetCurrentInvincibleStatusMask() const;
  /// Any of the bits.
  bool ContainsInvincibleStatus(InvincibleStatusMask mask, bool ignoreProtection = false) const;

  void AddStatus(CharacterStatusMask mask) { statusMask |= mask; }
  void RemoveStatus(CharacterStatusMask mask) { statusMask &= ~mask; }
  bool ContainsStatus(CharacterStatusMask mask) const { return HasAny(statusMask | globalStatusMask, mask); }

  // Armor keeps a character from being injured while it lasts. It breaks, and comes back after a time.

  void InitArmor(float armor, float recoveryTime, float damageCoefficient);
  double curArmor() const { return curArmor_; }
  /// Starts or stops the armor effect.
  void SetCurArmor(double armor);
  /// True when this broke the armor.
  bool DeductArmor(double value);
  /// Only on armor that is up. Running out this way is not a break.
  void ChangeArmor(double value);
  void SetSlaveArmor(double armor, float recRemainTime);
  BuffDamageResult MakeBuffDamage(Ref<FightableCharacter> attacker, std::string_view buffName, double buffDamage);
  /// Adds the effect only with the hit that breaks the armor.
  BuffDamageResult AddBuffWithDamage(std::string_view effectName, double buffDamage, Ref<FightableCharacter> maker);
  virtual bool CanApplyArmorBrokenState() { return true; }

  // What a hit can do to it.

  virtual bool IsInjureImmue(AttackType type, bool ignoreProtection);
  virtual bool CanBeFlinched(AttackType attackType, bool ignoreTP, bool ignoreArmor);
  virtual bool CanBeInjured(AttackType attackType, bool ignoreArmor, bool ignoreProtection);
  virtual bool CanBeFloated(AttackType attackType, bool ignoreArmor, bool ignoreProtection);

  void OnInjuryImmuneProtection(bool protect, bool ignoreEffect = false);
  /// These three protect only where the settings, or the room, say so.
  virtual void OnAttackImmuneProtection(bool protect, bool ignoreEffect = false);
  void OnHitMaxTimesProtection(bool protect);
  void OnGroundImmuneProtection(bool protect);
  void SetInjuryProtectionStatusMask(InvincibleStatusMask mask) { injuryProtectionStatusMask = mask; }
  virtual void SetInjuryProtectionEffect(bool protect) {}
  /// After `damagedCount` hits within one window of `damagedTime` seconds, the character escapes.
  void InitProtectInfo(int damagedCount, float damagedTime);
  void ClearProtectionValue();

  /// Both show the immunity text when they answer true.
  bool TestImmune(const StatusEffectEx& buff);
  bool TestAdditionalStatusEffectImmnue(std::string_view effectName);
  /// Counted: each adding needs its removal.
  void AddExtraImmnueBuff(const std::string& buffName) { ++extraImmnueBuffs[buffName]; }
  void RemoveExtraImmnueBuff(std::string_view buffName);

  // Enhancements. The character shares the caller's records, in the order of registration; a replica gets only the sum.

  const Enhancement& enhancement() const { return *enhancement_; }
  /// An extra for the current attack, which ends with the state.
  const Enhancement& attackingEnhancement() const { return *attackingEnhancement_; }
  void RegisterEnhancement(std::string_view key, std::shared_ptr<Enhancement> record);
  void UnregisterEnhancement(std::string_view key);
  void AddAttackingEnhancement(const Enhancement& record);

  void RegisterExtraBuffTimeBonusRef(std::string_view key, std::shared_ptr<TimeBonuses> infos);
  void UnregisterExtraBuffTimeBonusRef(std::string_view key);
  float GetExtraBuffTimeBonus(std::string_view effectName) const;
  virtual float GetBuffTimeBonus(std::string_view effectName) { return 0.0f; }

  /// Enhancements that apply only to the hits which meet their conditions. Replicas keep these too.
  void RegisterBattleEnhancement(std::string_view key, Ref<BattleEnhancementLogic> logic);
  void UnregisterBattleEnhancement(std::string_view key) { battleEnhancementMap_.Remove(key); }
  /// Sets `enh` to the sum of those that apply.
  ShownEnhancements CalcBattleEnhancement(bool isAttacking, const AttackContext& context, FightableCharacter& other,
                                          AttackDetailFlag attackDetailFlag, Enhancement& enh);
  /// Asked before it is known whether the hit is critical, so it leaves the conditions as they were.
  float CalcCritEnhancement(bool isAttacking, const AttackContext& context, FightableCharacter& other,
                            AttackDetailFlag attackDetailFlag);
  virtual float GetAdjustedMoveSpeed(float speed);

  // Called by the hit pipeline and the attack states.

  virtual void OnAttacking(FightableCharacter& defender, const HitReport& hit);
  virtual void OnAttacked(FightableCharacter& attacker, const HitReport& hit);
  virtual void OnPuppetAttacking(const FightContext& context) {}
  virtual void OnResistDamageByInvincible();
  virtual void OnBuffTagTriggered(const StatusEffectShowData& data) {}
  virtual void ClearLastAttackingContext() {}
  /// Adds an effect that comes with a hit, and tells its maker.
  bool AddAttackStatusEffect(std::string_view effectName, int level, float effectTime, Ref<FightableCharacter> maker);
  void OnAddAttackingBuff(const std::string& effectName, StatusEffectType effectType);

  virtual void OnPreAttack(PreAttackContext& context);
  virtual void OnAttack() {}
  virtual void OnPostAttack(std::string_view stateName) {}
  virtual void OnFreeMove(float speed, bool faceToMoveDir) {}
  virtual void OnStartSkillShow(float shadeDuration, float portraitDelay) {}
  virtual void OnStopSkillShow() {}
  virtual void OnStartAssistSkillShow(std::string_view skillName, float portraitDelay) {}
  virtual void OnStopAssistSkillShow() {}
  virtual void OnAssistChainTriggered(int assistChainID) {}
  virtual void OnDeadStateBegin() {}
  virtual void OnDeadStateEnd() {}

  /// An attacker's gains, each granted at most once for a request id.
  virtual void IncreaseFuryValue(int furyIncReqID, float furyIncValue) {}
  virtual void IncreaseSPValue(int spIncReqID, float spValue) {}
  virtual void IncreaseHitsValue(int hitsIncRqID, float hitsIncValue) {}
  virtual void IncreaseHitsValueSimple(float hitsValue, bool isBonus) {}
  virtual void RecoverDodge(float recoverTimes) {}
  virtual void ResetAssistSkills() {}

  // What a subclass knows from its tables.

  virtual int GetBuffLevel() { return 1; }
  virtual int GetBuffLevelByStateName(std::string_view stateName) { return 1; }
  virtual std::string GetPremiseStateName(std::string_view stateName) { return {}; }
  virtual bool GenerateStatusEffectByStateName(std::string_view stateName, int prevFrame, int curFrame,
                                               Ref<FightableCharacter> owner) {
    return false;
  }
  virtual void RemoveStatusEffectByStateName(std::string_view stateName, int curFrame, Ref<FightableCharacter> owner) {}
  /// Refills the caller's record, so that an attack allocates nothing.
  virtual bool TryGetSkillDetailByStateName(std::string_view stateName, int attackIndex, SkillDetail& detail) {
    return false;
  }
  virtual float GetDamageOnRace(Race otherRace) { return 0.0f; }
  virtual float GetDamageByRace(Race otherRace) { return 0.0f; }
  virtual float CalcDamageBonusByBuffsOnAttacking(FightableCharacter& defender) { return 0.0f; }
  virtual float CalcDamageBonusByBuffsOnAttacked(FightableCharacter& attacker) { return 0.0f; }
  /// Null for none.
  virtual PlayerAudioInfo* GetPlayerAudioInfos() { return nullptr; }
  virtual std::span<const AudioInfo> GetExtraAudioInfos() { return {}; }

  // States.

  virtual Ref<BaseState> GetIdleState();
  /// `force` works on a replica too.
  void ChangeToIdleState(bool force = false);
  /// A locked fighter is kept idle, except in the states that the settings allow.
  void LockCharacterAI(bool lock) override;
  bool NeedToBeIdleOnJustLock() const;
  /// Hit reactions count themselves, until the character lands or does something else.
  void OnHitEffect() { ++comboHitEffectCount; }
  void ClearComboHitEffect() { comboHitEffectCount = 0; }

  /// Hit-stop: freezes the animation for this many physics steps, in place of any that are left.
  void PuaseFrame(int frames);
  /// Whether hitting this character stops the attacker too.
  bool IsPuaseFrameEnabled() const { return curArmor_ > 0.0; }
  void OnGamePaused(bool paused);

  /// Its living projectiles, which go with it.
  void AddProjectile(Ref<SceneObject> projectile) { projectileList_.push_back(projectile); }
  void RemoveProjectile(Ref<SceneObject> projectile);
  void ClearProjectiles();
  const std::vector<Ref<SceneObject>>& projectileList() const { return projectileList_; }

  void RegisterCharacterListener(Ref<ICharactertListener> listener);
  void UnregisterCharacterListener(Ref<ICharactertListener> listener) { std::erase(characterListeners_, listener); }

  // Replication.

  /// The snapshot of HP, armor and position that brings a replica, or a player who has rejoined, up to date.
  void GetNetworkAttributes(JsonObject& data) const;
  void SetNetworkAttributes(const JsonObject& data);
  void ForceSyncNetAttributes() { SyncNetAttributesToSlave(*this); }
  void SyncNetAttributesToSlave(const FightableCharacter& character);
  void SyncArmorToSlave();
  void SyncMaxHPChangeToSlave(int playerID, double newMaxHP);
  void SyncFlinchOnHit(Vector3 lookTo, Vector3 moveTo, float moveTime);

  // Presentation.

  void BroadcasHPFloatingText(const HPChangeArgs& args);
  void BroadcastBuffFloatingText(const HPChangeArgs& args);
  /// Shows the text here and on the replicas; a replica itself waits for it to arrive.
  void BroadcasAndSyncHPFloatingText(const HPChangeArgs& args);
  void EnableRender(bool enabled) override;
  void SetLayer(int layer) override;
  void SetMatGlowColor(Color color);
  virtual void EnableBaseFXs(bool enabled) {}
  virtual bool IsStateFxsEnabled() { return true; }
  virtual bool IsCharacterInfoEnabled() { return true; }
  /// Takes the head plate of that object, and keeps it current from then on.
  virtual void SetHeadInfo(Ref<Transform> headInfoTR, bool ignoreLvFmt);
  virtual void SetHeadIcon(std::string_view icon);
  void PlayHeadFXOfBuff(std::string_view buffName);
  void StopHeadFXOfBuff(std::string_view buffName);
  void CollectPreloadFXInfos(std::set<std::string>& preloadFXInfos) override;

  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Tick() override;
  void PhysicsTick() override;
  void Destroyed() override;
  void OnSpawned() override;
  void OnDespawned() override;

  /// Standing masks, which designers and scripts set.
  InvincibleStatusMask globalInvicibleStatus = {};
  CharacterStatusMask globalStatusMask = {};

  InvincibleStatusMask invincibleStatusMask = {};  ///< Back at the standing one after each spawn.
  InvincibleStatusMask invincibleStatusMaskAlways = {};
  InvincibleStatusMask injuryProtectionStatusMask = {};
  CharacterStatusMask statusMask = {};

  bool isDead = false;  ///< The HP change sets it. Reviving clears it first, since the dead refuse every change.
  bool isSPLocked = false;
  CharacterProperty property = CharacterProperty::None;
  Race race = Race::None;
  int comboCount = 0;
  int comboHitEffectCount = 0;
  int strategyLevel = 0;
  float flinchFactor = 1.0f;
  float floatFactor = 1.0f;

  double maxArmor = 0.0;
  float armorRecoveryTime = 0.0f;  ///< Seconds.
  float armorRecRemainTime = 0.0f;
  float armorDamageCoefficient = 0.0f;  ///< On the armor damage that it deals.
  std::map<std::string, int, std::less<>> extraImmnueBuffs;

  /// Found on creation; either may be absent.
  Ref<Damage> damageCom;
  Ref<CharacterAttackController> attackController;
  Ref<CharacterHeadInfo> headInfo;
  std::string headIcon;
  bool isFloatingCharInfoEnabled = false;

  FightContext lastAttackingContext;
  FightContext lastAttackedContext;

  /// Each handler may lower the damage, and name the status effect that did.
  Event<double&, std::string_view&> commonDamageCorrector, shieldDamageCorrector;
  /// Gets the negative amount of a defensive HP change.
  Event<double&> hpDamageCorrector;
  /// Gets whether a hit resets the combo.
  Event<bool&> comboCorrector;

  // The battle events. Handlers stay across despawn and spawn; each listener removes its own.

  /// With the change. Raised once the HP is written, before `isDead`; on a replica only for a change of its own making.
  Event<ChangeStatus, double> onHPChanged;
  Event<ChangeStatus> onSPChanged, onTPChanged, onFuryChanged;
  /// The new state's name, the weapon, the kind of state, and the previous state's name.
  Event<const std::string&, WeaponType, StateFlag, const std::string&> onNewState;
  Event<const FightContext&> onAttacking, onAssistAttacking;
  /// In this order: for every hit, when HP was lost, and when the hit was parried.
  Event<const FightContext&> onAttacked, onDamaged, onParried;
  /// With the skill's slot.
  Event<int> onCastSkill;
  /// Its hit has put this effect on someone.
  Event<const FightContext&, const std::string&, StatusEffectType> onAttackingBuff;
  /// On the carrier, with the maker; and on the maker, with the carrier.
  Event<Ref<FightableCharacter>, const std::string&, StatusEffectType> onBuffAdded, onBuffAdding;
  Event<const std::string&, StatusEffectType> onBuffRemoved;
  Event<> onSwitchActivate, onSwitchDeactivate;
  /// The attacker, if any, and the character.
  Event<Ref<FightableCharacter>, Ref<FightableCharacter>> onDead;
  Event<Ref<FightableCharacter>> onDespawned;
  Event<> onRequestPuppetsGenerated, onRequestGuardianPetsGenerated;
  Event<> onArmoreBroken;

 protected:
  void InitNetwork() override;
  AIBehaviors::StateChangeVerdict ChangeStateHandler(Ref<BaseState> curState, Ref<BaseState> newState) override;
  void OnStateChanged(Ref<BaseState> newState, Ref<BaseState> previousState) override;
  void UpdatePlannerShadow() override;
  void InitUI() override;
  void UnintUI() override;
  void OnBuffAdding(Ref<SceneObject> maker, const std::string& buffName, StatusEffectType type,
                    std::string_view triggerBuffName) override;
  void OnBuffAdded(Ref<SceneObject> maker, const std::string& buffName, StatusEffectType type,
                   std::string_view triggerBuffName, bool showFloatingText) override;
  void OnBuffRemoved(const std::string& buffName, StatusEffectType type) override;

  virtual void OnHPPreChanged(ChangeStatus status, double change) { onHPChanged(status, change); }
  virtual void OnHPChanged(double change);
  /// `value` is the negative amount that was asked for, which may be more than was left.
  virtual void OnDamaged(Ref<FightableCharacter> attacker, double value, ChangeStatus status, std::string_view buffName,
                         bool ignoreDeadState, double lastHP);
  virtual void OnTreated(double value, ChangeStatus status, std::string_view buffName);
  virtual void OnSPChanged(float changeValue, ChangeStatus status);
  virtual void OnTPChanged(float changeValue, ChangeStatus status);
  virtual void OnFuryValueChanged() { onFuryChanged({}); }
  virtual bool OnTestImmune(const StatusEffectEx& buff);
  virtual bool TestAdditionalStatusEffectImmnueImpl(std::string_view effectName) { return false; }

  /// A peer's vector argument; zero when it is missing, of another kind or not finite.
  static Vector3 VectorArgument(const JsonObject& args, std::string_view key);
  void PlayArmorFX();
  /// Refills `lastAttackingContext`.
  const FightContext& FillAttackingContext(FightableCharacter& defender, const HitReport& hit);

 private:
  using UserEvent = CharacterSyncAgent::UserEvent;

  bool RefusesHPChange(double amount, const HPChangeOptions& options) const;
  void Die(Ref<FightableCharacter> attacker, bool ignoreDeadState);
  void ShowResourceText(float change, ChangeStatus status, ChangeStatus common, HPChangeValueType type);
  void ShowImmunity();
  Task<> FlashDamage();
  void BroadcastCharInfoEnabled(bool enabled);

  void UpdateArmorRecovery();
  void AnnounceArmorRecovery();
  void CountHit();
  void UpdateHitWindow();

  void RecomputeEnhancement();
  void CreateAssistCollider();
  void ResetMasks();

  void SyncHPChangeToSlave(double amount, double change, const HPChangeOptions& options);
  void SyncSPChangeToSlave(float amount, float change, ChangeStatus status);
  void SyncEnhancementToSlave();
  void OnRemoteChangeHP(const UserEvent& event);
  void OnRemoteChangeMaxHP(const UserEvent& event);
  void OnRemoteChangeSP(const UserEvent& event);
  void OnRemoteChangeArmor(const UserEvent& event);
  void OnRemoteFloatingText(const UserEvent& event);
  void OnRemoteNetAttributes(const UserEvent& event);
  void OnRemoteFlinch(const UserEvent& event);
  void OnRemoteEnhancement(const UserEvent& event);

#define DECLARE_FIELD(Type, name, Setter, initial) Type name##_{initial};
  FIGHTER_ATTRIBUTES(DECLARE_FIELD)
#undef DECLARE_FIELD

  float furyValue_ = 0.0f;
  Ref<FightableCharacter> lockedOpponent_;
  std::vector<std::pair<int, InvincibleStatusMask>> invincibleStatusMixin_;
  int curInvincibleStatusMixinID_ = 0;

  double curArmor_ = 0.0;
  Ref<SceneObject> armorFX_;
  int currDamagedCount_ = 0;
  int maxDamagedCount_ = 0;
  float currDamagedTime_ = 0.0f;
  float maxDamagedTime_ = 0.0f;

  std::unique_ptr<Enhancement> enhancement_;
  std::unique_ptr<Enhancement> attackingEnhancement_;
  KeyedList<std::shared_ptr<Enhancement>> enhancementMap_;
  KeyedList<Ref<BattleEnhancementLogic>> battleEnhancementMap_;
  KeyedList<std::shared_ptr<TimeBonuses>> timeBonusBuffs_;

  int remainPauseFrames_ = 0;
  Ref<SceneObject> assistColliderObject_;
  std::vector<Ref<SceneObject>> projectileList_;
  std::vector<Ref<ICharactertListener>> characterListeners_;
};

}  // namespace quillmoor
