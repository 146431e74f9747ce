#pragma once

#include <chrono>
#include <optional>

#include "engine/core/log.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::wire {

/// What a server has to say about what clients send. One client can send a bad message thousands of times a second,
/// and each would cost a line: of the complaints that a hold takes, only the first of each interval is written, and the
/// rest are counted and told as one line when the interval is over. For one thread.
class Complaints {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr Clock::duration kInterval = std::chrono::seconds(10);

  explicit Complaints(Clock::duration interval = kInterval) : interval_(interval) {}

  /// While it lives, what this thread logs goes through here, for code whose every warning and error is about what a
  /// client sent. Messages below warnings pass unchanged. Holds of the same complaints may nest: the line that the
  /// inner one writes is not counted again.
  [[nodiscard]] Log::Hold Hold() {
    return Log::Hold([this](LogLevel level, std::string_view message) { Take(level, message); });
  }
  /// As `Hold`, for code that tells what clients got wrong in warnings: its errors and exceptions are the server's own,
  /// and pass at once, outside the count.
  [[nodiscard]] Log::Hold HoldWarnings() {
    return Log::Hold([this](LogLevel level, std::string_view message) {
      level == LogLevel::Warning ? Take(level, message) : Log::Write(level, message);
    });
  }
  /// Tells how many were held back once the interval of the last one written is over. To be called often.
  void Report(Clock::time_point now = Clock::now());
  /// At most one line in each, for the counts that a server tells of what clients made it do, too.
  Clock::duration interval() const { return interval_; }

 private:
  void Take(LogLevel level, std::string_view message);

  const Clock::duration interval_;
  std::optional<Clock::time_point> writtenAt_;  ///< Of the last one written, while its interval lasts.
  size_t heldBack_ = 0;
  LogLevel worstHeldBack_ = LogLevel::Warning;
  bool writing_ = false;  ///< While the one let through is written, which may come back here through an outer hold.
};

}  // namespace quillmoor::wire
