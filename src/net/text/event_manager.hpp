#pragma once

#include "engine/core/delegate.hpp"
#include "engine/core/value.hpp"
#include "net/client/push_handlers.hpp"

namespace quillmoor::wire::text {

using Callback = Delegate<void(const JsonObjectPtr& body)>;

/// The response callbacks and push handlers of a socket.io client. Messages that nobody waits for, or that lack a
/// member, are dropped without a word; a body that is no JSON object throws `JsonError`.
class EventManager {
 public:
  /// Ignores ids below 1 and an empty callback. Throws `ProtocolError` for an id that it already has.
  void AddCallBack(int id, Callback callback);
  /// The callback stays registered, so a server may answer one request several times.
  void InvokeCallBack(const JsonObject& msg);

  void AddOnEvent(std::string_view eventName, uint32_t callbackID, Callback callback);
  void RemoveOnEvent(std::string_view eventName, uint32_t callbackID) { eventMap_.Remove(eventName, callbackID); }
  void InvokeOnEvent(const JsonObject& msg);

  void Dispose();

 private:
  std::map<int, Callback> callBackMap_;
  PushHandlers<Callback> eventMap_;
};

/// An object as it is; anything else is taken as the JSON text of one. Throws `JsonError`.
JsonObjectPtr ObjectOrItsText(const Value& value);

}  // namespace quillmoor::wire::text
