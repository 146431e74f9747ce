/*
 * Passes the widget messages of its object to a target, with their arguments. The type description
 * binds each message to an instance of Forward or ForwardWith, and all of these end in Send, which
 * alone decides whether the message goes out. Enabled and Disabled use the same path for messages
 * of their own.
 */
#include "ui/input/ui_forward_all_events.hpp"

#include "engine/core/scope_exit.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/host/input/key_code.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {

// The message is a template argument because the handlers are called without its name.
template <const std::string_view& Message>
void UIForwardAllEvents::Forward() {
  Send(Message, {});
}

template <const std::string_view& Message, class Argument>
void UIForwardAllEvents::ForwardWith(Argument argument) {
  Send(Message, argument);
}

ENGINE_TYPE(UIForwardAllEvents, Component) {
  using Self = UIForwardAllEvents;
  using namespace WidgetEvent;
  type.Field("target", &Self::target)
      .Field("targetRoot", &Self::targetRoot)
      .Field("targetName", &Self::targetName)
      .Message(submit, &Self::Forward<submit>)
      .Message(click, &Self::Forward<click>)
      .Message(doubleClick, &Self::Forward<doubleClick>)
      .Message(dragStart, &Self::Forward<dragStart>)
      .Message(dragOver, &Self::Forward<dragOver>)
      .Message(dragOut, &Self::Forward<dragOut>)
      .Message(dragEnd, &Self::Forward<dragEnd>)
      .Message(hover, &Self::ForwardWith<hover, bool>)
      .Message(press, &Self::ForwardWith<press, bool>)
      .Message(WidgetEvent::select, &Self::ForwardWith<WidgetEvent::select, bool>)
      .Message(tooltip, &Self::ForwardWith<tooltip, bool>)
      .Message(scroll, &Self::ForwardWith<scroll, float>)
      .Message(drag, &Self::ForwardWith<drag, Vector2>)
      .Message(drop, &Self::ForwardWith<drop, Ref<SceneObject>>)
      .Message(key, &Self::ForwardWith<key, KeyCode>);
}

void UIForwardAllEvents::Enabled() {
  // The search comes before the forward, which Send would drop without a target. A target once
  // found is kept and not searched for again.
  if (!target && !targetName.empty()) target = UIUtils::FindUIObject(targetRoot, targetName, false, true);
  Forward<WidgetEvent::enable>();
}

void UIForwardAllEvents::Disabled() { Forward<WidgetEvent::disable>(); }

void UIForwardAllEvents::Send(std::string_view message, const Value& argument) {
  // A click sent from A to B and back to A stops here, while a different message raised on the way
  // still passes.
  if (!target || target == &GetObject() || forwarding_ == message) return;
  // Putting the outer name back lets a message sent inside another leave the guard of the first
  // intact.
  const ScopeExit restore([this, outer = std::exchange(forwarding_, message)] { forwarding_ = outer; });
  target->SendMessage(message, argument);
}

}  // namespace quillmoor
