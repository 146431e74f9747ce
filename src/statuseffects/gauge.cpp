/*
 * Reads a fighter's gauges in one common form, and reduces damage by the bearer's defence.
 */
#include "statuseffects/gauge.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor {

Gauge ReadGauge(const FightableCharacter& character, GaugeKind kind) {
  switch (kind) {
    case GaugeKind::HP: return {character.curHP(), character.maxHP()};
    case GaugeKind::SP: return {character.curSP(), character.maxSP()};
    case GaugeKind::TP: return {character.curTP(), character.maxTP()};
    case GaugeKind::Fury: return {character.furyValue(), static_cast<double>(FightableCharacter::MAX_FURY_VALUE())};
    case GaugeKind::Armor: return {character.curArmor(), character.maxArmor};
  }
  // Reached only by a value outside the enumerators, which reads as 0 of 0.
  return {};
}

double ApplyDefence(double amount, const FightableCharacter& bearer, Ref<FightableCharacter> maker) {
  if (!maker || !maker->IsValid()) return amount;
  const CharacterEnhancement& total = bearer.enhancement();
  const float defence = bearer.defence() * (1.0f + total.defenceEnh) + total.defenceValueEnh;
  // Defence pushed to 0 or below by enhancements takes nothing off, and does not raise the damage.
  if (defence <= 0.0f) return amount;

  const auto& formula = GameGlobalSettings::Instance->battleFormulaOptions.damageFormula;
  const float byLevel = formula.damResFactorByAttackerLevel * static_cast<float>(maker->level());
  // The share taken off nears 1 as defence grows, so maxDefenceRate caps it. Defence 100 with
  // damResFactor 80 and byLevel 20 gives 100 / 200, which halves the damage if the cap allows.
  return amount * (1.0f - std::min(formula.maxDefenceRate, defence / (defence + formula.damResFactor + byLevel)));
}

}  // namespace quillmoor
