#pragma once

#include "characters/entity/gameplay_object.hpp"
#include "statemachine/runner/base_trigger.hpp"

namespace quillmoor {

class Reward;

/// Passes once a messenger event without arguments has arrived since the trigger was armed.
class EventReceivedTrigger : public BaseTrigger {
 public:
  void Created() override;
  void Destroyed() override;

  std::string eventName;  ///< Read on creation.

 protected:
  void Init(AIBehaviors& fsm) override { received_ = false; }
  bool Evaluate(AIBehaviors& fsm) override { return received_; }

 private:
  void OnEvent() { received_ = true; }

  bool received_ = false;
};

class LoadingCompletedTrigger : public BaseTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

class FullMapBattleTrigger : public BaseTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

class InBattleStageTrigger : public BaseTrigger {
 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// Never passes before the stage's clock has started.
class StageTimeTrigger : public BaseTrigger {
 public:
  float minTimeInclusive = 0.0f;  ///< Seconds.
  float maxTimeExclusive = 0.0f;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// For the machine of a reward.
class IsRewardPickedTrigger : public BaseTrigger {
 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  Ref<Reward> reward_;
};

/// Looks for the marks that states have left. With no marks to look for, or no gameplay object, it passes.
class GlobalMarkTrigger : public BaseTrigger {
 public:
  enum class CheckType { ContainsAny, ContainsAll };

  GameplayObject::MarkScope markScope = GameplayObject::MarkScope::Character;
  CheckType checkType = CheckType::ContainsAny;
  std::vector<std::string> marks = {""};

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  Ref<GameplayObject> go_;
};
ENGINE_ENUM(GlobalMarkTrigger::CheckType, ContainsAny, ContainsAll)

}  // namespace quillmoor
