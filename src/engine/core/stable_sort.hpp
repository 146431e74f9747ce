#pragma once

#include <algorithm>
#include <functional>

namespace engine {

/// Sorts by `key`, keeping equal items in their order. Unlike the standard one it allocates nothing. It is meant for
/// short or nearly sorted lists, since it inserts item by item.
template <std::ranges::random_access_range Range, class Key = std::identity>
void StableSort(Range& items, Key key = {}) {
  const auto first = std::ranges::begin(items);
  for (auto next = first; next != std::ranges::end(items); ++next) {
    std::rotate(std::ranges::upper_bound(first, next, std::invoke(key, *next), {}, key), next, next + 1);
  }
}

}  // namespace engine
