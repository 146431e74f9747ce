#pragma once

#include "engine/core/delegate.hpp"
#include "engine/core/value.hpp"
#include "net/client/push_handlers.hpp"

namespace quillmoor::wire::binary {

/// Gets a body, and the request's id for a response or 0 otherwise. A body that is a pooled record is the callback's to
/// release.
using Callback = Delegate<void(const Value& data, uint32_t id)>;

/// A client's response callbacks and push handlers. Any thread; nothing is called under a lock.
class EventManager {
 public:
  /// Ignores id 0 and an empty callback. Throws `ProtocolError` for an id that is still waiting.
  void AddCallBack(uint32_t id, Callback callback);
  /// Calls and forgets the callback of that id. Returns whether there was one.
  bool InvokeCallBack(uint32_t id, const Value& data);

  void AddOnEvent(std::string_view eventName, uint32_t callbackID, Callback callback);
  void RemoveOnEvent(std::string_view eventName, uint32_t callbackID) { eventMap_.Remove(eventName, callbackID); }
  /// Returns whether any handler got the message.
  bool InvokeOnEvent(std::string_view route, const Value& msg);

  const PushHandlers<Callback>& getEventMap() const { return eventMap_; }
  void copyEventMap(const PushHandlers<Callback>& events) { eventMap_.Adopt(events); }

  void Dispose();

 private:
  std::mutex callBackMutex_;
  std::map<uint32_t, Callback> callBackMap_;
  PushHandlers<Callback> eventMap_;
};

}  // namespace quillmoor::wire::binary
