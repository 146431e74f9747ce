// A hero's creation, slots, frame, attributes and death.
#include "characters/player/player.hpp"

#include <limits>

#include "characters/appearance/character_customization.hpp"
#include "characters/player/camera_assist.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/settings/game_layer.hpp"
#include "foundation/util/data_access.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/math_helper.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/vocabulary/hero_slot.hpp"
#include "framework/lua_manager.hpp"
#include "render/effects/charactor_effect.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/cooldown_status.hpp"
#include "ui/hud/character_head_info.hpp"

namespace quillmoor {
namespace {

// Without a current room the answer is no.
bool AreAllHeroesDead(int playerID) { return BaseRoom::current && BaseRoom::current->AreAllPlayersDead(playerID); }

}  // namespace

ENGINE_TYPE(Player, FightableCharacter) {
  type.Field("dodgeDetectionRange", &Player::dodgeDetectionRange)
      .Field("statusEffectOnRelive", &Player::statusEffectOnRelive)
      .Field("playerAudioInfo", &Player::playerAudioInfo)
      .Field("fxOnRide", &Player::fxOnRide)
      .Field("heroClassFXDatas", &Player::heroClassFXDatas);
}

void Player::InitOptions::From(const ScriptTable& lt) {
  forceEnableCharInfo = CommonExtern::GetBoolean(lt, "forceEnableCharInfo");
}

Player::Player() : cooldown(std::make_unique<CooldownStatus>()), cameraAssist_(std::make_unique<CameraAssist>(*this)) {
  // Holds until SetUpFromData brings the faction from the player data.
  FightableCharacter::SetFaction(Faction::PlayerA);
}

Player::~Player() = default;

bool Player::isSelf() const { return RoomStatic::IsSelfPlayer(const_cast<Player*>(this)); }

// Compares player ids rather than objects, so all heroes of one player count as the same.
bool Player::IsSelf(Ref<FightableCharacter> other) {
  const auto hero = Cast<Player>(other);
  return hero && hero->playerID() == playerID();
}

bool Player::isBuilding() const {
  return FightableCharacter::isBuilding() || (customization && customization->isBuilding());
}

WeaponType Player::weaponType() const {
  return customization ? customization->GetWeaponType() : FightableCharacter::weaponType();
}

void Player::Created() {
  FightableCharacter::Created();
  cosKeepLockingAngle_ = MathHelper::CosDegree(GameGlobalSettings::Instance->attackLockingOptions.keepLockingAngle);
  customization = GetComponent<CharacterCustomization>();
  charactorEffects_ = GetComponentsInChildren<CharactorEffect>();
  // The range is copied here, so a later change to `dodgeDetectionRange` does not reach the
  // watcher.
  dodge_.SetRange(dodgeDetectionRange);
}

void Player::FirstTick() {
  // A hero that nobody has set up by its first frame gets default data, before the base class
  // first ticks.
  if (!playerData.isValid()) Initialize();
  FightableCharacter::FirstTick();
  if (IsValidPlayer()) CreateMiniMapMark();
  if (isSelf()) Messenger::Broadcast(MessengerEvents::ON_ENTER_SCENE);
  ListenForClicks();
}

void Player::OnDespawned() {
  FightableCharacter::OnDespawned();
  if (IsValidPlayer()) RoomStatic::RemoveCharacter(this);
}

void Player::Destroyed() {
  WatchAttacks(false);
  if (customization) customization->DestroyPet();
  UninitNetwork();
  FightableCharacter::Destroyed();
}

void Player::Initialize(const ScriptTable& lt, const ScriptTable& options) {
  playerData.From(lt);
  SetUpFromData(options);
}

// The id and the name go into both the script table and the C++ fields, so that the two agree.
// Without a running Lua the fields alone are filled, and the hero is still set up.
void Player::Initialize() {
  const auto lua = LuaManager::Find();
  if (lua && lua->IsStarted()) playerData.SetLuaData(lua->NewTable());
  if (playerData.isValid()) {
    playerData.luaData.Set("playerID", 0);
    playerData.luaData.Set("name", GetName());
  }
  playerData.playerID = 0;
  playerData.name = GetName();
  SetUpFromData({});
}

// The order matters: the faction and the attributes must be in place before the hero is announced,
// gets its buffs and reports itself initialized. The slot decides only at the end whether it stays
// active, so a waiting hero is fully built before it is hidden.
void Player::SetUpFromData(const ScriptTable& options) {
  // Only an active hero takes status effects, and the initial buffs come before the slot is looked
  // at.
  isActivated = true;
  SetFaction(playerData.faction);
  fxScale = playerData.fxScale;
  property = static_cast<CharacterProperty>(playerData.property);
  ResetNetworkID();
  // An empty table keeps the options of an earlier setup.
  if (options) initOptions.From(options);

  if (IsValidPlayer()) {
    RoomStatic::AddCharacter(this);
    cooldown->Init(*this);
  }
  if (isSelf()) {
    cameraAssist_->ForgetAction();
    SetShadowAvailable(false);
    CommonExtern::SetLayerIncludeChildren(GetObject(), GameLayer::ID::SelfPlayer());
  }

  InitAttributes();
  // A monster gets its AI whatever `aiEnabled` says.
  EnableAI(playerData.aiEnabled || playerData.isMonster);
  if (const auto collider = GetComponent<Collider>()) collider->SetEnabled(true);
  if (isSelf()) {
    Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_SP_CHANGED, Ref(this));
    Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_FURY_CHANGED, Ref(this));
  }

  InitFloatingCharInfo();
  if (RoomStatic::IsInBattleRoom()) SetupCoolDownData();
  GenerateInitialBuffs();
  OnCharacterInitialized();
  NameHeroClassFXs();
  heroSlotIndex() == HeroSlot::Battle ? Activate() : Deactivate();
}

void Player::InitAttributes() {
  const GameGlobalSettings& settings = *GameGlobalSettings::Instance;
  SetOriginMaxHP(playerData.maxHP);
  SetMaxHP(playerData.maxHP);
  // No stored HP means full HP: with a maximum of 800, a stored 300 stays 300, and 0 becomes 800.
  // The maximum is set before the current value.
  SetCurHP(playerData.curHP > 0.0 ? playerData.curHP : maxHP());
  SetCurSP(maxSP() * settings.playerOptions.bornSpRatio);
  SetFuryValue(0.0f);
  strategyLevel = isSelf() ? settings.playerAIOptions.selfPlayerStrategyLevel : playerData.strategyLevel;
  InitArmor(playerData.armor, playerData.armorRecoveryTime, playerData.armorDamageCoefficient);
  InitProtectInfo(settings.playerOptions.protectInfo.damagedCount, settings.playerOptions.protectInfo.damagedTime);
}

// The self player and heroes with the plate disabled go without one, unless the options force it.
void Player::InitFloatingCharInfo() {
  const bool wantsPlate = !isSelf() && !playerData.charInfoDisabled && (IsValidPlayer() || playerData.isNPC);
  isFloatingCharInfoEnabled = initOptions.forceEnableCharInfo || wantsPlate;
  if (isFloatingCharInfoEnabled) InitUI();
}

void Player::Activate() {
  isActivated = true;
  EnableRender(true);
  EnableCollider(true);
  // Keeps to a lock that the room has put on all characters; simply unlocking here would free this
  // hero alone.
  LockCharacterAISimple(RoomStatic::IsLockingCharactersAI());
  PlayHeroClassFXs();
  fsm->SetActive(true);
}

// Mirrors Activate step by step, so whatever is added to one belongs in the other. The hero still
// exists, and a living one that is not locked goes on recovering in UpdateAlive.
void Player::Deactivate() {
  isActivated = false;
  EnableRender(false);
  EnableCollider(false);
  LockCharacterAISimple(true);
  StopHeroClassFXs();
  fsm->SetActive(false);
}

// Only the self player and robots can switch; for any other hero, or without a room, this is
// false.
bool Player::TrySwitchToNextHero() {
  const Ref<BaseRoom> room = BaseRoom::current;
  if (!room) return false;
  if (isSelf()) return room->TrySwitchToNextSelfPlayer();
  return IsRobot() && room->TrySwitchToNextRobotPlayer(playerID());
}

void Player::Tick() {
  FightableCharacter::Tick();
  if (isActivated && isSelf()) {
    const auto [xp, levelUpXP] = std::pair<float, float>(playerData.xp, playerData.levelUpXP);
    // 30 of 120 XP fills the bar to 0.25. Where no XP is needed for a level, the bar stays empty
    // instead of dividing by zero.
    if (headInfo) headInfo->SetExp(levelUpXP > 0.0f ? xp / levelUpXP : 0.0f);
    cameraAssist_->Update();
  }
  // A lock stops recovery, cooldowns and movement, but not the XP bar or the camera above.
  if (locked()) return;
  if (!isDead) UpdateAlive();

  // A target that has been destroyed still has to be let go of, and a dead hero forgets whom it fought.
  const bool lostLock = lockingTarget_.Id() != 0 && (!lockingTarget_ || !lockingTarget_->IsValid());
  if (isActivated && (isDead || lostLock)) ClearLastAttackingContext();
}

void Player::UpdateAlive() {
  // Heroes waiting in other slots also cool down and recover here; only the dodge reflexes and the
  // movement need an active hero.
  if (IsValidPlayer()) {
    cooldown->Update();
    UpdateRecovery();
    if (isActivated) dodge_.Update();
  }
  if (!isActivated) return;
  if (isSelf() && GetCurrentStateName() == GameConsts::StateNames::Dodge)
    cameraAssist_->AssistRotateOnRunWithOppo(true);
  MovePlayer();
}

void Player::UpdateRecovery() {
  // A slave does not recover on its own, as its values come from the master and would otherwise be
  // counted twice.
  if (syncAgent.isSlave()) return;
  ChangeSP(playerData.spRecovery * Time::Delta());
  ChangeTP(playerData.tpRecovery * Time::Delta());
}

void Player::ChangeMaxHP(double amount, bool applyToCurHP, bool isSyncing, double syncedHP) {
  if (!interactive() || isDead || amount == 0.0 || RoomStatic::status().isBattleEnded) return;
  // `syncedHP` is the new maximum, not an amount. Returning here also keeps a received change from
  // being sent on again.
  if (isSyncing) return SetMaxHP(syncedHP);

  const double lastMaxHP = maxHP();
  SetMaxHP(Math::Clamp(lastMaxHP + amount, 1.0, std::numeric_limits<double>::max()));
  // Takes the difference after clamping. With 900 of 1000 HP and an amount of -200, the maximum
  // becomes 800; applied to the current HP this takes 200 and leaves 700, otherwise it takes only
  // the excess of 100 and leaves 800. An amount of +200 that is not applied leaves the 900 alone.
  const double change = applyToCurHP ? maxHP() - lastMaxHP : std::min(maxHP() - curHP(), 0.0);
  ChangeHP(change, {.maker = this, .status = change > 0.0 ? ChangeStatus{} : ChangeStatus::KillSilently});
  if (syncAgent.isMaster()) SyncMaxHPChangeToSlave(playerID(), maxHP());
}

void Player::OnLevelUp() {
  // Heals by the whole maximum, which is enough from any current HP.
  ChangeHP(maxHP());
  ChangeSP(maxSP(), ChangeStatus::RecSPCommon);
  if (headInfo) headInfo->SetLevel(level());
}

void Player::OnSPBallPicked() {
  // With 100 max SP and a ratio of 0.2, a ball gives 20.
  if (!isDead) ChangeSP(maxSP() * spBallRatio(), ChangeStatus::RecSPCommon);
}

void Player::OnEffectItemPicked(std::string_view effectName) {
  if (!isDead) AddStatusEffect(effectName, GetObject());
}

void Player::OnHPChanged(double change) {
  FightableCharacter::OnHPChanged(change);
  // The base class has run by now, so a blow that killed the hero is seen here. A dead hero stops
  // moving and loses its effects, while the general event below goes out in both cases.
  if (isDead) {
    movable = false;
    RemoveAllStatusEffects();
  } else if (isSelf()) {
    const float ratio = GetHpRatio();
    Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_HP_CHANGED, ratio);
    CommonExtern::SafeCall(selfHPRatioDelegate, ratio);
  }
  Messenger::Broadcast(MessengerEvents::ON_PLAYER_HP_CHANGED, playerID(), curHP(), change);
}

void Player::OnDamaged(Ref<FightableCharacter> attacker, double value, ChangeStatus status, std::string_view buffName,
                       bool ignoreDeadState, double lastHP) {
  FightableCharacter::OnDamaged(attacker, value, status, buffName, ignoreDeadState, lastHP);
  if (isSelf()) Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_DAMAGED);
}

void Player::OnSPChanged(float changeValue, ChangeStatus status) {
  FightableCharacter::OnSPChanged(changeValue, status);
  if (isSelf()) Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_SP_CHANGED, Ref(this));
}

void Player::OnFuryValueChanged() {
  FightableCharacter::OnFuryValueChanged();
  if (isSelf()) Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_FURY_CHANGED, Ref(this));
}

void Player::RelivePlayer(bool force) {
  isDead = false;
  // A forced revival also passes the full HP as a synced value.
  ChangeHP(maxHP(), {.force = true}, force ? std::optional(SyncedChange<double>{maxHP()}) : std::nullopt);
  ChangeSP(maxSP());
  ChangeTP(maxTP());
  if (syncAgent.isMaster()) SendRelive();

  {
    // Only an active hero takes status effects, but a waiting one needs its buffs back too.
    const ScopeExit restore([this, wasActivated = std::exchange(isActivated, true)] { isActivated = wasActivated; });
    RegenerateInitialBuffs();
  }

  // The block above has to end first: if its restore ran after Activate, it would set a hero that
  // was inactive back to inactive.
  if (heroSlotIndex() == HeroSlot::Battle) {
    // The slow motion of SlowDownOnDeath may still be running.
    if (isSelf()) Time::SetScale(1.0f);
    Activate();
    // Falls back to idle if the hero cannot enter its relive state, so that it does not stay in
    // the dead one.
    if (!ChangeStateByName(GameConsts::StateNames::Relive, true)) ChangeToIdleState();
    if (!statusEffectOnRelive.empty()) AddStatusEffect(statusEffectOnRelive, GetObject());
    Messenger::Broadcast(MessengerEvents::ON_PLAYER_RELIVE, playerID());
  }
  Log::Info("Player: {0} relived, hero slot: {1}", GetName(), heroSlotIndex());
}

void Player::OnDeadStateBegin() {
  FightableCharacter::OnDeadStateBegin();
  // Time slows only for the last death: while another hero of the self player lives, the fight
  // goes on at full speed.
  if (isSelf() && AreAllHeroesDead(playerID())) StartTask(SlowDownOnDeath());
}

Task<> Player::SlowDownOnDeath() {
  // The task ends with the hero's object, which must not leave the game slow. A pause that came meanwhile stays.
  const ScopeExit onCutShort([] {
    if (Time::Scale() == TIME_SCALE_ON_DEAD) Time::SetScale(1.0f);
  });
  Time::SetScale(TIME_SCALE_ON_DEAD);
  co_await Seconds(TIME_SCALE_DURATION_ON_DEAD);
  Time::SetScale(1.0f);
}

void Player::OnDeadStateEnd() {
  FightableCharacter::OnDeadStateEnd();
  // MonsterPlayer listens to this event to give its object back.
  onDeadStateEnd();
  // Only the battle hero of a player with no hero left gets past this line. With three heroes, the
  // first two deaths just hide the body; the third restores the speed and announces the player's
  // death.
  if (heroSlotIndex() != HeroSlot::Battle || !AreAllHeroesDead(playerID())) return Deactivate();
  if (isSelf()) Time::SetScale(1.0f);
  Messenger::Broadcast(MessengerEvents::ON_PLAYER_DEAD, Ref(this));
}

}  // namespace quillmoor
