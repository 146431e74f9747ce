#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/registry/base.hpp"

namespace engine {
class ScriptTable;
}

namespace quillmoor {

/// A daily or weekly reminder, in local time.
struct LocalNotificationData {
  static constexpr int kEveryDay = -1;

  int id = 0;
  std::string title;
  std::string message;
  int weekday = 0;  ///< 0 to 6 for Sunday to Saturday, or `kEveryDay`.
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool isRepeatDay = false;  ///< Else it comes only once.
};

/// Keeps the reminders that the scripts describe. They are scheduled with the device when the game goes into the
/// background, and cancelled when it comes back. The odd spellings are those that the scripts use.
class PushNotificationManager : public Manager {
 public:
  // Seconds.
  static constexpr int RepeatInterval = 86400;
  static constexpr int RepeatIntervalWeek = 604800;

  static void SetMainActivityClassName(const std::string& name);
  static void SetNotifyIconSmall(const std::string& name);

  /// `delay` and `timeout`, the time between repeats, are seconds.
  void SendNotificatoin(int id, const std::string& title, const std::string& message, std::int64_t delay);
  void SendRepeatNotificatoin(int id, const std::string& title, const std::string& message, std::int64_t delay,
                              std::int64_t timeout);
  void CancelNotification(int id);
  void CancelAllNotifications();

  /// Reads "id", "title", "message", "hour", "minute", "second", "isRepeat" and "weekday", which is Sunday if absent.
  void AddLocalNotificatoin(const ScriptTable& table);
  void ClearLocalNotificatoins();

  /// Schedules every record. A daily one with no valid time of day throws, and those after it are not scheduled.
  void RegisterNotificationMessages();

  void Created() override { CleanNotification(); }
  void PauseChanged(bool paused) override;

 private:
  void NotificationMessage(const LocalNotificationData& record);
  void CleanNotification();

  std::vector<LocalNotificationData> localNotifications_;
};

}  // namespace quillmoor
