#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "statuseffects/battle_events.hpp"

namespace quillmoor {

class LogicConditionBase;
class StatusEffect;
struct StatusEffectData;

/// The roots of a logic, or the children of a condition.
using ConditionList = std::vector<Ref<LogicConditionBase>>;

void InitConditions(const ConditionList& conditions, FightableCharacter& character, StatusEffect& effect);
void UpdateConditions(const ConditionList& conditions, FightableCharacter& character);
/// True for an empty list, and else at the first that holds.
bool ConditionsHold(const ConditionList& conditions, FightableCharacter& self, const ConditionArgs& args);

/// A node of a condition tree. It holds when its own test passes and, if it has children, one of them holds.
class LogicConditionBase : public Component {
 public:
  enum class CheckTarget { Self, Target };

  /// At every start of the logic; it reaches the whole tree.
  void HandleInit(FightableCharacter& character, StatusEffect& effect);
  /// `self` is the logic's character. A disabled condition never holds.
  bool HandleEvaluate(FightableCharacter& self, const ConditionArgs& args);
  /// Once for each update of the logic.
  virtual void UpdateStatus(FightableCharacter& character) { UpdateConditions(subConditions, character); }

  bool invertResult = false;                    ///< Only for classes that allow it.
  CheckTarget checkTarget = CheckTarget::Self;  ///< Likewise. `Target` is the other character of the event.
  ConditionList subConditions;

  /// An evaluation that passes is only a trial, and uses nothing up.
  bool ignoreResetOnEvaluating = false;

 protected:
  virtual bool canInvertResult() const { return true; }
  virtual bool allowSpecifyCheckTarget() const { return true; }
  virtual void Init(FightableCharacter& character) {}
  virtual bool Evaluate(FightableCharacter& character, const ConditionArgs& args) = 0;

  /// Null when the effect has no row.
  const StatusEffectData* effectData() const;

 private:
  bool CheckSubConditions(FightableCharacter& self, const ConditionArgs& args) {
    return ConditionsHold(subConditions, self, args);
  }

  Ref<StatusEffect> statusEffect_;
};
ENGINE_ENUM(LogicConditionBase::CheckTarget, Self, Target)

/// Base of the conditions that always test the logic's own character and cannot be inverted.
class FixedCondition : public LogicConditionBase {
 protected:
  bool canInvertResult() const final { return false; }
  bool allowSpecifyCheckTarget() const final { return false; }
};

}  // namespace quillmoor
