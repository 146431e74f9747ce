/*
 * Applies changes to HP, SP, TP and fury and reports the results. ChangeHP refuses or clamps the
 * amount, stores and syncs it, settles isDead and then calls OnDamaged or OnTreated. OnDamaged
 * counts the hit, shows the number and either lets the fighter die or makes it flash. SP and TP
 * take a shorter path of guard, clamp, store and notify. CorrectDamage stands apart: it works out
 * what correctors and shields take off a hit and leaves the HP alone.
 */
#include "characters/combat/damage.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "characters/player/player.hpp"
#include "content/tables/skill_data.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "ui/hud/character_head_info.hpp"
#include "ui/hud/texts/hp_change_args.hpp"

namespace quillmoor {
namespace {

// Pairs a status bit with its result, so that priority is simply the order of the rows in a table.
template <class Result>
struct StatusRule {
  ChangeStatus bit;
  Result result;
};

// In each table the first bit that is set decides.
constexpr StatusRule<HPChangeEffect> kPlayerHitEffects[] = {
    {ChangeStatus::Crit, HPChangeEffect::Crit},
    {ChangeStatus::BackAttack, HPChangeEffect::BackAttack},
    {ChangeStatus::BreakAttack, HPChangeEffect::BreakAttack},
};

// Used for attackers of any kind, and as the fallback when a player's hit has none of the bits in
// kPlayerHitEffects.
constexpr StatusRule<HPChangeEffect> kCommonEffects[] = {
    {ChangeStatus::BreakTP, HPChangeEffect::BreakTP},         {ChangeStatus::HitBlood, HPChangeEffect::HitBlood},
    {ChangeStatus::RecSPOnKill, HPChangeEffect::RecSPOnKill}, {ChangeStatus::RecHPOnDam, HPChangeEffect::RecHPOnDam},
    {ChangeStatus::RecHPOnBlo, HPChangeEffect::RecHPOnBlo},   {ChangeStatus::RecSPOnDam, HPChangeEffect::RecSPOnDam},
    {ChangeStatus::RecSPOnBlo, HPChangeEffect::RecSPOnBlo},   {ChangeStatus::RecSPCommon, HPChangeEffect::RecSPCommon},
    {ChangeStatus::RecTPCommon, HPChangeEffect::RecTPCommon},
};

constexpr StatusRule<HPChangeValueType> kPlayerHitTypes[] = {
    {ChangeStatus::Crit, HPChangeValueType::PlayerCrit},
    {ChangeStatus::BackAttack, HPChangeValueType::PlayerBackAttack},
    {ChangeStatus::BreakAttack, HPChangeValueType::PlayerBreakAttack},
    {ChangeStatus::PropertyUpAttack, HPChangeValueType::PlayerPropertyUpAttack},
    {ChangeStatus::PropertyDownAttack, HPChangeValueType::PlayerPropertyDownAttack},
};

template <class Result, std::size_t N>
Result FirstMatch(const StatusRule<Result> (&rules)[N], ChangeStatus status, Result fallback) {
  for (const auto& [bit, result] : rules) {
    if (HasAny(status, bit)) return result;
  }
  return fallback;
}

HPChangeEffect StatusToEffect(ChangeStatus status, Ref<FightableCharacter> attacker = nullptr) {
  const HPChangeEffect common = FirstMatch(kCommonEffects, status, HPChangeEffect::None);
  // Hits by something a player owns count as the player's. With Crit and HitBlood both set, such a
  // hit shows Crit, while another attacker's shows HitBlood.
  const bool byPlayer = attacker && (Cast<Player>(attacker) || Cast<Player>(attacker->GetOwner()));
  return byPlayer ? FirstMatch(kPlayerHitEffects, status, common) : common;
}

HPChangeValueType DamageValueType(ChangeStatus status, Ref<FightableCharacter> attacker, FightableCharacter& defender) {
  // Only the attacker itself is tested, not its owner. It is tested before the defender, so a
  // player hitting a player gets one of the attacker's types.
  if (Cast<Player>(attacker)) return FirstMatch(kPlayerHitTypes, status, HPChangeValueType::PlayerAttack);
  const Player* player = Cast<Player>(&defender);
  return player && !player->playerData.isMonster ? HPChangeValueType::PlayerDamage : HPChangeValueType::None;
}

}  // namespace

bool FightableCharacter::RefusesHPChange(double amount, const HPChangeOptions& options) const {
  if (!options.ignoreInteractive && !interactive() && !options.force) return true;
  // Not even force gets past these. NaN has to stop here, because it fails the comparisons that
  // follow and would be taken for a valid amount.
  if (isDead || RoomStatic::status().isBattleEnded || std::isnan(amount)) return true;
  // Invincibility blocks losses only, so healing still passes.
  return amount < 0.0 && !options.force && ContainsInvincibleStatus(InvincibleStatusMask::Invincible);
}

double FightableCharacter::ChangeHP(double amount, const HPChangeOptions& options,
                                    std::optional<SyncedChange<double>> synced) {
  if (RefusesHPChange(amount, options)) return 0.0;
  if (amount == 0.0) {
    // There is no HP to change, but a parry still shows its text. The status must be exactly
    // Parry, with no other bits set.
    if (options.status == ChangeStatus::Parry) {
      BroadcasHPFloatingText(HPChangeArgs::Make(HPChangeEffect::Parry, HPChangeValueType::None, 0.0));
    }
    return 0.0;
  }

  // With 30 HP, an amount of -50 and a minHP of 0, newHP is 0 and change is -30.
  const double lastHP = curHP(), newHP = Math::Clamp(lastHP + amount, options.minHP, maxHP());
  double change = newHP - lastHP;
  if (synced) {
    // A synced value is taken as it stands, without the clamp, and isn't sent on again.
    SetCurHP(synced->value);
    change = synced->change.value_or(change);
  } else if (change == 0.0) {
    return 0.0;
  } else if (syncAgent.isSlave()) {
    // A slave tells its listeners but leaves its HP alone; the stored value changes only with a
    // synced one.
    onHPChanged(options.status, change);
    return change;
  } else {
    SetCurHP(newHP);
    // Runs after the new HP is stored but before isDead is settled, so a handler that raises the
    // HP here can avert the death.
    OnHPPreChanged(options.status, change);
    SyncHPChangeToSlave(amount, change, options);
  }

  // A handler may have changed the HP again, so it is read anew.
  isDead = curHP() <= 0.0;
  OnHPChanged(change);
  if (change < 0.0) {
    // Damage passes on the amount asked for, -50 in the example above, so overkill shows in full.
    // Treatment passes on the change that took place.
    OnDamaged(options.maker, amount, options.status, options.buffName, options.ignoreDeadState, lastHP);
  } else {
    OnTreated(change, options.status, options.buffName);
  }
  return change;
}

double FightableCharacter::ChangeHPDefensively(double amount, const HPChangeOptions& options) {
  if (amount < 0.0) {
    // The factor can't fall below zero, or damage would turn into healing. An enhancement of -0.3
    // makes -100 into -70, and one of -1.5 makes it zero.
    amount *= std::max(0.0f, enhancement_->damOnInjuredEnh + 1.0f);
    hpDamageCorrector(amount);
  }
  return ChangeHP(amount, options);
}

void FightableCharacter::Kill(bool ignoreDeadState) {
  if (!GetObject().IsActiveSelf() || !interactive() || isDead) return;
  // The force option gets past invincibility, and KillSilently keeps OnDamaged from showing a
  // number.
  ChangeHP(-curHP(), {.status = ChangeStatus::KillSilently, .ignoreDeadState = ignoreDeadState, .force = true});
}

FightableCharacter::CorrectedDamage FightableCharacter::CorrectDamage(double damage) {
  // Zero, negative and NaN values go back unchanged, without running the correctors.
  if (!(damage > 0.0)) return {damage};
  std::string_view buffName;
  double afterCommon = damage;
  commonDamageCorrector(afterCommon, buffName);
  double result = afterCommon;
  // Shields come second, so they pay only for what is left. If the common step cuts 100 to 80 and
  // the shield cuts that to 50, the damage is 50, the total resisted 50 and the shield's share 30.
  shieldDamageCorrector(result, buffName);

  if (result == 0.0) {
    BroadcasHPFloatingText(HPChangeArgs::Make(HPChangeEffect::Absorb, HPChangeValueType::None, 0.0, buffName, true));
  }
  const double shielded = afterCommon - result;
  return {.damage = result, .totalResistedDamage = (damage - afterCommon) + shielded, .shieldResistDamage = shielded};
}

void FightableCharacter::OnHPChanged(double change) {
  if (headInfo) headInfo->SetHP(curHP(), maxHP());
}

void FightableCharacter::OnTreated(double value, ChangeStatus status, std::string_view buffName) {
  BroadcasHPFloatingText(HPChangeArgs::Make(StatusToEffect(status), HPChangeValueType::Treat, value, buffName, true));
}

void FightableCharacter::OnDamaged(Ref<FightableCharacter> attacker, double value, ChangeStatus status,
                                   std::string_view buffName, bool ignoreDeadState, double lastHP) {
  // Damage from a buff carries its name and doesn't count towards the hit protection.
  if (buffName.empty()) CountHit();
  if (!HasAny(status, ChangeStatus::KillSilently)) {
    BroadcasHPFloatingText(HPChangeArgs::Make(StatusToEffect(status, attacker),
                                              DamageValueType(status, attacker, *this), value, buffName, true));
  }
  Messenger::Broadcast(MessengerEvents::ON_CHARACTER_DAMAGED, attacker ? attacker->GetOwner() : nullptr, Ref(this),
                       value);

  // ChangeHP has settled isDead by now. A dying fighter skips the flash.
  if (isDead) return Die(attacker, ignoreDeadState);
  if (!glowColorMaterials().empty()) StartTask(FlashDamage());
}

void FightableCharacter::Die(Ref<FightableCharacter> attacker, bool ignoreDeadState) {
  // With ignoreDeadState the state is left as it is, but the death is still announced below.
  if (!ignoreDeadState && damageCom) damageCom->ChangeToDefaultDeadState();
  if (isFloatingCharInfoEnabled)
    Messenger::Broadcast(MessengerEvents::ON_DISABLE_FLOATING_CHAR_INFO_HP, Ref(&GetObject()));
  // Listeners run before the armor is cleared, so they can still read what was left of it.
  onDead(attacker, this);
  SetCurArmor(0.0);
}

void FightableCharacter::ChangeSP(float amount, ChangeStatus status, bool ignoreInteractive,
                                  std::optional<SyncedChange<float>> synced) {
  // The SP lock holds back synced changes too, as this test comes before the synced value is
  // looked at.
  if (isDead || amount == 0.0f || (!ignoreInteractive && !interactive()) || isSPLocked) return;
  const float newSP = Math::Clamp(curSP() + amount, 0.0f, maxSP());
  float change = newSP - curSP();
  if (synced) {
    SetCurSP(synced->value);
    change = synced->change.value_or(change);
  } else {
    if (change == 0.0f) return;
    SetCurSP(newSP);
    SyncSPChangeToSlave(amount, change, status);
  }
  OnSPChanged(change, status);
}

void FightableCharacter::OnSPChanged(float changeValue, ChangeStatus status) {
  if (headInfo) headInfo->SetSP(curSP(), maxSP());
  ShowResourceText(changeValue, status, ChangeStatus::RecSPCommon, HPChangeValueType::PlayerSP);
  onSPChanged(status);
}

float FightableCharacter::CalcActualSPCost(const SkillInitiativeData& data) const {
  return static_cast<float>(data.spRequirement);
}

void FightableCharacter::ChangeTP(float amount, ChangeStatus status, bool ignoreInteractive) {
  if (isDead || amount == 0.0f || (!ignoreInteractive && !interactive())) return;
  const float oldTP = curTP(), newTP = Math::Clamp(oldTP + amount, 0.0f, maxTP());
  // A change that the clamp swallows, such as a gain at full TP, notifies nobody.
  if (newTP == oldTP) return;
  SetCurTP(newTP);
  OnTPChanged(newTP - oldTP, status);
}

void FightableCharacter::OnTPChanged(float changeValue, ChangeStatus status) {
  if (headInfo) headInfo->SetTP(curTP(), maxTP());
  ShowResourceText(changeValue, status, ChangeStatus::RecTPCommon, HPChangeValueType::PlayerTP);
  onTPChanged(status);
}

/// A change without a status is not shown, and one with just the `common` status only when it is a gain.
void FightableCharacter::ShowResourceText(float change, ChangeStatus status, ChangeStatus common,
                                          HPChangeValueType type) {
  if (status == ChangeStatus{} || (status == common && !(change > 0.0f))) return;
  BroadcasHPFloatingText(HPChangeArgs::Make(StatusToEffect(status), type, change));
}

int FightableCharacter::MAX_FURY_VALUE() { return GameGlobalSettings::Instance->characterOptions.maxFuryValue; }

void FightableCharacter::SetFuryValue(float value) {
  value = Math::Clamp(value, 0.0f, static_cast<float>(MAX_FURY_VALUE()));
  // The new value is stored before the comparison, so OnFuryValueChanged already reads it, and it
  // runs only when the value differs.
  if (std::exchange(furyValue_, value) != value) OnFuryValueChanged();
}

void FightableCharacter::SetFuryRatio(float ratio) {
  // With a maximum of 200, a ratio of 0.5 gives 100. Ratios outside 0 to 1 are clamped first.
  SetFuryValue(Math::Clamp01(ratio) * static_cast<float>(MAX_FURY_VALUE()));
}

}  // namespace quillmoor
