/*
 * Take writes the first complaint and counts later ones until Report finds the interval over, sums
 * them up and resets the state.
 */
#include "net/server/complaints.hpp"

namespace quillmoor::wire {

void Complaints::Take(LogLevel level, std::string_view message) {
  if (level == LogLevel::Log || writing_) return Log::Write(level, message);
  if (!writtenAt_) {
    writtenAt_ = Clock::now();
    writing_ = true;
    // Clears the flag even if the write throws; left set, it would let later complaints through
    // uncounted.
    struct Done {
      bool& writing;
      ~Done() { writing = false; }
    } const done{writing_};
    return Log::Write(level, message);
  }
  ++heldBack_;
  // An exception stands for an error here.
  if (level != LogLevel::Warning) worstHeldBack_ = LogLevel::Error;
}

void Complaints::Report(Clock::time_point now) {
  if (!writtenAt_ || now - *writtenAt_ < interval_) return;
  if (heldBack_ > 0) {
    Log::Write(worstHeldBack_, "Held back {0} more complaints about what clients sent in the last {1} s", heldBack_,
               std::chrono::round<std::chrono::seconds>(now - *writtenAt_).count());
  }
  // Until this reset Take keeps counting, even past the interval: with 10 s, a Report at 12 s says
  // 12.
  writtenAt_.reset();
  heldBack_ = 0;
  worstHeldBack_ = LogLevel::Warning;
}

}  // namespace quillmoor::wire
