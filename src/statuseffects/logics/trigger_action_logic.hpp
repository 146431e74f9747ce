#pragma once

#include "characters/combat/character_battle_attr_recorder.hpp"
#include "statuseffects/conditions/logic_condition_base.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"

namespace quillmoor {

class LogicActionBase;
struct FightContext;

/// Makes an effect react. It listens to the bearer's battle events that its conditions name; when it is ready, the
/// conditions hold and chance allows, it runs its actions. Those may raise events that it hears in turn.
class TriggerActionLogic : public CharacterCooldownLogic {
 public:
  /// How deep a logic without a cooldown may be in its own triggers.
  static constexpr int kMaxTriggerDepth = 8;

  void Created() override { CollectEvents(conditions); }
  void OnStart() override;
  void OnFinish() override;
  bool OnUpdate() override;
  /// Each stack adds its probability.
  void OnAccumulate(const InnerData& layer) override { accumulatedTriggerRatio_ += RatioOf(layer); }
  void OnAccumulationDecrease(const InnerData& layer) override { accumulatedTriggerRatio_ -= RatioOf(layer); }

  bool IsListening(BattleEventFlag flag) const { return HasAny(listeningBattleEvents_, flag); }

  bool resetCooldwonOnAction = false;  ///< Otherwise failing by chance starts the cooldown too.
  float triggerRatio = 1.0f;           ///< Probability, 0 to 1. A row replaces it.
  int maxTriggerTimes = 0;             ///< So many triggers remove the effect; 0 for no limit. A row replaces it.
  bool triggerOnStart = false;
  bool triggerOnAvailable = false;  ///< At every update.
  bool triggerOnFinished = false;   ///< When the effect comes to its own end, not when it is removed.
  bool ignoreTriggerRatioOfConfig = false;
  int assistChainID = 0;           ///< Reported after each trigger when above 0.
  bool coolDownShownBuff = false;  ///< Tells the scripts the row's cooldown after each trigger.
  ConditionList conditions;        ///< Any one of them is enough.
  std::vector<Ref<LogicActionBase>> actions;

  // Which hits count for the actions that scale with all the damage taken.
  CharacterBattleAttrRecorder::AttackTypeFlag attackType = {};
  PropertyFlag attackerProperty = {};
  bool buffMakerOnly = false;

 private:
  void CollectEvents(const ConditionList& nodes);
  void InitActions();
  void SetSubscribed(bool subscribed);
  float RatioOf(const InnerData& layer) const;

  template <BattleEventFlag Flag>
  void OnGaugeChanged(ChangeStatus status);
  template <BattleEventFlag Flag>
  void OnHit(const FightContext& context);
  template <BattleEventFlag Flag>
  void OnBuffGiven(Ref<FightableCharacter> other, const std::string& buffName, StatusEffectType type);
  void OnHPChanged(ChangeStatus status, double hpChange);
  void OnBuffRemoved(const std::string& buffName, StatusEffectType type);
  void OnNewState(const std::string& stateName, WeaponType weapon, StateFlag type, const std::string& prevStateName);
  void OnAttackingBuff(const FightContext& context, const std::string& buffName, StatusEffectType type);
  void OnPuppetsGenerated();
  void OnCastSkill(int skillSlotIndex);
  void OnActivate();
  void OnDeactivate();
  void OnPreFinished() { Hear({}); }

  void Hear(const ConditionArgs& args, bool ignoreInteractive = false);
  void CheckTrigger(const ConditionArgs& args, bool ignoreInteractive = false);
  void Trigger(const ConditionArgs& args);
  void ExecuteActions(const ConditionArgs& args);
  void AnnounceTrigger();

  BattleEventFlag listeningBattleEvents_ = {};
  bool subscribed_ = false;
  float accumulatedTriggerRatio_ = 0.0f;
  int triggeredTimes_ = 0;
  int triggerDepth_ = 0;
  CharacterBattleAttrRecorder battleAttrRecorder_;
  BattleEventFlag recordFlag_ = {};
};

}  // namespace quillmoor
