/*
 * Adds up the bytes sent and received and logs them as rates per second. No timer runs: the call
 * that counts traffic also checks whether the period is over.
 */
#include "net/client/package_stats.hpp"

#include <algorithm>
#include <array>

#include "engine/core/log.hpp"
#include "foundation/prelude.hpp"
#include "net/client/tick_count.hpp"

namespace quillmoor::wire {

PackageStats::PackageStats(std::string tag) : tag_(std::move(tag)) { Reset(); }

void PackageStats::Count(int64_t& counter, int size) {
  // The mutex is recursive because Dump and Reset lock it again.
  const std::scoped_lock lock(mutex_);
  counter += size;
  if (TickCount() >= periodStart_ + kPeriodMs) Dump();
}

void PackageStats::Dump() {
  const std::scoped_lock lock(mutex_);
  // At least 1 ms, so that a dump right after a reset does not divide by zero.
  const double seconds = static_cast<double>(std::max<int64_t>(1, TickCount() - periodStart_)) / 1000.0;
  const auto rate = [seconds](int64_t bytes) { return FormatBytes(static_cast<double>(bytes) / seconds); };
  Log::Info("[Wire][{0}] Send:{1}/s, Receive:{2}/s", tag_, rate(bytesSend_), rate(bytesReceive_));
  Reset();
}

void PackageStats::Reset() {
  const std::scoped_lock lock(mutex_);
  bytesSend_ = 0;
  bytesReceive_ = 0;
  periodStart_ = TickCount();
}

std::string PackageStats::FormatBytes(double length) {
  static constexpr std::array sizes{"B", "KB", "MB", "GB"};
  size_t unit = 0;
  // 2000 becomes 1.95KB. GB is the last unit, however large the number.
  for (; length >= 1024 && unit + 1 < sizes.size(); ++unit) length /= 1024;
  return Format("{0:0.##}{1}", length, sizes[unit]);
}

}  // namespace quillmoor::wire
