/*
 * Takes a behaviour from begin to end. A polling task asks the conditions while it waits,
 * activation starts a second task that sits out the delay and does the work, and ending stops both
 * tasks before the finishing work. `isRunning_` gates this path, so an activation sent to a
 * behaviour that has not begun is dropped. Actions reach other behaviours through `SetActivated`,
 * which can end them within the same call. The repeatable kind extends `Begin` and `End` to count
 * its runs, and `Tick` starts the next one.
 */
#include "rooms/behaviours/room_behavior.hpp"

#include <algorithm>

#include "engine/core/scope_exit.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(RoomBehaviorCondition, Component) {}

ENGINE_RECORD(RoomBehavior::Action) {
  type.Field("type", &RoomBehavior::Action::type).Field("behavoirs", &RoomBehavior::Action::behavoirs);
}

ENGINE_TYPE(RoomBehavior, Component) {
  type.Field("conditionCheckType", &RoomBehavior::conditionCheckType)
      .Field("activeDelay", &RoomBehavior::activeDelay)
      .Field("actionsOnActivated", &RoomBehavior::actionsOnActivated)
      .Field("actionsOnFinished", &RoomBehavior::actionsOnFinished);
}

ENGINE_TYPE(RoomBehaviorRepeatable, RoomBehavior) {
  type.Field("maxExecutionTimes", &RoomBehaviorRepeatable::maxExecutionTimes)
      .Field("executionCooldown", &RoomBehaviorRepeatable::executionCooldown);
}

void RoomBehavior::Created() { conditions_ = GetComponents<RoomBehaviorCondition>(); }

void RoomBehavior::Enabled() {
  if (isRunning_ && !isActivated_) StartPolling();
}

void RoomBehavior::Disabled() {
  if (isRunning_ && !isActivated_) polling_.Stop();
}

bool RoomBehavior::Begin() {
  if (isRunning_) return false;
  isRunning_ = true;
  isActivated_ = false;
  StartPolling();
  return true;
}

bool RoomBehavior::End() {
  if (!isRunning_ || isEnding_) return false;
  polling_.Stop();
  activation_.Stop();  // Cuts a delay short. An activation that is past its delay has no wait left, and runs out.

  // `isRunning_` stays true until the finishing work is over, so an action that leads back here
  // finds both `Begin` and `End` refused.
  isEnding_ = true;
  {
    const ScopeExit done([this] { isEnding_ = false; });
    OnFinshed();
  }
  isRunning_ = false;
  isActivated_ = false;
  return true;
}

void RoomBehavior::Reactivate() {
  End();
  OnReactivate();
  Begin();
}

void RoomBehavior::SetActivated(bool act) {
  if (!isRunning_ || act == isActivated_) return;
  isActivated_ = act;
  if (act) {
    activation_ = StartTask(SetActivatedInternal());
  } else {
    End();
  }
}

bool RoomBehavior::CheckConditions() {
  return conditionCheckType == ConditionCheckType::Any ? CheckAnyConditions() : CheckAllCnditions();
}

void RoomBehavior::DoActions(std::span<const Action> actions) {
  for (const Action& action : actions) {
    for (const Ref<RoomBehavior>& behavior : action.behavoirs) {
      if (behavior) behavior->SetActivated(action.type == Action::Type::Activate);
    }
  }
}

// `End` is virtual, so a repeatable behaviour that is ended this way schedules its next run too.
Delegate<void()> RoomBehavior::EndCallback() {
  return Guarded(this, [this] { End(); });
}

Task<> RoomBehavior::AutoActivate() {
  while (!isActivated_) {
    co_await EndOfFrame();
    if (CheckConditions()) SetActivated(true);
  }
}

Task<> RoomBehavior::SetActivatedInternal() {
  OnTriggered();
  if (activeDelay > 0.0f) {
    // Being triggered may already have ended the behaviour, and the delay must not start for one
    // that has stopped.
    if (!isActivated_) co_return;
    co_await Seconds(activeDelay);
  }
  OnActivated();
}

void RoomBehavior::StartPolling() {
  // An empty list would satisfy `All` at once. A behaviour without conditions is not polled, and
  // waits for `SetActivated`.
  if (conditions_.empty()) return;
  polling_.Stop();
  polling_ = StartTask(AutoActivate());
}

// Evaluating can change a condition, so it matters that these two stop at the first that decides.
bool RoomBehavior::CheckAnyConditions() {
  return std::ranges::any_of(conditions_, [](const auto& condition) { return condition && condition->Evaluate(); });
}

// A condition that is gone counts as false: it blocks `All` for good, while `Any` passes over it.
bool RoomBehavior::CheckAllCnditions() {
  return std::ranges::all_of(conditions_, [](const auto& condition) { return condition && condition->Evaluate(); });
}

void RoomBehavior::OnActivated() {
  OnActivatedInternal();
  DoActions(actionsOnActivated);
}

void RoomBehavior::OnFinshed() {
  OnFinishedInternal();
  DoActions(actionsOnFinished);
  // Cleared last, so that events which the finishing actions set off are forgotten as well.
  for (const auto& condition : conditions_) {
    if (condition) condition->Clear();
  }
}

void RoomBehaviorRepeatable::Tick() {
  if (!isRestarting_) return;
  cdRemainTime_ -= Time::Delta();
  if (cdRemainTime_ > 0.0f) return;
  isRestarting_ = false;
  Begin();
}

bool RoomBehaviorRepeatable::Begin() {
  if (!RoomBehavior::Begin()) return false;
  ++executedTimes_;
  return true;
}

bool RoomBehaviorRepeatable::End() {
  if (!RoomBehavior::End()) return false;
  // With a maximum of 3, the ends of runs 1 and 2 schedule another, and the end of run 3 does not.
  if (executedTimes_ < maxExecutionTimes) {
    isRestarting_ = true;
    cdRemainTime_ = executionCooldown;
  }
  return true;
}

// Runs between `End` and `Begin`. It drops the restart that `End` may just have scheduled, and the
// `Begin` that follows counts as run 1.
void RoomBehaviorRepeatable::OnReactivate() {
  isRestarting_ = false;
  executedTimes_ = 0;
  cdRemainTime_ = 0.0f;
}

}  // namespace quillmoor
