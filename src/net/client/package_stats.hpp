#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace quillmoor::wire {

/// A client's traffic meter. It logs both rates with the first traffic after each period of three seconds. Any thread.
class PackageStats {
 public:
  explicit PackageStats(std::string tag);

  void onSend(int size) { Count(bytesSend_, size); }
  void onReceive(int size) { Count(bytesReceive_, size); }
  /// Logs the rates of the period so far, and starts the next.
  void Dump();
  void Reset();

  /// "500B", "1.5KB".
  static std::string FormatBytes(double length);

 private:
  static constexpr int64_t kPeriodMs = 3000;

  void Count(int64_t& counter, int size);

  const std::string tag_;
  std::recursive_mutex mutex_;
  int64_t bytesSend_ = 0;
  int64_t bytesReceive_ = 0;
  int64_t periodStart_ = 0;
};

}  // namespace quillmoor::wire
