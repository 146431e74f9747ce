#pragma once

#include "foundation/vocabulary/effect_records.hpp"
#include "statuseffects/actions/logic_action_base.hpp"
#include "statuseffects/gauge.hpp"

namespace quillmoor {

/// Changes each target's HP, SP, TP, fury or armor, by an amount or by a share of something. Shields do not stop it.
class ChangeAttrAction : public LogicActionBase {
 public:
  enum class ValueType { Ratio, Value };
  enum class ValueSource {
    Current,
    Max,
    Damage,
    ActualDamage,
    AttackerAttack,
    MakerAttack,
    ShiledResistDamage,
    AttackerActualAttack
  };

  /// Worth `correctedValue` for each stack of an effect on the target, up to a number of stacks.
  struct BuffCorrection {
    std::string buffName;
    int maxAccumulatedTimes = 0;
    float correctedValue = 0.0f;
  };

  BattleEventFlag GetBattleAttrRecordFlag() const override;

  GaugeKind attrName = GaugeKind::HP;
  ValueType valueType = ValueType::Ratio;
  ValueSource valueSource = ValueSource::Current;
  bool accumulated = false;  ///< The damage is all that the bearer has taken since the logic started.
  float value = 0.0f;        ///< A row replaces it.
  BaseFX triggerFX;          ///< Plays on the bearer.
  bool allowApplyDefence = false;
  bool useBuffCorrection = false;  ///< The sum of the corrections that apply, if any does, stands in for `value`.
  std::vector<BuffCorrection> specifiedBuffs;

 private:
  void Init(FightableCharacter& character) override;
  void Execute(FightableCharacter& character, const ActionArgs& args) override;

  float ValueFor(const FightableCharacter& character) const;
  double Source(const FightableCharacter& character, const ActionArgs& args) const;
  /// These two give the change that counts as made.
  double Apply(FightableCharacter& character, double amount) const;
  double ApplyToHP(FightableCharacter& character, double amount) const;
};
ENGINE_ENUM(ChangeAttrAction::ValueType, Ratio, Value)
ENGINE_ENUM(ChangeAttrAction::ValueSource, Current, Max, Damage, ActualDamage, AttackerAttack, MakerAttack,
            ShiledResistDamage, AttackerActualAttack)

}  // namespace quillmoor
