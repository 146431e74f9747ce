/*
 * Hands each received message to whoever waits for it: a response to the one callback under its
 * request id, a push to the handlers of its route. The body is parsed only once a receiver is
 * found, so a malformed body that nobody waits for throws nothing.
 */
#include "net/text/event_manager.hpp"

#include "net/codec/json_helper.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire::text {

JsonObjectPtr ObjectOrItsText(const Value& value) {
  return value.IsObject() ? value.AsObject() : JsonHelper::ParseObject(value.ToString());
}

void EventManager::AddCallBack(int id, Callback callback) {
  if (id <= 0 || !callback) return;
  if (!callBackMap_.try_emplace(id, std::move(callback)).second) {
    throw ProtocolError(Format("Request id {0} is already in use", id));
  }
}

void EventManager::InvokeCallBack(const JsonObject& msg) {
  const auto found = callBackMap_.find(msg.Get("id").ToInt());
  const Value* body = msg.Find("body");
  if (found == callBackMap_.end() || !body) return;
  // A copy, because the callback may disconnect the client, which clears the map while it still
  // runs.
  const Callback callback = found->second;
  callback(ObjectOrItsText(*body));
}

void EventManager::AddOnEvent(std::string_view eventName, uint32_t callbackID, Callback callback) {
  eventMap_.Add(eventName, callbackID, std::move(callback));
}

void EventManager::InvokeOnEvent(const JsonObject& msg) {
  const Value* route = msg.Find("route");
  const Value* body = msg.Find("body");
  const auto handlers = route && body ? eventMap_.Of(route->ToString()) : nullptr;
  if (!handlers) return;
  const JsonObjectPtr data = ObjectOrItsText(*body);
  // The handlers share one parsed object, and an exception from one skips those after it.
  for (const auto& [id, callback] : *handlers) callback(data);
}

void EventManager::Dispose() {
  callBackMap_.clear();
  eventMap_.Clear();
}

}  // namespace quillmoor::wire::text
