#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math/color.hpp"
#include "sdk/services/service_slot.hpp"

namespace quillmoor {

/// The device's service that shows notifications while the game is in the background.
class LocalNotificationService : public ServiceSlot<LocalNotificationService> {
 public:
  struct Notification {
    int id = 0;
    std::string title;
    std::string message;
    std::int64_t delay = 0;  ///< Seconds from now.
    engine::Color32 accent;
    bool sound = false;
    bool vibrate = false;
    bool lights = false;
    std::string largeIcon;  ///< Empty for none.
  };

  enum class Timing { Inexact, Exact };

  virtual ~LocalNotificationService() = default;

  virtual void Send(const Notification& notification, Timing timing) = 0;
  virtual void SendRepeating(const Notification& notification, std::int64_t intervalSeconds) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;

  /// The activity that a tapped notification opens.
  virtual void SetMainActivityClassName(const std::string& name) = 0;
  virtual void SetSmallIcon(const std::string& resourceName) = 0;
};

}  // namespace quillmoor
