/*
 * Routes incoming messages to callbacks. A response is matched by request id and uses its callback
 * up, while a push goes to the handlers of its route, which stay registered. The two tables are
 * separate, and the mutex here guards the response table alone.
 */
#include "net/client/event_manager.hpp"

#include "net/protocol_error.hpp"

namespace quillmoor::wire::binary {

void EventManager::AddCallBack(uint32_t id, Callback callback) {
  if (id == 0 || !callback) return;
  const std::scoped_lock lock(callBackMutex_);
  if (!callBackMap_.try_emplace(id, std::move(callback)).second) {
    throw ProtocolError(Format("Request id {0} is already in use", id));
  }
}

bool EventManager::InvokeCallBack(uint32_t id, const Value& data) {
  std::unique_lock lock(callBackMutex_);
  // Taking the entry out under the lock means that a second response with this id finds nothing.
  // The call follows the unlock, so the callback may register another request.
  const auto entry = callBackMap_.extract(id);
  lock.unlock();
  if (entry) entry.mapped()(data, id);
  return !entry.empty();
}

void EventManager::AddOnEvent(std::string_view eventName, uint32_t callbackID, Callback callback) {
  eventMap_.Add(eventName, callbackID, std::move(callback));
}

bool EventManager::InvokeOnEvent(std::string_view route, const Value& msg) {
  const auto handlers = eventMap_.Of(route);
  if (!handlers) {
    Log::Info("route[{0}] does not have event bounded.", route);
    return false;
  }

  bool handled = false;
  for (const auto& [id, callback] : *handlers) {
    // If every handler has expired, the message counts as unhandled.
    if (callback.IsExpired()) continue;
    handled = true;
    callback(msg, 0);
  }
  return handled;
}

void EventManager::Dispose() {
  eventMap_.Clear();
  // Declared before the lock, so it is destroyed after it: the waiting callbacks are dropped
  // uncalled, and their destructors run without the mutex.
  std::map<uint32_t, Callback> dropped;
  const std::scoped_lock lock(callBackMutex_);
  callBackMap_.swap(dropped);
}

}  // namespace quillmoor::wire::binary
