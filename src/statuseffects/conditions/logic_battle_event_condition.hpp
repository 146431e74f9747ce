#pragma once

#include "foundation/vocabulary/puppet_check_condition.hpp"
#include "statuseffects/conditions/logic_condition_base.hpp"

namespace quillmoor {

/// Holds for certain battle events, and makes its trigger logic listen to them. Each further field is tested only for
/// the events that carry its argument, and passes when it is empty.
class LogicBattleEventCondition : public FixedCondition {
 public:
  BattleEventFlag eventType = {};  ///< With none, it always holds.
  ChangeStatus changeStatus = {};
  AttackFlag attackType = {};
  SkillFlag attackSkillType = {};
  std::vector<int> projectileIDs;
  ProjectileIDCheckMode projectileCheckMode = ProjectileIDCheckMode::Contain;
  StateFlag stateType = {};
  std::vector<std::string> selfStates;
  std::vector<std::string> selfPrevStates;
  std::vector<std::string> selfStatesExcepton;  ///< These two rule changes of state out.
  std::vector<std::string> selfPrevStatesException;
  std::vector<std::string> opponentStates;
  BuffFlag buffType = {};
  std::vector<std::string> buffNames;
  PuppetCheckCondition puppetCondition;
  SkillSlotIndexFlag skillSlotIndex = {};
  bool onlyCheckHPIncreased = false;

 private:
  bool Evaluate(FightableCharacter& character, const ConditionArgs& args) override;
  bool AcceptsHit(const ConditionArgs& args) const;
  bool AcceptsStateChange(const ConditionArgs& args) const;
};

}  // namespace quillmoor
