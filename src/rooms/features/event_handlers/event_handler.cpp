/*
 * Polls condition-action rules once per frame. The manager initialises its handlers on its first
 * tick and then updates them from last to first. A handler evaluates its conditions in order, and
 * each that holds uses up a repeat, may have to pass a random draw, and runs the actions of its
 * own group, at once or after a delay.
 */
#include "rooms/features/event_handlers/event_handler.hpp"

#include <algorithm>
#include <ranges>

#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor::EventHandler {

ENGINE_TYPE(BaseCondition, Component) {
  type.Field("group", &BaseCondition::group).Field("subConditions", &BaseCondition::subConditions);
}

bool BaseCondition::CheckSubConditions() {
  const auto holds = [](const Ref<BaseCondition>& condition) { return condition && condition->HandleEvaluate(); };
  // One holding sub-condition is enough, and those after it are not evaluated in that pass. A list
  // with nothing but empty entries fails, unlike an empty list.
  return subConditions.empty() || std::ranges::any_of(subConditions, holds);
}

// The hook is virtual, so each condition's own override runs. Sub-conditions must not lead back to
// their parent, or this would never end.
void BaseCondition::Visit(void (BaseCondition::*hook)()) {
  (this->*hook)();
  for (const Ref<BaseCondition>& condition : subConditions) {
    if (condition) condition->Visit(hook);
  }
}

ENGINE_TYPE(BaseAction, Component) { type.Field("group", &BaseAction::group); }

ENGINE_TYPE(EventHandlerHandler, Component) {
  type.Field("isEnabled", &EventHandlerHandler::isEnabled)
      .Field("name", &EventHandlerHandler::name)
      .Field("condtions", &EventHandlerHandler::condtions)
      .Field("actions", &EventHandlerHandler::actions);
}

void EventHandlerHandler::InitEventHandler(EventHandlerManager& manager) {
  InitConditions();
  Init(manager);
}

void EventHandlerHandler::InitConditions() {
  for (const Ref<BaseCondition>& condition : condtions) {
    if (condition) condition->HandleInit();
  }
}

ENGINE_TYPE(EventHandlerHandlerEx, EventHandlerHandler) {
  type.Field("repeatTimes", &EventHandlerHandlerEx::repeatTimes)
      .Field("probability", &EventHandlerHandlerEx::probability)
      .Field("actionDelay", &EventHandlerHandlerEx::actionDelay)
      .Field("isFinished", &EventHandlerHandlerEx::isFinished);
}

bool EventHandlerHandlerEx::HandleUpdate(EventHandlerManager& manager) {
  if (!isEnabled) return false;
  bool anyHeld = false;
  for (const Ref<BaseCondition>& condition : condtions) {
    // Checked for every condition, so with one repeat left and two conditions holding in the same
    // frame, only the first gets to run.
    if (isFinished) break;
    if (!condition || !condition->HandleEvaluate()) continue;

    anyHeld = true;
    // Counted when the condition holds, not when delayed actions run: 2 becomes 1, then 0 and
    // finished. A count that starts at 0 never gets here and stays unlimited.
    if (repeatTimes > 0 && --repeatTimes == 0) isFinished = true;
    if (probability > 0.0f && !MathHelper::TestRatio(probability)) continue;
    if (actionDelay > 0.0f) {
      StartTask(ExecuteActions(condition, actionDelay));
    } else {
      ExecuteActions(*condition);
    }
  }
  return anyHeld;
}

void EventHandlerHandlerEx::ExecuteActions(BaseCondition& condition) {
  condition.BeforeExcuteAction();
  for (const Ref<BaseAction>& action : actions) {
    if (action && action->group == condition.group) action->Execute(*this);
  }
  condition.AfterExcuteAction();
  // Reported once per run, even if no action matched the group.
  RoomStatic::OnEventExecute(name);
}

Task<> EventHandlerHandlerEx::ExecuteActions(Ref<BaseCondition> condition, float delay) {
  co_await Seconds(delay);
  // The condition may have been destroyed during the wait. Whether it still holds is not asked
  // again.
  if (condition) ExecuteActions(*condition);
}

ENGINE_TYPE(EventHandlerManager, Component) { type.Field("eventHandlers", &EventHandlerManager::eventHandlers); }

void EventHandlerManager::Init() {
  for (const Ref<EventHandlerHandler>& handler : eventHandlers | std::views::reverse) {
    if (handler) handler->InitEventHandler(*this);
  }
}

void EventHandlerManager::Tick() {
  // By index, since an action may replace the list.
  for (std::size_t index = eventHandlers.size(); index-- > 0;) {
    // If an action at index 4 leaves a list of two, indexes 3 and 2 are passed over and the loop
    // goes on at 1.
    if (index < eventHandlers.size() && eventHandlers[index]) eventHandlers[index]->HandleUpdate(*this);
  }
}

}  // namespace quillmoor::EventHandler
