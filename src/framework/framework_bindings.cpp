/*
 * Publishes framework classes and helper functions to scripts under the quoted names. Scripts
 * reach the messenger through `MessengerLuaHelper`, except that broadcasts go straight to
 * `Messenger`.
 */
#include "engine/script/binding.hpp"
#include "foundation/events/messenger.hpp"
#include "framework/application_helper.hpp"
#include "framework/messenger_lua_helper.hpp"
#include "framework/registry/base.hpp"
#include "framework/registry/message.hpp"

namespace quillmoor {
namespace {

// Names one instance of the `Broadcast` template so that it can be bound: `kBroadcast<Value,
// Value>` points to the version that takes an event name and two values.
template <class... Values>
constexpr void (*kBroadcast)(std::string_view, const Values&...) = &Messenger::Broadcast<Values...>;

}  // namespace

SCRIPT_CLASS(Base) {}
SCRIPT_CLASS(Manager) {}
SCRIPT_CLASS(View) { type.Function("OnMessage", &View::OnMessage); }

SCRIPT_TABLE(ApplicationHelper) {
  type.Function("SetFPS", &ApplicationHelper::SetFPS)
      .Function("CopyTextToClipboard", &ApplicationHelper::CopyTextToClipboard)
      .Function("Quit", &ApplicationHelper::Quit);
}

// `Broadcast` is registered once per argument count, from none to three values after the event
// name. A fourth value needs another line here.
SCRIPT_TABLE(MessengerLuaHelper) {
  type.Function("AddListener", &MessengerLuaHelper::AddListener, nullptr)
      .Function("AddListenerOnce", &MessengerLuaHelper::AddListenerOnce, nullptr)
      .Function("RemoveListener", &MessengerLuaHelper::RemoveListener)
      .Function("RemoveListenersByReceiver", &MessengerLuaHelper::RemoveListenersByReceiver)
      .Function("Broadcast", kBroadcast<>)
      .Function("Broadcast", kBroadcast<Value>)
      .Function("Broadcast", kBroadcast<Value, Value>)
      .Function("Broadcast", kBroadcast<Value, Value, Value>);
}

}  // namespace quillmoor
