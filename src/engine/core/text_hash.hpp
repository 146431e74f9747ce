#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Hashes every kind of string alike, so that a hash map keyed by `std::string` can be searched with a
/// `std::string_view` and no string made for it. Pair it with `std::equal_to<>`.
struct TextHash : std::hash<std::string_view> {
  using is_transparent = void;
};

}  // namespace engine
