/*
 * Works out the numbers of one hit and leaves HP untouched. The kind of hit is rolled first,
 * because the enhancements of both sides depend on it; then come the base damage, the extra terms
 * taken from that base, and the element factor over the whole. The effect to show is chosen last,
 * since it needs the finished status. The one thing felt outside is the notice to a local attacker
 * that a buff tag was triggered.
 */
#include "characters/combat/damage.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/math_helper.hpp"
#include "statemachine/reactions/hit_float_state.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor {
namespace {

/// One side of a hit, with every enhancement that applies to this hit summed up.
struct Side {
  FightableCharacter& fighter;
  EncryptedCharacterEnhancement enh;
  FightableCharacter::ShownEnhancements shown;

  // The sum is built in this side's own copy, so what holds for a single hit never leaks into the
  // fighter's lasting enhancements. The attack's own enhancement belongs to the attacker alone.
  void Sum(bool isAttacking, const AttackContext& context, FightableCharacter& other, AttackDetailFlag detail) {
    EncryptedCharacterEnhancement conditional;
    shown = fighter.CalcBattleEnhancement(isAttacking, context, other, detail, conditional);
    enh.Reset(fighter.enhancement());
    if (isAttacking && context.attackingEnhancement) enh.Merge(*context.attackingEnhancement);
    enh.Merge(conditional);
  }
};

const GameGlobalSettings::DamageFormula& Formula() {
  return GameGlobalSettings::Instance->battleFormulaOptions.damageFormula;
}

float Floored(float value) { return Damage::SafeBonus(value); }

// A value of 200 with a share of 0.25 and an amount of 30 gives 280. With a share of -1.5 the
// first part is zero, not negative, and 30 remain.
float Enhanced(float value, float share, float amount) { return Floored(value * Floored(1.0f + share) + amount); }

/// The share of the damage that the defence takes away.
float DefenceRate(const Side& att, const Side& def) {
  const float defence = Enhanced(def.fighter.defence(), def.enh.defenceEnh, def.enh.defenceValueEnh);
  // Answered apart because the quotient below would be 0 / 0 if the other two terms were zero as
  // well.
  if (defence == 0.0f) return std::min(Formula().maxDefenceRate, 0.0f);
  // The attacker's level enlarges the divisor: defence 300, a factor of 500 and 10 per level at
  // level 20 give 300 / 1000, so 30 percent is taken away.
  const float ofLevel = Formula().damResFactorByAttackerLevel * static_cast<float>(att.fighter.level());
  return std::min(Formula().maxDefenceRate, defence / (defence + Formula().damResFactor + ofLevel));
}

double BaseDamage(const Side& att, const Side& def, float attack, float efficiency, float damResBonus) {
  const float afterDefence = attack * (1.0f - DefenceRate(att, def));
  // The cap covers only these two sources, and the bonus is subtracted after it. With a cap of
  // 0.8, a resistance of 0.9 and a bonus of 0.1, a tenth of the damage remains. Negative
  // resistance is not limited and raises the damage.
  const float resistance = std::min(def.enh.damResistEnh + def.fighter.damResist(), Formula().maxDamResistEnh);
  const double damage = (efficiency > 0.0f ? efficiency : 1.0) * afterDefence * Floored(1.0f + att.enh.damEnh) *
                        Floored(1.0f - resistance - damResBonus);
  // The minimum holds for the base alone; a negative attack type share or the element factor can
  // still bring the final damage below it.
  return std::max(Damage::MIN_DAMAGE, damage);
}

// Returns only what is added to the base. A share of 0.5 + 0.2 - 0.1 = 0.6 on a base of 100, with
// an amount of 20, adds 80. Share and amount are floored separately, so too much resistance
// against one does not eat into the other.
double CritDamage(const Side& att, const Side& def, double base) {
  const float share = Formula().critDamFactor + att.fighter.critDamBonus() + att.enh.critDamEnh -
                      def.enh.critDamResistEnh - def.fighter.critDamResistBonus();
  const float amount =
      att.fighter.critDam() + att.enh.critDamValueEnh - def.fighter.critDamResist() - def.enh.critDamResistValueEnh;
  return base * Floored(share) + Floored(amount);
}

double BackDamage(const Side& att, const Side& def, double base) {
  const float share = Formula().backAttDamFactor + att.fighter.backDamBonus() + att.enh.backDamEnh -
                      def.enh.backDamResistEnh - def.fighter.backDamResistBonus();
  const float amount = att.fighter.backDam() + att.enh.backDamValueEnh - def.fighter.backDamResist();
  return base * Floored(share) + Floored(amount);
}

// Has a share but no flat amount, so it scales purely with the base.
double FloatDamage(const Side& att, const Side& def, double base) {
  return base * Floored(Formula().floatAttDamFactor + att.enh.floatDamEnh - def.enh.floatDamResistEnh);
}

/// Unlike the other terms, this one may be negative.
float AttackTypeShare(const Side& att, AttackType type) {
  switch (type) {
    case AttackType::PhysicalAttack: return att.enh.hitDamEnh;
    case AttackType::SkillAttack: return att.enh.skillDamEnh;
    case AttackType::FuryAttack: return att.enh.furyDamEnh;
    // Damage from a buff has no enhancement of its own kind and adds nothing.
    case AttackType::BuffAttack: break;
  }
  return 0.0f;
}

struct ExtraTerm {
  AttackDetailFlag detail;
  ChangeStatus status;
  double (*damage)(const Side& att, const Side& def, double base);
};

// Each term is computed from the base and not from the running sum, so critical and back damage
// add up instead of multiplying, and the order of the rows does not matter.
constexpr ExtraTerm kExtraTerms[] = {
    {AttackDetailFlag::CritAttack, ChangeStatus::Crit, CritDamage},
    {AttackDetailFlag::BackAttack, ChangeStatus::BackAttack, BackDamage},
    {AttackDetailFlag::FloatAttack, ChangeStatus::FloatAttack, FloatDamage},
};

ChangeStatus ElementStatus(const FightableCharacter& attacker, const FightableCharacter& defender) {
  if (attacker.IsPropertyUpTo(defender)) return ChangeStatus::PropertyUpAttack;
  if (attacker.IsPropertyDownTo(defender)) return ChangeStatus::PropertyDownAttack;
  return {};
}

// One effect at most is shown, and the attacker's goes before the defender's. The tag is a
// separate matter and is reported whichever effect was chosen.
void ShowBuffs(const Side& att, const Side& def, DamageResult& result) {
  if (Damage::IsAffectedByBuff(att.shown.data.get(), result)) {
    result.shownBuff = att.shown.data;
  } else if (Damage::IsAffectedByBuff(def.shown.data.get(), result)) {
    result.shownBuff = def.shown.data;
  }
  if (Damage::IsAffectedByBuff(att.shown.tagData.get(), result) && Damage::IsLocalPlayer(att.fighter)) {
    att.fighter.OnBuffTagTriggered(*att.shown.tagData);
  }
}

}  // namespace

// The view points into the shared record, so it must not outlive the last owner of that record.
std::string_view DamageResult::buffName() const { return shownBuff ? shownBuff->name : std::string_view(); }

DamageResult Damage::CalcDamage(const AttackContext& context, float efficiency, float damResBonus) {
  FightableCharacter& attacker = *context.attacker;
  FightableCharacter& defender = *character_;
  const AttackDetailFlag detail = RollAttackDetail(context);
  Side att{attacker}, def{defender};
  // Each side is summed with the other as its opponent, and both see the same roll.
  att.Sum(true, context, defender, detail);
  def.Sum(false, context, attacker, detail);

  DamageResult result;
  result.spEnh = att.enh.attackBoxSPEnh;
  result.armorBrokenEnh = att.enh.armorBrokenEnh;
  result.armorBrokenResistEnh = def.enh.armorBrokenResistEnh;
  result.attack = Enhanced(attacker.attack(), att.enh.attackEnh, att.enh.attackValueEnh);
  result.baseDamage = BaseDamage(att, def, result.attack, efficiency, damResBonus);

  for (const ExtraTerm& term : kExtraTerms) {
    if (!HasAny(detail, term.detail)) continue;
    result.extraDamage += term.damage(att, def, result.baseDamage);
    result.status |= term.status;
  }
  result.extraDamage += result.baseDamage * AttackTypeShare(att, context.attackType);

  result.status |= ElementStatus(attacker, defender);
  // The element scales base and extras together: (100 + 80) at a factor of 1.25 makes 225.
  result.damage = (result.baseDamage + result.extraDamage) * ElementFactor(result.status);
  ShowBuffs(att, def, result);
  return result;
}

AttackDetailFlag Damage::RollAttackDetail(const AttackContext& context) {
  FightableCharacter& attacker = *context.attacker;
  FightableCharacter& defender = *character_;
  AttackDetailFlag detail = {};
  if (defender.acceptBackAttack() && backAttackAngle != 0.0f && attacker.IsInBackOf(defender, cosBackAttAngle_)) {
    detail |= AttackDetailFlag::BackAttack;
  }
  if (defender.GetCurrentState<HitFloatState>()) detail |= AttackDetailFlag::FloatAttack;

  // Back and float are settled before the critical roll, because the critical enhancement may
  // depend on them.
  const float critChance =
      attacker.crit() + attacker.CalcCritEnhancement(true, context, defender, detail) - defender.critResist();
  if (MathHelper::TestRatio(critChance)) detail |= AttackDetailFlag::CritAttack;
  return detail;
}

float Damage::ElementFactor(ChangeStatus status) {
  if (!HasAny(status, ChangeStatus::PropertyUpAttack | ChangeStatus::PropertyDownAttack)) return 1.0f;
  const float bonus = GameGlobalSettings::Instance->GetPropertyBonus();
  // A bonus of 0.25 gives 1.25 with the advantage and 0.75 without it. A bonus above 1 would make
  // the second factor negative, hence the floor.
  return SafeBonus(HasAny(status, ChangeStatus::PropertyUpAttack) ? 1.0f + bonus : 1.0f - bonus);
}

bool Damage::IsAffectedByBuff(const StatusEffectShowData* data, const DamageResult& result) {
  if (!data) return false;
  switch (data->damageStatus) {
    case StatusEffectShowData::DamageStatus::None: return true;
    case StatusEffectShowData::DamageStatus::Crit: return HasAny(result.status, ChangeStatus::Crit);
    case StatusEffectShowData::DamageStatus::Back: return HasAny(result.status, ChangeStatus::BackAttack);
    default: return false;
  }
}

}  // namespace quillmoor
