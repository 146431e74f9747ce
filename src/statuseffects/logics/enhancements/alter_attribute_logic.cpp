/*
 * Turns one value of the bearer into enhancements, again at each update. OnStart takes the row's
 * numbers and clears the old results; it has to run first. OnUpdate then multiplies the value from
 * Source by each item's coefficient, limits the product, and writes it into a single record, which
 * is registered under the effect's name. An item whose product has not changed is skipped, so a
 * steady value costs no new registration.
 */
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "statuseffects/gauge.hpp"
#include "statuseffects/logics/conditional_logic.hpp"

namespace quillmoor {

/// Makes enhancements follow another value of the bearer, such as the HP that it has lost. While the conditions fail,
/// they stay as they are.
class AlterAttributeLogic : public ConditionalLogic {
 public:
  enum class ListenAttribute { HP, Armor, Defence, Attack, ComboCount, SP };
  enum class ValueType { Value, Ratio };
  /// For attack and defence, `Max` is the value before enhancements.
  enum class ValueSource { Max, Current, Changed };

  /// Each stands for the enhancement of the same name. The numbers are not their places in the record.
  // clang-format off
  enum class Attr {
    hitBloodExtra, attackValueEnh, attackEnh, defenceValueEnh, defenceEnh, attackSpeedEnh, damResistEnh,
    critDamResistEnh, damEnh, critEnh, critDamValueEnh, critDamEnh, critDamResistValueEnh, backDamValueEnh,
    backDamEnh, backDamResistEnh, moveSpeedEnh, parryEnh, shieldParryDamResEnh, damOnInjuredEnh, dodgeCDRecEnh,
    dodgeRecoverTimes, skillCDRecEnh, furyEnh, reqHitsValueEnh, propUpDamEnh, propDownDamResEnh, skillDamEnh,
    furyDamEnh, floatDamEnh, floatDamResistEnh, hitDamEnh, buffDamResistEnh, armorBrokenEnh, armorBrokenResistEnh,
    armorRecoverTimeEnh, healCoefficientEnh, burnCoefficientEnh, addHPCoefficientEnh
  };
  // clang-format on

  struct TargetAttrItem {
    Attr targetAttr = Attr::hitBloodExtra;
    float coefficient = 0.0f;
    float maxLimit = 0.0f;  ///< The largest size of the result, in either direction.
    // Kept unlimited so that OnUpdate can tell whether the source moved. It is working state, and
    // so is not among the described fields.
    double lastRaio = 0.0;  ///< The last result, before the limit.
  };

  void OnStart() override;
  bool OnUpdate() override;
  void OnFinish() override { character_->UnregisterEnhancement(effectName()); }

  std::vector<TargetAttrItem> targetAttrItems;  ///< A row's lists replace the coefficients and limits, by index.
  ListenAttribute listenAttr = ListenAttribute::HP;
  ValueType valueType = ValueType::Value;
  ValueSource valueSource = ValueSource::Max;

 private:
  double Source() const;
  double GaugeSource(GaugeKind kind) const;
  double EnhancedSource(float base, float ratio, float flat) const;

  // One record for all items, changed in place and handed over again at each registration. Two
  // items with the same target do not add up, because a write replaces what was there.
  const std::shared_ptr<EncryptedCharacterEnhancement> enh_ = std::make_shared<EncryptedCharacterEnhancement>();
};
ENGINE_ENUM(AlterAttributeLogic::ListenAttribute, HP, Armor, Defence, Attack, ComboCount, SP)
ENGINE_ENUM(AlterAttributeLogic::ValueType, Value, Ratio)
ENGINE_ENUM(AlterAttributeLogic::ValueSource, Max, Current, Changed)
ENGINE_ENUM(AlterAttributeLogic::Attr, hitBloodExtra, attackValueEnh, attackEnh, defenceValueEnh, defenceEnh,
            attackSpeedEnh, damResistEnh, critDamResistEnh, damEnh, critEnh, critDamValueEnh, critDamEnh,
            critDamResistValueEnh, backDamValueEnh, backDamEnh, backDamResistEnh, moveSpeedEnh, parryEnh,
            shieldParryDamResEnh, damOnInjuredEnh, dodgeCDRecEnh, dodgeRecoverTimes, skillCDRecEnh, furyEnh,
            reqHitsValueEnh, propUpDamEnh, propDownDamResEnh, skillDamEnh, furyDamEnh, floatDamEnh, floatDamResistEnh,
            hitDamEnh, buffDamResistEnh, armorBrokenEnh, armorBrokenResistEnh, armorRecoverTimeEnh, healCoefficientEnh,
            burnCoefficientEnh, addHPCoefficientEnh)

ENGINE_RECORD(AlterAttributeLogic::TargetAttrItem) {
  using Item = AlterAttributeLogic::TargetAttrItem;
  type.Field("targetAttr", &Item::targetAttr)
      .Field("coefficient", &Item::coefficient)
      .Field("maxLimit", &Item::maxLimit);
}

ENGINE_TYPE(AlterAttributeLogic, ConditionalLogic) {
  type.Field("targetAttrItems", &AlterAttributeLogic::targetAttrItems)
      .Field("listenAttr", &AlterAttributeLogic::listenAttr)
      .Field("valueType", &AlterAttributeLogic::valueType)
      .Field("valueSource", &AlterAttributeLogic::valueSource);
}

namespace {

/// Null for a number that is no member.
float CharacterEnhancement::* FieldOf(AlterAttributeLogic::Attr attr) {
  // The number serves as an index into the listed members, and the name found there picks the
  // field. So ENGINE_ENUM must list the members in the order of the enum, which must count from 0
  // without gaps. A negative number turns into a huge index and gives null too.
  const auto& members = EnumInfoOf<AlterAttributeLogic::Attr>().members;
  const auto index = static_cast<std::size_t>(attr);
  return index < members.size() ? CharacterEnhancement::AttributeNamed(members[index].name) : nullptr;
}

}  // namespace

void AlterAttributeLogic::OnStart() {
  const StatusEffectData* row = effectData();
  for (std::size_t i = 0; i < targetAttrItems.size(); ++i) {
    TargetAttrItem& item = targetAttrItems[i];
    // A list in the row may be shorter than the items: those beyond its end keep the numbers that
    // they were set up with.
    if (row && i < row->alterCoefficients.size()) item.coefficient = row->alterCoefficients[i];
    if (row && i < row->alterMaxLimits.size()) item.maxLimit = row->alterMaxLimits[i];
    item.lastRaio = 0.0;
  }
  ConditionalLogic::OnStart();
  // Cleared along with each `lastRaio`, so that a new run starts with both at zero. A first result
  // of 0 then counts as unchanged and registers nothing.
  enh_->Reset();
}

bool AlterAttributeLogic::OnUpdate() {
  if (targetAttrItems.empty()) return false;
  // The conditions come first in this test so that they get their samples even while the effect is
  // not running.
  if (!UpdateAndEvaluateConditions() || !IsEffectRunning()) return true;

  for (TargetAttrItem& item : targetAttrItems) {
    // With 600 of 1000 HP, `Changed` and `Ratio` give 0.4. A coefficient of 0.5 makes that 0.2,
    // and a limit of 0.15 cuts it to 0.15. With a coefficient of -0.5 the result is -0.15.
    const double result = Source() * item.coefficient;
    if (std::exchange(item.lastRaio, result) == result) continue;
    // The sign of the limit does not matter, which also keeps the lower bound from passing the
    // upper one. A limit of 0 holds the result at 0.
    const double limit = std::abs(item.maxLimit);
    if (const auto field = FieldOf(item.targetAttr))
      (*enh_).*field = static_cast<float>(Math::Clamp(result, -limit, limit));
    character_->RegisterEnhancement(effectName(), enh_);
  }
  return true;
}

double AlterAttributeLogic::Source() const {
  const CharacterEnhancement& total = character_->enhancement();
  switch (listenAttr) {
    case ListenAttribute::HP: return GaugeSource(GaugeKind::HP);
    case ListenAttribute::Armor: return GaugeSource(GaugeKind::Armor);
    case ListenAttribute::SP: return GaugeSource(GaugeKind::SP);
    case ListenAttribute::Defence:
      return EnhancedSource(character_->defence(), total.defenceEnh, total.defenceValueEnh);
    case ListenAttribute::Attack: return EnhancedSource(character_->attack(), total.attackEnh, total.attackValueEnh);
    case ListenAttribute::ComboCount: return character_->comboCount;
  }
  return 0.0;
}

double AlterAttributeLogic::GaugeSource(GaugeKind kind) const {
  const auto [current, max] = ReadGauge(*character_, kind);
  // Without a maximum there is no ratio to take, and the division below would be by zero.
  if (max <= 0.0) return 0.0;
  const double unit = valueType == ValueType::Ratio ? max : 1.0;
  switch (valueSource) {
    // The maximum is given as it is, even for `Ratio`, where dividing it by itself would always
    // give 1.
    case ValueSource::Max: return max;
    case ValueSource::Current: return current / unit;
    case ValueSource::Changed: return (max - current) / unit;
  }
  return 0.0;
}

double AlterAttributeLogic::EnhancedSource(float base, float ratio, float flat) const {
  // A base of 200 with a ratio of 0.5 and a flat 10 gives 200 * 1.5 + 10 = 310. A ratio below -1
  // leaves only the flat part instead of a negative product. `Changed` gives the same as `Current`
  // here, and `valueType` plays no part.
  return valueSource == ValueSource::Max ? base : base * std::max(0.0f, 1.0f + ratio) + flat;
}

}  // namespace quillmoor
