#pragma once

#include <string>
#include <string_view>

#include "engine/core/format.hpp"

namespace quillmoor {

/// What a log line shows of call data, an answer or an event. Any of them may hold a login token, so only the length.
struct Redacted {
  std::string_view payload;

  std::string ToString() const { return engine::Format("<{0} bytes>", payload.size()); }
};

}  // namespace quillmoor
