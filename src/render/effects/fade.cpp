/*
 * Checks a fade's duration against the shortest allowed, where exactly 0.1 seconds still passes,
 * and logs an error otherwise.
 */
#include "render/effects/fade.hpp"

#include "engine/core/log.hpp"
#include "foundation/util/hierarchy_util.hpp"

namespace quillmoor {

bool FadeClock::CheckSmoothTime(const Component& owner, float smoothTime, std::string_view settingName) {
  if (smoothTime >= kShortestTime) return true;
  Log::Error("{0}'s {1} is too small", UIUtils::GetFullPath(owner.GetObject()), settingName);
  return false;
}

}  // namespace quillmoor
