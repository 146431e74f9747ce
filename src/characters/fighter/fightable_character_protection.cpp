/*
 * Decides which attacks and buffs a fighter withstands, and shields it after too many hits. The
 * CanBe methods combine invincibility bits, armor, TP and the current state into a yes or no for
 * each reaction. CountHit and UpdateHitWindow share one counter and one timer: enough hits within
 * a window switch the fighter to the protection state. The On...Protection methods set or clear a
 * single mask between them.
 */
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/states/character_base_state.hpp"
#include "statuseffects/status_effect_ex.hpp"
#include "ui/hud/texts/hp_change_args.hpp"

namespace quillmoor {
namespace {

using enum InvincibleStatusMask;

/// Being proof against a stronger kind of attack includes the weaker ones.
InvincibleStatusMask ImmunitiesAgainst(AttackType type) {
  switch (type) {
    // A physical attack is the weakest kind, so its mask holds all four bits, while a skill attack
    // isn't stopped by the physical or buff bit.
    case AttackType::PhysicalAttack:
      return InjureImmunePhysical | InjureImmuneSkill | InjureImmnueFury | InjureImmnueBuff;
    case AttackType::SkillAttack: return InjureImmuneSkill | InjureImmnueFury;
    case AttackType::FuryAttack: return InjureImmnueFury;
    case AttackType::BuffAttack: return InjureImmnueBuff;
  }
  // Attack types not listed above have no immunity bits.
  return {};
}

}  // namespace

bool FightableCharacter::IsInjureImmue(AttackType type, bool ignoreProtection) {
  return ContainsInvincibleStatus(ImmunitiesAgainst(type), ignoreProtection);
}

bool FightableCharacter::CanBeFlinched(AttackType attackType, bool ignoreTP, bool ignoreArmor) {
  if (!interactive() || IsInjureImmue(attackType, false) || ContainsInvincibleStatus(Machine)) return false;
  if (!ignoreArmor && curArmor_ > 0.0) return false;
  // TP holds off physical attacks only; other types flinch the fighter even with TP left.
  return ignoreTP || curTP() <= 0.0f || attackType != AttackType::PhysicalAttack;
}

bool FightableCharacter::CanBeInjured(AttackType attackType, bool ignoreArmor, bool ignoreProtection) {
  if (!interactive() || isDead || IsInjureImmue(attackType, ignoreProtection) || ContainsInvincibleStatus(Machine))
    return false;
  if ((!ignoreArmor && curArmor_ > 0.0) || GetCurrentStateName() == GameConsts::StateNames::ArmorBroken) return false;
  // Unlike flinching, injury needs TP to be used up whatever the attack type.
  return curTP() <= 0.0f;
}

bool FightableCharacter::CanBeFloated(AttackType attackType, bool ignoreArmor, bool ignoreProtection) {
  if (!interactive() || isDead || IsInjureImmue(attackType, ignoreProtection) ||
      ContainsInvincibleStatus(FloatImmune)) {
    return false;
  }
  const auto state = GetCurrentState<CharacterBaseState>();
  // A state that can always be floated skips the armor, TP and Machine checks in CanBeInjured, but
  // not the tests above.
  return (state && state->canAlwaysBeFloated) || CanBeInjured(attackType, ignoreArmor, ignoreProtection);
}

void FightableCharacter::OnInjuryImmuneProtection(bool protect, bool ignoreEffect) {
  // The mask is replaced as a whole, so ending protection clears it no matter which of the methods
  // below had set it.
  injuryProtectionStatusMask =
      protect ? GameGlobalSettings::Instance->characterOptions.injuryImmuneMask : InvincibleStatusMask{};
  if (!ignoreEffect) SetInjuryProtectionEffect(protect);
}

void FightableCharacter::OnAttackImmuneProtection(bool protect, bool ignoreEffect) {
  // The setting gates both calls: while it is off, neither starting nor ending protection does
  // anything here.
  if (GameGlobalSettings::Instance->characterOptions.enableAttackImmuneProtect)
    OnInjuryImmuneProtection(protect, ignoreEffect);
}

void FightableCharacter::OnHitMaxTimesProtection(bool protect) {
  if (RoomStatic::status().enableHitMaxTimesProtect) OnInjuryImmuneProtection(protect);
}

void FightableCharacter::OnGroundImmuneProtection(bool protect) {
  if (RoomStatic::status().enableGroundProtect) OnInjuryImmuneProtection(protect);
}

void FightableCharacter::InitProtectInfo(int damagedCount, float damagedTime) {
  maxDamagedCount_ = damagedCount;
  maxDamagedTime_ = damagedTime;
  ClearProtectionValue();
}

void FightableCharacter::ClearProtectionValue() {
  currDamagedCount_ = 0;
  currDamagedTime_ = 0.0f;
}

void FightableCharacter::CountHit() {
  // A maximum time of zero or less turns the protection off. Hits on standing armor aren't
  // counted.
  if (maxDamagedTime_ <= 0.0f || curArmor_ > 0.0) return;
  const auto& options = GameGlobalSettings::Instance->playerOptions;
  if (std::ranges::count(options.protectModeTypes, RoomStatic::status().modeType) == 0) return;
  // With a maximum of 5, four hits only raise the count and the fifth goes on to the protection
  // state.
  if (++currDamagedCount_ < maxDamagedCount_) return;
  // Cleared before the state change, so the next count starts from zero.
  ClearProtectionValue();
  ChangeStateByName(options.protectionState);
}

/// The window runs from its last reset, not from the first hit.
void FightableCharacter::UpdateHitWindow() {
  if (maxDamagedTime_ <= 0.0f) return;
  currDamagedTime_ += Time::Delta();
  // With a window of 3 seconds, hits at 2.9 and 3.1 fall into different windows and don't add up.
  if (currDamagedTime_ >= maxDamagedTime_) ClearProtectionValue();
}

// Shows the immunity text when it answers yes, so it isn't a silent query. OnTestImmune answers
// for the extra immunities alone and shows nothing.
bool FightableCharacter::TestImmune(const StatusEffectEx& buff) {
  const bool immune = (buff.effectType == StatusEffectType::Debuff && ContainsInvincibleStatus(DebuffImmune)) ||
                      ContainsInvincibleStatus(buff.uselessOnInvincibleStatus) || OnTestImmune(buff);
  if (immune) ShowImmunity();
  return immune;
}

bool FightableCharacter::OnTestImmune(const StatusEffectEx& buff) {
  const auto entry = extraImmnueBuffs.find(buff.name);
  return entry != extraImmnueBuffs.end() && entry->second > 0;
}

bool FightableCharacter::TestAdditionalStatusEffectImmnue(std::string_view effectName) {
  const bool immune = TestAdditionalStatusEffectImmnueImpl(effectName);
  if (immune) ShowImmunity();
  return immune;
}

void FightableCharacter::RemoveExtraImmnueBuff(std::string_view buffName) {
  const auto entry = extraImmnueBuffs.find(buffName);
  // Immunities are counted per buff name: with a count of 2, the first removal leaves 1 and the
  // second erases the entry. Unknown names are ignored.
  if (entry != extraImmnueBuffs.end() && --entry->second <= 0) extraImmnueBuffs.erase(entry);
}

void FightableCharacter::ShowImmunity() {
  BroadcasAndSyncHPFloatingText(HPChangeArgs::Make(HPChangeEffect::Immune, HPChangeValueType::None, 0.0));
}

}  // namespace quillmoor
