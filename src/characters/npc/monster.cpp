/*
 * Takes a monster through its lives: a spawn record or local data leads to its stats, fury and
 * server attributes change them, and death sets off the reward, the report and the release. Init
 * and InitLocally both end up in SetupMonsterData, which writes the stats outright. OnDamaged
 * deals with the moment of death and OnDeadStateEnd with the release, while OnDespawned clears
 * what the next life must not inherit. Spawner, spawn record, base effects and the reward flag are
 * kept in life_.
 */
#include "characters/npc/monster.hpp"

#include "characters/fighter/skill_hits.hpp"
#include "characters/npc/pooled_release.hpp"
#include "characters/player/player.hpp"
#include "content/tables/monster_data_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/skinned_mesh_renderer.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/data_access.hpp"
#include "foundation/util/text_util.hpp"
#include "foundation/vocabulary/combat/targeting.hpp"
#include "render/effects/dissolve.hpp"
#include "render/shadows/shadow.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/monster_spawn_info.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "ui/hud/character_head_info.hpp"

namespace quillmoor {

ENGINE_RECORD(Monster::FuryInfo) {
  type.Field("timeFactor", &Monster::FuryInfo::timeFactor)
      .Field("attackFactor", &Monster::FuryInfo::attackFactor)
      .Field("moveSpeedFactor", &Monster::FuryInfo::moveSpeedFactor);
}

ENGINE_TYPE(Monster, FightableCharacter) {
  type.Field("furyInfo", &Monster::furyInfo)
      .Field("bodyMesh", &Monster::bodyMesh)
      .Field("destroyOnDead", &Monster::destroyOnDead)
      .Field("showHeadInfoStates", &Monster::showHeadInfoStates)
      .Field("monsterIcon", &Monster::monsterIcon)
      .Field("baseAttackIdleTimeFactor", &Monster::baseAttackIdleTimeFactor)
      .Field("isMachine", &Monster::isMachine);
}

// Just a default: Init replaces it with the faction of the spawn record, while InitLocally leaves
// the faction alone.
Monster::Monster() { FightableCharacter::SetFaction(Faction::Monster); }

void Monster::Created() {
  FightableCharacter::Created();
  isFloatingCharInfoEnabled = true;
  if (!bodyMesh) bodyMesh = GetComponentInChildren<SkinnedMeshRenderer>();
  // Gathered here and kept for later lives, so SetInjuryProtectionEffect needs no search but has
  // to skip entries that have gone null.
  dissolves_ = GetComponentsInChildren<Dissolve>();
}

void Monster::OnSpawned() {
  FightableCharacter::OnSpawned();
  RoomStatic::AddCharacter(this);
  ListenForLockOrder(true);
}

void Monster::OnDespawned() {
  // First, or resetting the materials would meet the fury material's extra slot.
  EnableFuryMode(false);
  FightableCharacter::OnDespawned();
  ListenForLockOrder(false);
  RoomStatic::RemoveCharacter(this);
  if (headInfo) headInfo->GetObject().SetActive(false);
  life_.ForgetBaseFXs();
}

void Monster::Destroyed() {
  ListenForLockOrder(false);
  FightableCharacter::Destroyed();
}

void Monster::ListenForLockOrder(bool listen) {
  // The exchange stores the new wish and returns the old one, so a repeated call does nothing.
  // This keeps the listener from being added twice and lets Destroyed call it after OnDespawned
  // has already done so.
  if (std::exchange(listening_, listen) == listen) return;
  if (listen)
    return Messenger::AddListener(MessengerEvents::LOCK_PLAYER_AS_OPPONENT, this, &Monster::LockPlayerAsOpponent);
  Messenger::RemoveListener(MessengerEvents::LOCK_PLAYER_AS_OPPONENT, this, &Monster::LockPlayerAsOpponent);
}

void Monster::LockPlayerAsOpponent() { SetLockedOpponent(RoomStatic::GetSelfPlayer()); }

void Monster::Init(Ref<MonsterSpawner> spawner, std::shared_ptr<MonsterSpawnInfo> info,
                   std::optional<MonsterBonusInfo> bonusInfo) {
  if (!spawner) return;
  life_.Begin(spawner, info);
  // Has to happen before SetupMonsterData plays the new effects; later it would drop them from the
  // list, and ShowBaseFXs could no longer reach them.
  life_.ForgetBaseFXs();
  monsterID = info->monsterID;
  SetNetworkID(info->networkID);
  groupID = info->groupID;
  groupIndex = info->groupIndex;
  SetLevel(info->level);
  strategyLevel = info->strategyLevel;
  SetFaction(info->faction);
  attackIdleTimeFactor = baseAttackIdleTimeFactor;

  // The lookup depends on the level, so SetLevel has to come first. When no row is found the stats
  // are not written, but the passive effects and the final initialization call below still run.
  monsterData = MonsterDataManager::GetMonsterData(monsterID, level());
  if (monsterData) {
    SetupMonsterData(*monsterData, bonusInfo, nullptr);
    Messenger::Broadcast(MessengerEvents::ON_MONSTER_INIT, monsterID, GetName(), Ref(this));
  } else {
    Log::Error("Cannot find config for monster [{0}] - level [{1}]", monsterID, level());
  }

  // Applied after the stats, since SetupMonsterData sets attack, defence and HP without regard to
  // earlier values.
  for (const std::string& passiveBuff : info->effects) {
    if (statusController && !passiveBuff.empty()) AddBuff(passiveBuff, 1, BuffType::None, GetObject());
  }
  // ShowHeadInfo does nothing without a head plate, so the broadcast goes first and gives
  // listeners the chance to supply one. OnStateChanged opens the plate once a listed state is
  // entered.
  if (!showHeadInfoStates.empty()) {
    Messenger::Broadcast(MessengerEvents::ON_SET_MONSTER_HEAD_INFO, Ref(&GetObject()));
    ShowHeadInfo(false);
  }
  OnCharacterInitialized();
}

void Monster::InitLocally(std::shared_ptr<MonsterData> data, int monsterLevel, int strategy) {
  // Checked before the ID is read; the pointer is moved into monsterData only after its last use
  // here.
  if (!data) ThrowNullReference();
  monsterID = data->monsterID;
  SetLevel(monsterLevel);
  strategyLevel = strategy;
  monsterData = std::move(data);
  SetupMonsterData(*monsterData, std::nullopt, nullptr);
}

void Monster::SetupMonsterData(const MonsterData& data, std::optional<MonsterBonusInfo> bonusInfo,
                               Ref<IMonster> source) {
  // The shadow's object serves as the place for grounded effects. Without a shadow they go on the
  // body.
  life_.PlayBaseFXs(data, GetObject(), shadow ? &shadow->GetObject() : nullptr);
  race = data.race;
  monsterName = data.name;
  monsterHeadIcon = data.icon;
  SetAttack(data.basicAttack);
  SetDefence(data.basicDefence);
  SetCrit(data.basicCrit);
  SetCritResist(data.basicCritResist);
  flinchFactor = GameGlobalSettings::Instance->GetWeightFlinchFactor(data.weight);
  floatFactor = GameGlobalSettings::Instance->GetWeightFloatFactor(data.weight);
  fxScale = data.fxScale;
  fxClass = data.fxClass;
  property = static_cast<CharacterProperty>(data.property);

  // A split-off monster starts from what its source has left, and that becomes its maximum too: a
  // source at 400 of 1000 HP gives 400 of 400 before bonuses.
  double hp = source ? source->GetCharacter()->curHP() : data.basicHP;
  if (source) AddStatus(CharacterStatusMask::HasSplitted);
  float armor = data.basicArmor;
  if (bonusInfo) {
    hp *= 1.0f + bonusInfo->hpBonus;
    // attack() is the overridden getter, so on a furious monster the fury factor would be stored
    // as part of the base value. Fury has to be off at this point; death and despawning both end
    // it.
    SetAttack(attack() * (1.0f + bonusInfo->attBonus));
    SetDefence(defence() * (1.0f + bonusInfo->defBonus));
    armor *= 1.0f + bonusInfo->armorBonus;
  }
  SetOriginMaxHP(hp);
  SetMaxHP(hp);
  // The birth bonus changes the current HP alone. A base of 1000 with hpBonus 0.5 and bornHPBonus
  // -0.2 gives a maximum of 1500 and a start at 1200.
  SetCurHP(bonusInfo ? hp * (1.0f + bonusInfo->bornHPBonus) : hp);
  SetCurSP(maxSP());
  SetCurTP(maxTP());
  InitArmor(armor, data.armorRecoveryTime, 1.0f);
}

void Monster::UpdateAttributes(const ScriptTable& attributes) {
  using namespace CommonExtern;
  // These values replace the earlier ones, bonuses included. The maxima are written first because
  // the current HP and armor are then filled from them.
  SetOriginMaxHP(GetInt(attributes, "maxHP"));
  SetMaxHP(originMaxHP());
  SetAttack(static_cast<float>(GetInt(attributes, "attack")));
  SetDefence(static_cast<float>(GetInt(attributes, "defence")));
  maxArmor = GetFloat(attributes, "armor");
  SetCurHP(maxHP());
  SetCurArmor(maxArmor);
}

void Monster::Release() {
  if (!ReturnToPool("Monster", GetObject())) Destroy(GetObject());
}

void Monster::Clone(Vector3 position, Quaternion rotation, std::string_view defaultState) {
  // Without a spawner the monster is not even marked. The mark below is for this monster; one set
  // up with a source gets its own in SetupMonsterData.
  if (!spawner()) return;
  spawner()->Clone(this, position, rotation, defaultState);
  AddStatus(CharacterStatusMask::HasSplitted);
}

NetObject::Role Monster::StaticCalcNetworkRole() {
  return CharacterSyncManager::Instance().isHost() ? Role::Master : Role::Slave;
}

// The factor is applied on reading and the stored attack stays as it was, so ending fury needs no
// restoring. A stored 200 with a factor of 1.5 reads as 300.
float Monster::attack() const { return FightableCharacter::attack() * (IsFurious() ? furyInfo.attackFactor : 1.0f); }

float Monster::GetAdjustedMoveSpeed(float speed) {
  return FightableCharacter::GetAdjustedMoveSpeed(speed) * (IsFurious() ? furyInfo.moveSpeedFactor : 1.0f);
}

float Monster::GetBuffTimeBonus(std::string_view effectName) {
  // Zero means no bonus, both without monster data and for an effect that the data does not list.
  if (!monsterData) return 0.0f;
  const auto entry = std::ranges::find(monsterData->buffTimeBonuses, effectName, &BuffTimeBonus::buffName);
  return entry != monsterData->buffTimeBonuses.end() ? entry->timeBonus : 0.0f;
}

void Monster::EnableFuryMode(bool enabled) {
  // Status and material change together, and only on a real change. The status drives the factors,
  // so fury works even when there is no material to show it.
  if (IsFurious() == enabled) return;
  enabled ? AddStatus(CharacterStatusMask::Furious) : RemoveStatus(CharacterStatusMask::Furious);
  EnableFuryMaterial(enabled);
}

void Monster::EnableFuryMaterial(bool enabled) {
  const AssetRef<Material> fury = GameGlobalSettings::Instance->monsterOptions.monsterFuryMaterial;
  if (!bodyMesh || !fury) return;
  std::vector<AssetRef<Material>> worn = bodyMesh->GetMaterials();
  // A renderer's own copy of a material carries the suffix " (Instance)", so names are compared
  // without it. Comparing the assets themselves could miss the copy.
  const bool wearsIt =
      !worn.empty() && worn.front() && ReplaceAll(worn.front()->GetName(), " (Instance)", "") == fury->GetName();
  // Guards both directions: the fury material is not stacked twice, and a body that does not wear
  // it keeps its own first material.
  if (wearsIt == enabled) return;
  // Fury takes the first slot and moves the others back: [Body] becomes [Fury, Body], and removing
  // the first entry restores [Body].
  enabled ? worn.insert(worn.begin(), fury) : worn.erase(worn.begin());
  bodyMesh->SetMaterials(std::move(worn));
}

bool Monster::GenerateStatusEffectByStateName(std::string_view stateName, int prevFrame, int curFrame,
                                              Ref<FightableCharacter> owner) {
  const auto skill = MonsterDataManager::GetMonsterSkillData(monsterID, stateName);
  // The effect goes on the owner passed in, with this monster's object given as its source.
  const auto add = [&](const std::string& effectName) { return owner->AddStatusEffect(effectName, GetObject()); };
  return skill && SkillHits::GenerateStatusEffects(*skill, stateName, prevFrame, curFrame, *this, add);
}

void Monster::RemoveStatusEffectByStateName(std::string_view stateName, int curFrame, Ref<FightableCharacter> owner) {
  if (const auto skill = MonsterDataManager::GetMonsterSkillData(monsterID, stateName)) {
    SkillHits::RemoveStatusEffects(*skill, curFrame, *owner);
  }
}

bool Monster::TryGetSkillDetailByStateName(std::string_view stateName, int attackIndex, SkillDetail& detail) {
  const auto skill = MonsterDataManager::GetMonsterSkillData(monsterID, stateName);
  if (!skill) return FightableCharacter::TryGetSkillDetailByStateName(stateName, attackIndex, detail);
  // Must precede the assignments below, because FillDetail resets the detail and would wipe them.
  // Its bonuses may also remove status effects from this monster.
  SkillHits::FillDetail(*skill, attackIndex, *this, detail);
  detail.attackType = skill->attackType;
  detail.attackSkillType = skill->attackSkillType;
  detail.hitBlood = skill->hitBlood;
  detail.hitBloodHPRatio = skill->hitBloodHPRatio;
  return true;
}

void Monster::OnAttacked(FightableCharacter& attacker, const HitReport& hit) {
  FightableCharacter::OnAttacked(attacker, hit);
  // Going through GetOwner credits the player behind the attacker. The cast gives null for other
  // owners, and their hits are not broadcast.
  const Ref<Player> player = Cast<Player>(attacker.GetOwner());
  if (!player) return;
  Messenger::Broadcast(MessengerEvents::ON_ATTACK_MONSTER, player, hit.damage);
  if (RoomStatic::IsSelfPlayer(player))
    Messenger::Broadcast(MessengerEvents::ON_BATTLE_UI_MONSTER_ATTACKED, Ref(this), isDead);
}

void Monster::OnDamaged(Ref<FightableCharacter> attacker, double value, ChangeStatus status, std::string_view buffName,
                        bool ignoreDeadState, double lastHP) {
  FightableCharacter::OnDamaged(attacker, value, status, buffName, ignoreDeadState, lastHP);
  // Everything below is for a dead monster; ordinary damage ends here.
  if (!isDead) return;
  ShowHeadInfo(false);
  EnableFuryMode(false);
  RequestReward();
  // Comes last because listeners to the report may send the monster back to its pool. The reward
  // needs its position and spawn record while they still belong to this life.
  life_.ReportDeath(*this, attacker);
}

void Monster::OnDeadStateEnd() {
  // With destroyOnDead off, the body stays until something else calls Release.
  if (destroyOnDead) Release();
}

void Monster::OnStateChanged(Ref<BaseState> newState, Ref<BaseState> previousState) {
  FightableCharacter::OnStateChanged(newState, previousState);
  // A plate that is already open is left alone, so entering another listed state does not restart
  // its opening animation.
  if (!headInfo || headInfo->GetObject().IsActiveSelf() || !newState) return;
  if (std::ranges::count(showHeadInfoStates, newState->name) > 0) ShowHeadInfo(true);
}

void Monster::SetInjuryProtectionEffect(bool protect) {
  using enum Dissolve::MonsterOutlineMode;
  for (const Ref<Dissolve>& dissolve : dissolves_) {
    if (dissolve) dissolve->SetMonster(protect ? Light : Normal);
  }
}

void Monster::SetHeadInfo(Ref<Transform> headInfoTR, bool ignoreLvFmt) {
  // The base class goes first, since UpdateHeadInfo fills in whatever headInfo refers to.
  FightableCharacter::SetHeadInfo(headInfoTR, ignoreLvFmt);
  UpdateHeadInfo();
}

// A monster without a spawner counts as allowed to have a plate.
bool Monster::HasNoHeadInfo() const { return spawner() && spawner()->noHeadInfo; }

void Monster::UpdateHeadInfo() {
  if (!headInfo) return;
  // Hides the plate as well as skipping the update, so one attached despite the spawner's setting
  // does not stay visible.
  if (HasNoHeadInfo()) return headInfo->GetObject().SetActive(false);
  headInfo->SetName(monsterName);
  headInfo->SetHeadIcon(monsterHeadIcon);
  headInfo->SetHP(curHP(), maxHP());
  headInfo->SetLevel(level());
}

void Monster::ShowHeadInfo(bool show) {
  if (!headInfo || HasNoHeadInfo()) return;
  // Opening starts from the current HP ratio, so a plate first shown in mid-fight begins at the
  // right fill; hiding has no animation.
  show ? headInfo->StartOpenAnimation(GetHpRatio()) : headInfo->GetObject().SetActive(false);
}

}  // namespace quillmoor
