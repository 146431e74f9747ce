#pragma once

#include "foundation/vocabulary/comparison.hpp"

namespace quillmoor {

class FightableCharacter;

struct CheckArgs {
  void Reset() { isParried = false; }

  bool isParried = false;
};

/// How full one of the character's gauges is.
struct ValueCondition {
  enum class ValueType { HP, SP, Fury };

  bool Check(const FightableCharacter& character) const;
  float GetCurrentRatio(const FightableCharacter& character) const;

  ValueType valueType = ValueType::HP;
  CompareType compareType = CompareType::Equal;
  float targetRatio = 0.0f;
  bool checkEvenDying = false;  ///< Otherwise it fails at 0 HP.
};
ENGINE_ENUM(ValueCondition::ValueType, HP, SP, Fury)

struct BuffCondition {
  enum class Type { AnyDebuff, AnyBlockBuff };

  bool Check(const FightableCharacter& character) const;

  Type type = Type::AnyDebuff;
};
ENGINE_ENUM(BuffCondition::Type, AnyDebuff, AnyBlockBuff)

/// Never holds without arguments.
struct BattleCondition {
  enum class Type { OnParried };

  bool Check(const CheckArgs* args) const { return args && type == Type::OnParried && args->isParried; }

  Type type = Type::OnParried;
};
ENGINE_ENUM(BattleCondition::Type, OnParried)

enum class ConditionType { None, ValueCondition, BuffCondition, BattleCondition };
ENGINE_ENUM(ConditionType, None, ValueCondition, BuffCondition, BattleCondition)

/// A single test as a plain record, for logics that need no tree of components. `type` picks the part that counts.
struct LogicCondition {
  bool Check(const FightableCharacter& character, const CheckArgs* args = nullptr) const;

  ConditionType type = ConditionType::None;
  ValueCondition valueCondition;
  BuffCondition buffCondition;
  BattleCondition battleCondition;
};

}  // namespace quillmoor
