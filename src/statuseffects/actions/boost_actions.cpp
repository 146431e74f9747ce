// The actions that help a fighter's next moves along. A row replaces the amount of each.

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "framework/lua_function_helper.hpp"
#include "statuseffects/actions/logic_action_base.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor {

/// Asks the scripts, which keep the combo, for another count. Heroes only.
class ChangeComboAction : public LogicActionBase {
 public:
  enum class ChangeMode { Change, Set };

  // Comes from the configuration alone: a row replaces the count but not the way it is applied.
  ChangeMode changeMode = ChangeMode::Change;
  int comboCount = 0;

 private:
  void Init(FightableCharacter&) override {
    // A row replaces the configured count even when its own value is 0.
    if (const StatusEffectData* row = effectData()) comboCount = row->comboValueChanged;
  }

  void Execute(FightableCharacter& character, const ActionArgs&) override {
    const auto setCount = LuaFunctionHelper::SetPlayerComboCount;
    // The setter is a script function that may not be set, in which case nothing happens. The cast
    // turns away fighters that are not heroes.
    if (!setCount || !Cast<Player>(&character)) return;
    // From a combo of 5, a count of 3 gives 8 with `Change` and 3 with `Set`. A negative count
    // lowers the combo: -2 gives 3. The character's own count is only read here; the new one goes
    // to the scripts.
    const double base = changeMode == ChangeMode::Change ? character.comboCount : 0;
    setCount(Math::ToInt(base + comboCount));
  }
};
ENGINE_ENUM(ChangeComboAction::ChangeMode, Change, Set)

ENGINE_TYPE(ChangeComboAction, LogicActionBase) {
  type.Field("changeMode", &ChangeComboAction::changeMode).Field("comboCount", &ChangeComboAction::comboCount);
}

// Gives the target back some of its dodges, by the configured amount or that of the effect's row.
class DodgeRecoverAction : public LogicActionBase {
 public:
  float recoverTimes = 0.0f;

 private:
  void Init(FightableCharacter&) override {
    if (const StatusEffectData* row = effectData()) recoverTimes = row->dodgeRecoverTimes;
  }

  void Execute(FightableCharacter& character, const ActionArgs&) override {
    // A character that is no longer valid is passed over.
    if (character.IsValid()) character.RecoverDodge(recoverTimes);
  }
};

ENGINE_TYPE(DodgeRecoverAction, LogicActionBase) { type.Field("recoverTimes", &DodgeRecoverAction::recoverTimes); }

/// Adds to the hits that charge a hero's skills.
class IncreaseHitsValueAction : public LogicActionBase {
 public:
  /// `Ratio` is a share of what each skill needs.
  enum class ValueType { Value, Ratio };

  float hitsValue = 0.0f;
  ValueType valueType = ValueType::Value;

 private:
  void Init(FightableCharacter&) override {
    if (const StatusEffectData* row = effectData()) hitsValue = row->hitsValueEnh;
  }

  void Execute(FightableCharacter& character, const ActionArgs&) override {
    // With `Ratio`, 0.5 stands for half of what each skill needs; with `Value`, the same 0.5 is
    // the plain number of hits added. A row changes the number but not this reading of it, so its
    // value has to suit the configured type.
    character.IncreaseHitsValueSimple(hitsValue, valueType == ValueType::Ratio);
  }
};
ENGINE_ENUM(IncreaseHitsValueAction::ValueType, Value, Ratio)

ENGINE_TYPE(IncreaseHitsValueAction, LogicActionBase) {
  type.Field("hitsValue", &IncreaseHitsValueAction::hitsValue).Field("valueType", &IncreaseHitsValueAction::valueType);
}

/// Enhances the target's attacks until its state changes.
class EnhanceAttackingAction : public LogicActionBase {
 public:
  CharacterEnhancement enhancement;

 private:
  void Init(FightableCharacter&) override {
    // Init fills the plain `enhancement` once, and each later run of Execute copies from it.
    // Without a row the configured values apply.
    if (const StatusEffectData* row = effectData()) enhancement.From(*row);
  }

  void Execute(FightableCharacter& character, const ActionArgs&) override {
    // The character takes the encrypted form, so a new record is built from the plain values for
    // each target.
    EncryptedCharacterEnhancement record;
    record.Reset(enhancement);
    character.AddAttackingEnhancement(record);
  }
};

ENGINE_TYPE(EnhanceAttackingAction, LogicActionBase) {
  type.Field("enhancement", &EnhanceAttackingAction::enhancement);
}

}  // namespace quillmoor
