/*
 * Turns what happens to a widget into tutorial events. The configured triggers are loaded into a
 * map from condition to event ID when the component is created; when a condition occurs it is
 * looked up there, and a bound ID is broadcast as TUTORIAL_EVENT, while an unbound condition does
 * nothing.
 */
#include "ui/tutorial/tutorial_event_trigger.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"

namespace quillmoor {

ENGINE_RECORD(TutorialEventTrigger::TriggerInfo) {
  type.Field("eventID", &TutorialEventTrigger::TriggerInfo::eventID)
      .Field("condition", &TutorialEventTrigger::TriggerInfo::condition);
}

ENGINE_TYPE(TutorialEventTrigger, Component) {
  using Self = TutorialEventTrigger;
  using enum Self::Condition;
  type.Field("triggers", &Self::triggers)
      .Message(WidgetEvent::enable, &Self::On<OnEnable>)
      .Message(WidgetEvent::disable, &Self::On<OnDisable>)
      .Message(WidgetEvent::click, &Self::On<OnClick>)
      .Message(WidgetEvent::dragStart, &Self::On<OnDragStart>)
      .Message(WidgetEvent::dragEnd, &Self::On<OnDragEnd>)
      .Message(WidgetEvent::press, &Self::OnPress);
}

void TutorialEventTrigger::Created() {
  for (const TriggerInfo& trigger : triggers) AddTrigger(trigger.condition, trigger.eventID);
  // Comes after the triggers are added, or an OnAwake one would find nothing bound.
  TriggerIf(Condition::OnAwake);
}

void TutorialEventTrigger::AddTrigger(Condition condition, std::string_view eventID) {
  // A condition holds one ID: adding a second for it replaces the first, and an empty ID leaves
  // the binding as it was.
  if (!eventID.empty()) events_[condition] = eventID;
}

void TutorialEventTrigger::TriggerIf(Condition condition) const {
  const auto bound = events_.find(condition);
  if (bound == events_.end()) return;
  const std::string eventID = bound->second;  // The step that hears it usually unbinds it.
  Messenger::Broadcast(MessengerEvents::TUTORIAL_EVENT, eventID);
}

void TutorialEventTrigger::OnPress(bool pressed) {
  // A release arrives here too and raises nothing.
  if (pressed) TriggerIf(Condition::OnPress);
}

}  // namespace quillmoor
