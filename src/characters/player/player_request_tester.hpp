#pragma once

#include <algorithm>
#include <array>

namespace quillmoor {

/// Lets each attack earn its fury, SP or hit value once, however many targets it hits.
class PlayerRequestTester {
 public:
  static constexpr std::size_t REQ_KEEP_COUNT = 10;

  /// False for an id that is among the last `REQ_KEEP_COUNT` to have passed.
  bool CanIncreaseReqValue(int requestID) {
    const auto end = recentRequestIDs_.begin() + std::min(passed_, REQ_KEEP_COUNT);
    if (std::find(recentRequestIDs_.begin(), end, requestID) != end) return false;
    recentRequestIDs_[passed_++ % REQ_KEEP_COUNT] = requestID;
    return true;
  }

 private:
  std::array<int, REQ_KEEP_COUNT> recentRequestIDs_ = {};  ///< A ring.
  std::size_t passed_ = 0;
};

}  // namespace quillmoor
