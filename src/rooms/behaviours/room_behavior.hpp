#pragma once

#include <span>
#include <vector>

#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Decides when the behaviour on the same object activates.
class RoomBehaviorCondition : public Component {
 public:
  /// Forgets what it has heard. Runs when the behaviour ends.
  virtual void Clear() {}
  /// May use up a remembered event.
  virtual bool Evaluate() = 0;
};

/// One step of a stage's script. Once begun it waits for its conditions, or for another behaviour to activate it, does
/// its work, and stays activated until it is ended. Behaviours drive each other through their actions alone.
class RoomBehavior : public Component {
 public:
  enum class ConditionCheckType { Any, All };

  struct Action {
    enum class Type { Activate, Deactivate };

    Type type = Type::Activate;
    std::vector<Ref<RoomBehavior>> behavoirs;
  };

  void Created() override;
  void Enabled() override;
  void Disabled() override;

  /// False when it is running already. The conditions are first looked at when this frame ends.
  virtual bool Begin();
  /// False when it is not running, or is in the middle of ending.
  virtual bool End();
  /// Ends it and begins it afresh.
  void Reactivate();
  /// Only while it is running. Deactivating ends an activated behaviour and leaves a waiting one alone.
  void SetActivated(bool act);

  bool CheckConditions();
  static void DoActions(std::span<const Action> actions);

  bool isRunning() const { return isRunning_; }
  bool isActivated() const { return isActivated_; }

  ConditionCheckType conditionCheckType = ConditionCheckType::Any;
  float activeDelay = 0.0f;  ///< Seconds between being triggered and being activated.
  std::vector<Action> actionsOnActivated;
  std::vector<Action> actionsOnFinished;

 protected:
  virtual void OnReactivate() {}
  virtual void OnTriggeredInternal() {}
  virtual void OnActivatedInternal() {}
  virtual void OnFinishedInternal() {}

  /// For work that reports its own completion. It is harmless once the behaviour is gone.
  Delegate<void()> EndCallback();

 private:
  Task<> AutoActivate();
  Task<> SetActivatedInternal();
  void StartPolling();
  bool CheckAnyConditions();
  bool CheckAllCnditions();
  void OnTriggered() { OnTriggeredInternal(); }
  void OnActivated();
  void OnFinshed();

  std::vector<Ref<RoomBehaviorCondition>> conditions_;
  TaskHandle polling_;
  TaskHandle activation_;
  bool isRunning_ = false;
  bool isActivated_ = false;
  bool isEnding_ = false;
};
ENGINE_ENUM(RoomBehavior::ConditionCheckType, Any, All)
ENGINE_ENUM(RoomBehavior::Action::Type, Activate, Deactivate)

/// Begins again by itself after each end, until it has begun `maxExecutionTimes` times.
class RoomBehaviorRepeatable : public RoomBehavior {
 public:
  void Tick() override;
  bool Begin() override;
  bool End() override;

  int executedTimes() const { return executedTimes_; }

  int maxExecutionTimes = 1;
  float executionCooldown = 0.0f;  ///< Seconds from an end to the next begin.

 protected:
  void OnReactivate() override;

 private:
  bool isRestarting_ = false;
  int executedTimes_ = 0;
  float cdRemainTime_ = 0.0f;
};

}  // namespace quillmoor
