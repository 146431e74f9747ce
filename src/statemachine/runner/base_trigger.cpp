/*
 * Runs a tree of conditions. Arming goes from a trigger to its sub-triggers and hands down the
 * object finder, and disarming takes the same path. A check stops at the first part that fails and
 * asks sub-triggers last; firing is a separate call that does not check again.
 */
#include "statemachine/runner/base_trigger.hpp"

#include "engine/core/types/describe.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/runner/trigger_list.hpp"

namespace quillmoor {

ENGINE_TYPE(BaseTrigger, SavableComponent) {
  type.Field("transitionState", &BaseTrigger::transitionState)
      .Field("parentTrigger", &BaseTrigger::parentTrigger)
      .Field("subTriggers", &BaseTrigger::subTriggers)
      .Field("ownsObjectFinder", &BaseTrigger::ownsObjectFinder)
      .Field("objectFinder", &BaseTrigger::objectFinder)
      .Field("invertResult", &BaseTrigger::invertResult);
}

void BaseTrigger::Created() {
  ForEachTrigger(subTriggers, [this](BaseTrigger& sub) { sub.parentTrigger = this; });
}

void BaseTrigger::HandleInit(AIBehaviors& fsm, const ObjectFinderPtr& parentObjectFinder) {
  // A finder made here mainly answers whether custom tags are used; if not, the parent's replaces
  // it at once.
  if (!objectFinder) objectFinder = CreateObjectFinder();
  if (objectFinder->useCustomTags) {
    ownsObjectFinder = true;
  } else {
    objectFinder = parentObjectFinder;
  }
  // The finder must be settled before this call, so that `Init` can use it.
  Init(fsm);
  ForEachTrigger(subTriggers, [&](BaseTrigger& sub) { sub.HandleInit(fsm, objectFinder); });
}

void BaseTrigger::HandleUninit(AIBehaviors& fsm) {
  Uninit(fsm);
  ForEachTrigger(subTriggers, [&](BaseTrigger& sub) { sub.HandleUninit(fsm); });
}

bool BaseTrigger::CheckEvaluate(AIBehaviors& fsm) {
  if (!CheckTransitionState()) return false;
  // Inversion touches only the trigger's own condition: true with `invertResult` set fails, but
  // sub-triggers must still pass.
  const bool invert = CanInvertResult() && invertResult;
  return IsEnabled() && Evaluate(fsm) != invert && CheckSubTriggers(fsm);
}

bool BaseTrigger::CheckSubTriggers(AIBehaviors& fsm) {
  // A list holding nothing but empty slots is not empty, so it fails.
  return subTriggers.empty() || FindTrigger(subTriggers, [&](BaseTrigger& sub) { return sub.CheckEvaluate(fsm); });
}

bool BaseTrigger::HandleEvaluate(AIBehaviors& fsm) {
  ChangeToTransitionState(fsm);
  return true;
}

void BaseTrigger::ChangeToTransitionState(AIBehaviors& fsm) { fsm.ChangeActiveState(transitionState); }

void BaseTrigger::AddSubTrigger(Ref<BaseTrigger> subTrigger) {
  // Adding does not arm: that waits for this trigger's next `HandleInit`.
  subTrigger->parentTrigger = this;
  subTriggers.push_back(subTrigger);
}

bool BaseTrigger::CheckTransitionState() { return !transitionState || transitionState->Available(); }

}  // namespace quillmoor
