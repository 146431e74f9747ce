/*
 * Keeps a list of reminders and turns each into a delay in seconds that the local notification
 * service can schedule. AddLocalNotificatoin only stores a record; pausing the app schedules the
 * whole list through NotificationMessage, and resuming cancels it again. The delay is worked out
 * from the local clock at each scheduling, so it is never stored. Where there is no notification
 * service, the calls are logged and otherwise do nothing.
 */
#include "sdk/platform/push_notification_manager.hpp"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/data_access.hpp"
#include "sdk/services/local_notification_service.hpp"

namespace quillmoor {
namespace {

using namespace std::chrono;

constexpr Color32 kAccent{255, 68, 68, 255};

// Single and repeating notifications both get their look here, so that they stay alike.
LocalNotificationService::Notification Styled(int id, const std::string& title, const std::string& message,
                                              std::int64_t delay) {
  return {id, title, message, delay, kAccent, /*sound=*/true, /*vibrate=*/true, /*lights=*/true, /*largeIcon=*/""};
}

/// What the clock on the wall shows.
struct LocalTime {
  int weekday;
  milliseconds sinceMidnight;

  static LocalTime Now() {
    // Weekday and time of day come from a single reading of the clock, so that they cannot fall on
    // different sides of midnight.
    const milliseconds utc(Time::UtcMilliseconds());
    const std::time_t wholeSeconds = floor<seconds>(utc).count();
    std::tm local{};
    localtime_r(&wholeSeconds, &local);
    // A tm holds whole seconds, so the milliseconds are added back from the UTC reading: 14:30:15
    // and 250 ms gives 52215250 ms.
    return {local.tm_wday, hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec) + utc % 1s};
  }
};

bool IsDaily(const LocalNotificationData& record) { return record.weekday == LocalNotificationData::kEveryDay; }

// The same period serves twice: TimeUntilDue moves a missed time forward by it, and
// NotificationMessage uses it as the interval between repeats.
seconds PeriodOf(const LocalNotificationData& record) {
  return seconds(IsDaily(record) ? PushNotificationManager::RepeatInterval
                                 : PushNotificationManager::RepeatIntervalWeek);
}

void RequireTimeOfDay(const LocalNotificationData& record) {
  // The limit itself is excluded, so 23:59:59 passes and 24:00:00 throws.
  const auto below = [](int value, int limit) { return value >= 0 && value < limit; };
  if (below(record.hour, 24) && below(record.minute, 60) && below(record.second, 60)) return;
  throw std::out_of_range(Format("The daily notification {0} is set for {1}:{2}:{3}, which is no time of day",
                                 record.id, record.hour, record.minute, record.second));
}

seconds TimeUntilDue(const LocalNotificationData& record) {
  const LocalTime now = LocalTime::Now();
  // Negative when the set time has already passed today; the weekday and the period are taken into
  // account below.
  milliseconds wait = hours(record.hour) + minutes(record.minute) + seconds(record.second) - now.sinceMidnight;
  if (IsDaily(record)) {
    RequireTimeOfDay(record);
  } else {
    // Adding 7 keeps the difference from going negative: Monday (1) seen from Wednesday (3) is (1
    // - 3 + 7) % 7 = 5 days ahead. The same weekday gives 0. The 64-bit type keeps an extreme
    // weekday from overflowing the subtraction.
    wait += days((std::int64_t{record.weekday} - now.weekday + 7) % 7);
  }

  const seconds period = PeriodOf(record);
  // Moves a missed time to its next occurrence. A daily 08:00 seen at 20:00 is -12 h, and (-12 %
  // 24 + 24) % 24 makes it 12 h; a weekly one missed by an hour comes in 167 h. The outer
  // remainder turns a full period back into 0.
  if (wait < 0s) wait = (wait % period + period) % period;
  // Rounds to the nearest second, so a wait of 0.4 s becomes 0 and is due at once.
  return round<seconds>(wait);
}

}  // namespace

ENGINE_TYPE(PushNotificationManager, Manager) {}

void PushNotificationManager::SetMainActivityClassName(const std::string& name) {
  Log::Info("[PushNotificationManager] SetMainActivityClassName _mainActivityClassName:{0}", name);
  if (const auto service = LocalNotificationService::Get()) service->SetMainActivityClassName(name);
}

void PushNotificationManager::SetNotifyIconSmall(const std::string& name) {
  Log::Info("[PushNotificationManager] SetNotifyIconSmall _notifyIconSmall:{0}", name);
  if (const auto service = LocalNotificationService::Get()) service->SetSmallIcon(name);
}

void PushNotificationManager::SendNotificatoin(int id, const std::string& title, const std::string& message,
                                               std::int64_t delay) {
  Log::Info("[PushNotificationManager] SendNotificatoin id:{0}, title:{1}, message:{2}, delay:{3}", id, title, message,
            delay);
  if (const auto service = LocalNotificationService::Get()) {
    service->Send(Styled(id, title, message, delay), LocalNotificationService::Timing::Inexact);
  }
}

void PushNotificationManager::SendRepeatNotificatoin(int id, const std::string& title, const std::string& message,
                                                     std::int64_t delay, std::int64_t timeout) {
  Log::Info("[PushNotificationManager] SendRepeatNotificatoin id:{0}, title:{1}, message:{2}, delay:{3}, timeout:{4}",
            id, title, message, delay, timeout);
  if (const auto service = LocalNotificationService::Get()) {
    service->SendRepeating(Styled(id, title, message, delay), timeout);
  }
}

void PushNotificationManager::CancelNotification(int id) {
  Log::Info("[PushNotificationManager] CancelNotification id:{0}", id);
  if (const auto service = LocalNotificationService::Get()) service->Cancel(id);
}

void PushNotificationManager::CancelAllNotifications() {
  Log::Info("[PushNotificationManager] CancelAllNotifications");
  if (const auto service = LocalNotificationService::Get()) service->CancelAll();
}

void PushNotificationManager::AddLocalNotificatoin(const ScriptTable& table) {
  // Nothing is scheduled yet: the record waits for the next pause or for
  // RegisterNotificationMessages. Ids are not compared, so two records may share one.
  localNotifications_.push_back({.id = CommonExtern::GetInt(table, "id"),
                                 .title = CommonExtern::GetString(table, "title"),
                                 .message = CommonExtern::GetString(table, "message"),
                                 .weekday = CommonExtern::GetInt(table, "weekday"),
                                 .hour = CommonExtern::GetInt(table, "hour"),
                                 .minute = CommonExtern::GetInt(table, "minute"),
                                 .second = CommonExtern::GetInt(table, "second"),
                                 .isRepeatDay = CommonExtern::GetBoolean(table, "isRepeat")});
  Log::Info("[PushNotificationManager] AddLocalNotificatoin localNotification size:{0}", localNotifications_.size());
}

void PushNotificationManager::ClearLocalNotificatoins() {
  // Must come before the list is cleared, since the ids to cancel are read from it.
  CleanNotification();
  localNotifications_.clear();
}

void PushNotificationManager::RegisterNotificationMessages() {
  for (const LocalNotificationData& record : localNotifications_) NotificationMessage(record);
}

void PushNotificationManager::PauseChanged(bool paused) {
  if (!paused) return CleanNotification();
  // The list survives both pause and resume, so each pause schedules every record again, including
  // those that do not repeat. A daily record with no valid time of day throws here too and ends
  // the loop.
  for (const LocalNotificationData& record : localNotifications_) {
    NotificationMessage(record);
    Log::Info("[PushNotificationManager] scheduled id:{0}, title:{1}, message:{2}, at {3}:{4:D2}:{5:D2}, repeat:{6}",
              record.id, record.title, record.message, record.hour, record.minute, record.second, record.isRepeatDay);
  }
}

void PushNotificationManager::NotificationMessage(const LocalNotificationData& record) {
  const std::int64_t delay = TimeUntilDue(record).count();
  // This flag alone decides between one notification and a series; the weekday only sets the
  // interval, 86400 s for a daily record and 604800 s for a weekly one.
  if (!record.isRepeatDay) return SendNotificatoin(record.id, record.title, record.message, delay);

  const std::int64_t interval = PeriodOf(record).count();
  Log::Info("[PushNotificationManager] NotificationMessage id:{0},delay:{1}, repeat:{2}", record.id, delay, interval);
  SendRepeatNotificatoin(record.id, record.title, record.message, delay, interval);
}

void PushNotificationManager::CleanNotification() {
  // While the list is empty, as before the first AddLocalNotificatoin, this general cancel is the
  // only one that reaches the service.
  CancelAllNotifications();
  for (const LocalNotificationData& record : localNotifications_) {
    Log::Info("[PushNotificationManager] CleanNotification id:{0}", record.id);
    CancelNotification(record.id);
  }
}

}  // namespace quillmoor
