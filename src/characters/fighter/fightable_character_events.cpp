/*
 * Turns hits and buff changes into callbacks and broadcast messages. A fighter keeps one context
 * for its latest attack and one for the latest attack it took, and refills them for each reported
 * hit before listeners get them. A buff put on by an attack is reported to its maker together with
 * the maker's attacking context, so that context should be filled before the buff is added.
 */
#include "characters/fighter/fightable_character.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "statuseffects/status_effect.hpp"
#include "ui/hud/texts/hp_change_args.hpp"

namespace quillmoor {
namespace {

// Copies what both sides share. Weapon and attack value are the attacker's in either context. The
// fighter and the two state names differ by side, so the callers fill them in afterwards.
void Describe(FightContext& context, const FightableCharacter& attacker, const HitReport& hit) {
  context.changeStatus = hit.status;
  context.weaponType = attacker.weaponType();
  context.attackType = hit.attackType;
  context.attackSkillType = hit.attackSkillType;
  context.damage = hit.damage;
  context.actualDamage = hit.actualDamage;
  context.shieldResistDamage = hit.shieldResistDamage;
  context.attackerAttack = attacker.attack();
  context.attackerActualAttack = hit.actualAttack;
  context.projectileID = hit.projectileID;
}

// Gives null for a null object, so callers have to test the result or pass it on as optional.
Ref<FightableCharacter> FighterOn(Ref<SceneObject> object) {
  return object ? object->GetComponent<FightableCharacter>() : nullptr;
}

}  // namespace

// Returns the member itself, not a copy, so the next call overwrites what an earlier caller still
// refers to.
const FightContext& FightableCharacter::FillAttackingContext(FightableCharacter& defender, const HitReport& hit) {
  Describe(lastAttackingContext, *this, hit);
  lastAttackingContext.character = defender;
  // The attacker's state comes from the report, while the defender's is read at this moment.
  lastAttackingContext.selfState = hit.attackStateName;
  lastAttackingContext.opponentState = defender.GetCurrentStateName();
  return lastAttackingContext;
}

void FightableCharacter::OnAttacking(FightableCharacter& defender, const HitReport& hit) {
  onAttacking(FillAttackingContext(defender, hit));
}

void FightableCharacter::OnAttacked(FightableCharacter& attacker, const HitReport& hit) {
  Describe(lastAttackedContext, attacker, hit);
  lastAttackedContext.character = attacker;
  // Here this fighter is the one being hit, so the two states trade places compared with
  // FillAttackingContext.
  lastAttackedContext.selfState = GetCurrentStateName();
  lastAttackedContext.opponentState = hit.attackStateName;
  // Listeners run in the order attacked, damaged, parried. A hit that took no HP still counts as
  // an attack but not as damage.
  onAttacked(lastAttackedContext);
  if (hit.actualDamage > 0.0) onDamaged(lastAttackedContext);
  if (HasAny(hit.status, ChangeStatus::Parry)) onParried(lastAttackedContext);
}

void FightableCharacter::OnPreAttack(PreAttackContext& context) {
  Messenger::Broadcast(MessengerEvents::ON_CHARACTER_ATTACKING, Ref(this));
}

void FightableCharacter::OnResistDamageByInvincible() {
  Messenger::Broadcast(MessengerEvents::ON_RESIST_DAMAGE_BY_INVINCIBLE_FLOATING_TEXT, Ref(&GetObject()));
}

bool FightableCharacter::AddAttackStatusEffect(std::string_view effectName, int level, float effectTime,
                                               Ref<FightableCharacter> maker) {
  if (!AddBuff(effectName, level, effectTime, BuffType::None, maker ? &maker->GetObject() : nullptr, {}, true))
    return false;
  const Ref<StatusEffect> effect = GetStatusEffect(effectName);
  // A missing effect skips the report to the maker but leaves the result true, since the buff was
  // added.
  if (maker && effect) maker->OnAddAttackingBuff(effect->name, effect->effectType);
  return true;
}

void FightableCharacter::OnAddAttackingBuff(const std::string& effectName, StatusEffectType effectType) {
  onAttackingBuff(lastAttackingContext, effectName, effectType);
}

void FightableCharacter::OnBuffAdding(Ref<SceneObject> maker, const std::string& buffName, StatusEffectType type,
                                      std::string_view triggerBuffName) {
  Character::OnBuffAdding(maker, buffName, type, triggerBuffName);
  // Raised on the maker, so the giver's listeners hear of the buff, with this fighter as its
  // target.
  if (const auto fighter = FighterOn(maker)) fighter->onBuffAdding(this, buffName, type);
}

void FightableCharacter::OnBuffAdded(Ref<SceneObject> maker, const std::string& buffName, StatusEffectType type,
                                     std::string_view triggerBuffName, bool showFloatingText) {
  Character::OnBuffAdded(maker, buffName, type, triggerBuffName, true);
  if (showFloatingText) {
    // Make can return nothing, and then no text is shown.
    if (const auto text = HPChangeArgs::Make(buffName, triggerBuffName)) BroadcastBuffFloatingText(*text);
  }
  // Raised on the bearer, unlike onBuffAdding. The maker passed along can be null.
  onBuffAdded(FighterOn(maker), buffName, type);
}

void FightableCharacter::OnBuffRemoved(const std::string& buffName, StatusEffectType type) {
  Character::OnBuffRemoved(buffName, type);
  onBuffRemoved(buffName, type);
}

void FightableCharacter::BroadcasHPFloatingText(const HPChangeArgs& args) {
  Messenger::Broadcast(MessengerEvents::ON_CHANGE_HP_FLOATING_TEXT, Ref(&GetObject()), args);
}

void FightableCharacter::BroadcastBuffFloatingText(const HPChangeArgs& args) {
  Messenger::Broadcast(MessengerEvents::ON_ADD_BUFF_FLOATING_TEXT, Ref(&GetObject()), args);
}

}  // namespace quillmoor
