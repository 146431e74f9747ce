#pragma once

#include "foundation/vocabulary/puppet_check_condition.hpp"
#include "statuseffects/battle_events.hpp"
#include "statuseffects/status_effect.hpp"

namespace quillmoor {

/// Something that a trigger logic does. Most actions first select characters and run once for each.
class LogicActionBase : public Component {
 public:
  using Characters = std::vector<Ref<FightableCharacter>>;

  enum class ActionTarget {
    Self,
    Target,  ///< The other character of the event.
    Puppet,
    FindInRadius,
    PuppetOnwer,  ///< Of a bearer that is a puppet.
    ActivedSelfPlayer,
  };
  enum class FindFactionType { Friends, Opponents };

  /// At every start of the logic.
  void HandleInit(FightableCharacter& character, StatusEffect& effect);
  /// `self` is the bearer. The action may set off events that run it again before it returns.
  void HandleExecute(FightableCharacter& self, Ref<FightableCharacter> target, const ActionArgs& args);
  /// Appends to the list.
  void GetActionTargets(FightableCharacter& self, Ref<FightableCharacter> target, Characters& list) const;
  /// The events whose sums it needs in its arguments.
  virtual BattleEventFlag GetBattleAttrRecordFlag() const { return {}; }

  ActionTarget actionTarget = ActionTarget::Self;
  FindFactionType findCenter = FindFactionType::Friends;  ///< Around the bearer, or around the event's other character.
  FindFactionType findFaction = FindFactionType::Friends;  ///< As the bearer sees them.
  float findRadius = 0.0f;
  PuppetCheckCondition puppetCondition;
  bool includeSamePlayerIDTargets = false;  ///< One of the local user's heroes stands for all of them.

 protected:
  LogicActionBase() = default;

  /// False makes it run once, through the second `Execute`.
  virtual bool needTarget() const { return true; }
  virtual void Init(FightableCharacter& character) {}
  virtual void Execute(FightableCharacter& character, const ActionArgs& args) {}
  virtual void Execute(FightableCharacter& self, Ref<FightableCharacter> target, const ActionArgs& args) {}

  /// Null when the effect has no row.
  const StatusEffectData* effectData() const { return statusEffect_->effectData.get(); }
  /// The row's level; 1 without a row.
  int effectLevel() const;
  Ref<SceneObject> ownerObject() const { return statusEffect_->owner(); }

  Ref<StatusEffect> statusEffect_;

 private:
  void GetCommonActionTargets(Ref<FightableCharacter> character, Characters& list) const;
  void FindInRadius(Ref<FightableCharacter> center, Characters& list) const;
};
ENGINE_ENUM(LogicActionBase::ActionTarget, Self, Target, Puppet, FindInRadius, PuppetOnwer, ActivedSelfPlayer)
ENGINE_ENUM(LogicActionBase::FindFactionType, Friends, Opponents)

}  // namespace quillmoor
