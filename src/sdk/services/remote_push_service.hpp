#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "sdk/services/service_slot.hpp"

namespace quillmoor {

/// The service that pushes messages from a server to Android devices. It reaches the game through messages to the
/// scene object that it was initialised with: "recvMessage", "recvNotification" and "openNotification".
class RemotePushService : public ServiceSlot<RemotePushService> {
 public:
  /// What the service's event manager can ask a receiver to do.
  enum class Request { Initialize, Stop, Resume, SetTags, SetAlias, AddLocalNotification };
  using Arguments = std::map<std::string, std::string>;

  struct Notification {
    std::int64_t builderId = 0;
    std::string content;
    std::string title;
    std::int64_t notificationId = 0;
    std::int64_t broadcastTime = 0;
    std::string extras;
  };

  virtual ~RemotePushService() = default;

  virtual void SetDebugMode(bool debug) = 0;
  virtual void Initialize(const std::string& receiverName) = 0;
  virtual void Stop() = 0;
  virtual void Resume() = 0;
  virtual void NotifyQuitting() = 0;

  virtual void SetTags(const std::string& tags) = 0;
  virtual void SetAlias(const std::string& alias) = 0;
  virtual void SetPushTime(const std::string& days, int startHour, int endHour) = 0;
  virtual void AddLocalNotification(const Notification& notification) = 0;
  virtual void RemoveLocalNotification(std::int64_t notificationId) = 0;

  virtual void AddHandler(const std::string& receiverName, Request request,
                          std::function<void(const Arguments&)> handler) = 0;
  virtual void RemoveHandlers(const std::string& receiverName) = 0;
};

}  // namespace quillmoor
