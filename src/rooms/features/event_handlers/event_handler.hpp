#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

/// Condition-action rules for a scene, looked at in every frame. Unlike room behaviours they do not wait for the battle
/// to begin. Empty entries of any list are skipped.
namespace quillmoor::EventHandler {

class EventHandlerHandler;
class EventHandlerManager;

class BaseCondition : public Component {
 public:
  /// These three go through the condition and then, depth first, its sub-conditions.
  void HandleInit() { Visit(&BaseCondition::Init); }
  void BeforeExcuteAction() { Visit(&BaseCondition::BeforeActionExcute); }
  void AfterExcuteAction() { Visit(&BaseCondition::AfterActionExcuted); }

  /// True when it is enabled and holds, and, if it has sub-conditions, one of them does.
  bool HandleEvaluate() { return IsEnabled() && Evaluate() && CheckSubConditions(); }
  bool CheckSubConditions();
  /// A condition, unlike a state machine's trigger, leads to no state.
  virtual void ChangeToTransitionState() {}

  int group = 0;  ///< It runs the handler's actions of this group.
  std::vector<Ref<BaseCondition>> subConditions;

 protected:
  virtual void Init() {}
  virtual bool Evaluate() = 0;
  virtual void BeforeActionExcute() {}
  virtual void AfterActionExcuted() {}

 private:
  void Visit(void (BaseCondition::*hook)());
};

class BaseAction : public Component {
 public:
  virtual void Execute(EventHandlerHandler& handler) = 0;

  int group = 0;
};

class EventHandlerHandler : public Component {
 public:
  virtual void Init(EventHandlerManager& manager) = 0;
  /// True when a condition held.
  virtual bool HandleUpdate(EventHandlerManager& manager) = 0;
  virtual void InitEventHandler(EventHandlerManager& manager);

  bool isEnabled = true;
  std::string name;  ///< The argument of "OnEventExecute".
  std::vector<Ref<BaseCondition>> condtions;
  std::vector<Ref<BaseAction>> actions;

 private:
  void InitConditions();
};

/// Runs the actions of each condition that holds, in every frame that it does, until its repeats are used up.
class EventHandlerHandlerEx : public EventHandlerHandler {
 public:
  void Init(EventHandlerManager& manager) override { isFinished = false; }
  bool HandleUpdate(EventHandlerManager& manager) override;

  void ExecuteActions(BaseCondition& condition);
  Task<> ExecuteActions(Ref<BaseCondition> condition, float delay);

  int repeatTimes = 1;       ///< Counts down, also when the draw fails. 0 or less is unlimited.
  float probability = 0.0f;  ///< 0 or less is always.
  float actionDelay = 0.0f;  ///< Seconds.
  bool isFinished = false;
};

/// Runs its handlers, from the last to the first.
class EventHandlerManager : public Component {
 public:
  void Init();

  int eventHandlerCount() const { return static_cast<int>(eventHandlers.size()); }
  const std::vector<Ref<EventHandlerHandler>>& GetAllEventHandlers() const { return eventHandlers; }
  Ref<EventHandlerHandler> GetEventHandlereByIndex(int index) const { return eventHandlers.at(index); }
  void ReplaceAllEventHandlers(std::vector<Ref<EventHandlerHandler>> handlers) { eventHandlers = std::move(handlers); }

  void FirstTick() override { Init(); }
  void Tick() override;

  std::vector<Ref<EventHandlerHandler>> eventHandlers;
};

}  // namespace quillmoor::EventHandler
