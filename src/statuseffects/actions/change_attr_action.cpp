/*
 * Works out a signed amount for each selected character and applies it to one gauge. `Init` may
 * first replace the configured number with the one in the effect's row. `Execute` then takes the
 * number from `ValueFor`, multiplies it by a base from `Source` if it is a ratio, and passes the
 * product to `Apply`. HP takes a longer way through `ApplyToHP`, where healing bonus and defence
 * come in. The change that comes back decides whether the visual effect plays.
 */
#include "statuseffects/actions/change_attr_action.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "render/effects/fx_manager.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor {

ENGINE_RECORD(ChangeAttrAction::BuffCorrection) {
  type.Field("buffName", &ChangeAttrAction::BuffCorrection::buffName)
      .Field("maxAccumulatedTimes", &ChangeAttrAction::BuffCorrection::maxAccumulatedTimes)
      .Field("correctedValue", &ChangeAttrAction::BuffCorrection::correctedValue);
}

ENGINE_TYPE(ChangeAttrAction, LogicActionBase) {
  type.Field("attrName", &ChangeAttrAction::attrName)
      .Field("valueType", &ChangeAttrAction::valueType)
      .Field("valueSource", &ChangeAttrAction::valueSource)
      .Field("accumulated", &ChangeAttrAction::accumulated)
      .Field("value", &ChangeAttrAction::value)
      .Field("triggerFX", &ChangeAttrAction::triggerFX)
      .Field("allowApplyDefence", &ChangeAttrAction::allowApplyDefence)
      .Field("useBuffCorrection", &ChangeAttrAction::useBuffCorrection)
      .Field("specifiedBuffs", &ChangeAttrAction::specifiedBuffs);
}

// Asks for the damage sums only when `Source` will read them: for a ratio of damage with
// `accumulated` set. Any other setup asks for nothing.
BattleEventFlag ChangeAttrAction::GetBattleAttrRecordFlag() const {
  const bool ofDamage = valueSource == ValueSource::Damage || valueSource == ValueSource::ActualDamage;
  return valueType == ValueType::Ratio && ofDamage && accumulated ? BattleEventFlag::OnDamaged : BattleEventFlag{};
}

// Reads just the column of the gauge that this action changes. A 0 in the row also replaces
// `value`; without a row the configured number stays.
void ChangeAttrAction::Init(FightableCharacter&) {
  const StatusEffectData* row = effectData();
  if (!row) return;
  switch (attrName) {
    case GaugeKind::HP: value = row->attrActValueHP; break;
    case GaugeKind::SP: value = row->attrActValueSP; break;
    case GaugeKind::TP: value = row->attrActValueTP; break;
    case GaugeKind::Fury: value = row->attrActValueFury; break;
    case GaugeKind::Armor: value = row->attrActValueArmor; break;
  }
}

void ChangeAttrAction::Execute(FightableCharacter& character, const ActionArgs& args) {
  // A ratio of 0.25 of a maximum of 400 gives 100, while a plain value is used as it stands. A
  // negative number takes away from the gauge.
  const double amount = ValueFor(character) * (valueType == ValueType::Ratio ? Source(character, args) : 1.0);
  // `Apply` must stay first in this condition: it makes the change, which has to happen even when
  // there is no visual effect to play.
  if (Apply(character, amount) != 0.0 && ownerObject() && triggerFX.IsValid()) {
    FXManager::Instance().Play(triggerFX.ExportFXInfo(ownerObject(), false));
  }
}

// The optional tells "no correction applied" from "the corrections add up to 0": in the second
// case 0 is used, not `value`.
float ChangeAttrAction::ValueFor(const FightableCharacter& character) const {
  if (!useBuffCorrection) return value;
  std::optional<float> corrected;
  for (const BuffCorrection& correction : specifiedBuffs) {
    const Ref<StatusEffect> effect = character.GetStatusEffect(correction.buffName);
    if (!effect || correction.maxAccumulatedTimes <= 0) continue;
    // The 1 adds the first stack, which `accumulatedTimes` leaves out. With a limit of 3 and a
    // `correctedValue` of 0.5, an effect at 1 has two stacks and adds 1.0; at 4 it is held to
    // three and adds 1.5.
    const int stacks = std::min(correction.maxAccumulatedTimes, effect->accumulatedTimes() + 1);
    corrected = corrected.value_or(0.0f) + correction.correctedValue * static_cast<float>(stacks);
  }
  return corrected.value_or(value);
}

// `Current` and `Max` are read from the character being changed, the other sources from the
// event's arguments.
double ChangeAttrAction::Source(const FightableCharacter& character, const ActionArgs& args) const {
  switch (valueSource) {
    case ValueSource::Current: return ReadGauge(character, attrName).current;
    case ValueSource::Max: return ReadGauge(character, attrName).max;
    case ValueSource::Damage: return accumulated ? args.totalDamage : args.damage;
    case ValueSource::ActualDamage: return accumulated ? args.totalActualDamage : args.actualDamage;
    case ValueSource::AttackerAttack: return args.attackerAttack;
    case ValueSource::MakerAttack: return args.makerAttack;
    case ValueSource::ShiledResistDamage: return args.shieldResistDamage;
    case ValueSource::AttackerActualAttack: return args.attackerActualAttack;
  }
  return 0.0;
}

double ChangeAttrAction::Apply(FightableCharacter& character, double amount) const {
  const auto narrow = static_cast<float>(amount);
  switch (attrName) {
    case GaugeKind::HP: return ApplyToHP(character, amount);
    case GaugeKind::SP: character.ChangeSP(narrow, ChangeStatus::RecSPCommon, includeSamePlayerIDTargets); break;
    case GaugeKind::TP: character.ChangeTP(narrow, ChangeStatus::RecTPCommon); break;
    case GaugeKind::Fury: character.ChangeFuryValue(narrow); break;
    case GaugeKind::Armor: character.ChangeArmor(amount); break;
  }
  // For the gauges other than HP this is the amount asked for, not a result reported by the gauge.
  return amount;
}

double ChangeAttrAction::ApplyToHP(FightableCharacter& character, double amount) const {
  const Ref<SceneObject> makerObject = statusEffect_->maker();
  const Ref<FightableCharacter> maker = makerObject ? makerObject->GetComponent<FightableCharacter>() : nullptr;
  const float healingBonus = character.enhancement().addHPCoefficientEnh;
  // Only healing is scaled: with a bonus of 0.25, a gain of 100 becomes 125.
  if (amount > 0.0 && healingBonus > -1.0f) amount *= 1.0f + healingBonus;
  if (amount < 0.0 && allowApplyDefence) amount = ApplyDefence(amount, character, maker);
  return character.ChangeHPDefensively(
      amount, {.maker = maker, .buffName = statusEffect_->name, .ignoreInteractive = includeSamePlayerIDTargets});
}

}  // namespace quillmoor
