#pragma once

#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::wire::text::Protocol {

/// The id, the route's length in characters, the route and the body: `3-3-a.b{"x":1}`. Notifications have id 0.
/// Throws `ProtocolError` for a route of 256 characters or more, or with a character that does not fit in a byte.
std::string encode(int id, std::string_view route, const JsonObjectPtr& msg);

}  // namespace quillmoor::wire::text::Protocol
