#pragma once

#include "statemachine/runner/savable_component.hpp"
#include "statemachine/runner/tagged_object_finder.hpp"

namespace quillmoor {

class AIBehaviors;
class BaseState;

/// A condition on which a machine changes state. A state's triggers are armed while it is current; a machine's global
/// triggers are never disarmed, but are armed again at every change.
class BaseTrigger : public SavableComponent {
 public:
  /// Arms this trigger and its sub-triggers.
  void HandleInit(AIBehaviors& fsm, const ObjectFinderPtr& parentObjectFinder);
  void HandleUninit(AIBehaviors& fsm);

  /// Whether the trigger fires: it is enabled, its state is available, its condition holds, and so does that of at
  /// least one sub-trigger, if it has any.
  bool CheckEvaluate(AIBehaviors& fsm);
  bool CheckSubTriggers(AIBehaviors& fsm);
  /// Fires without asking.
  bool HandleEvaluate(AIBehaviors& fsm);

  /// What firing does. Subclasses may pick another state, pass parameters or do nothing.
  virtual void ChangeToTransitionState(AIBehaviors& fsm);

  void AddSubTrigger(Ref<BaseTrigger> subTrigger);

  void Created() override;

  Ref<BaseState> transitionState;
  Ref<BaseTrigger> parentTrigger;
  std::vector<Ref<BaseTrigger>> subTriggers;
  bool ownsObjectFinder = false;
  ObjectFinderPtr objectFinder;  ///< When content gives none, it is made as the trigger is first armed.
  bool invertResult = false;

 protected:
  virtual ObjectFinderPtr CreateObjectFinder() { return std::make_shared<TaggedObjectFinder>(); }
  /// Each time the trigger is armed, and disarmed.
  virtual void Init(AIBehaviors& fsm) {}
  virtual void Uninit(AIBehaviors& fsm) {}
  virtual bool Evaluate(AIBehaviors& fsm) = 0;
  virtual bool CheckTransitionState();
  virtual bool CanInvertResult() { return true; }
};

}  // namespace quillmoor
