#pragma once

#include <optional>
#include <string>

#include "engine/core/delegate.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::HttpHelper {

/// Gets either an error or a text. The page of an error status counts as a text.
using TextCallback = Delegate<void(std::optional<std::string> error, std::optional<std::string> text)>;

/// Fetches a short text. Calls back exactly once, in a later frame.
void RequestWWW(const std::string& url, int timeoutSec, TextCallback callback);

}  // namespace quillmoor::HttpHelper
