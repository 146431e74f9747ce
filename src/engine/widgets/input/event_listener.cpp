/*
 * Passes each message that reaches the component on to the callback field of the same event, with
 * the object put first. The message table binds every event to its own instance of a relay
 * template, so one function body serves many fields. An unset callback is skipped.
 */
#include "engine/widgets/input/event_listener.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/input/widget_events.hpp"

namespace engine {

template <auto Member>
void EventListener::Relay() {
  // The callback is copied before the call, so a handler may replace or clear this very field
  // while it runs.
  if (const auto callback = this->*Member) callback(GetObject());
}

// `Argument` must match what the message carries, as the table below names it explicitly.
template <auto Member, class Argument>
void EventListener::RelayWith(Argument argument) {
  if (const auto callback = this->*Member) callback(GetObject(), argument);
}

ENGINE_TYPE(EventListener, Component) {
  using Self = EventListener;
  type.Message(WidgetEvent::hover, &Self::RelayWith<&Self::onHover, bool>)
      .Message(WidgetEvent::press, &Self::RelayWith<&Self::onPress, bool>)
      .Message(WidgetEvent::select, &Self::RelayWith<&Self::onSelect, bool>)
      .Message(WidgetEvent::click, &Self::Relay<&Self::onClick>)
      .Message(WidgetEvent::doubleClick, &Self::Relay<&Self::onDoubleClick>)
      .Message(WidgetEvent::dragStart, &Self::Relay<&Self::onDragStart>)
      .Message(WidgetEvent::drag, &Self::RelayWith<&Self::onDrag, Vector2>)
      .Message(WidgetEvent::dragEnd, &Self::Relay<&Self::onDragEnd>)
      .Message(WidgetEvent::dragOver, &Self::Relay<&Self::onDragOver>)
      .Message(WidgetEvent::dragOut, &Self::Relay<&Self::onDragOut>)
      .Message(WidgetEvent::drop, &Self::RelayWith<&Self::onDrop, Ref<SceneObject>>)
      .Message(WidgetEvent::scroll, &Self::RelayWith<&Self::onScroll, float>)
      .Message(WidgetEvent::tooltip, &Self::RelayWith<&Self::onTooltip, bool>)
      .Message(WidgetEvent::key, &Self::RelayWith<&Self::onKey, KeyCode>)
      .Message(WidgetEvent::submit, &Self::Relay<&Self::onSubmit>)
      .Message(WidgetEvent::disable, &Self::Relay<&Self::onDisable>);
}

Ref<EventListener> EventListener::Get(SceneObject& object) { return WidgetTools::GetOrAdd<EventListener>(object); }

// Really switching the component off sends no message, so the callback is run from here. A
// forwarded `WidgetEvent::disable` reaches the same callback through the table.
void EventListener::Disabled() { Relay<&EventListener::onDisable>(); }

}  // namespace engine
