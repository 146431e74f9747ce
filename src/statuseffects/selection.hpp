#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math/random.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The whole list, or one element drawn from it; nothing of an empty one.
template <class T>
std::span<const T> AllOrRandomOne(const std::vector<T>& list, bool all) {
  if (all || list.size() <= 1) return list;
  return {&list[Random::Range(0, static_cast<int>(list.size()))], 1};
}

/// The `fx` of the first entry for a character's effect class, or the default for a class that has none.
template <class Entries, class FX>
FX& FXOfClass(Entries& classifiedFXs, const std::string& fxClass, FX& defaultFX) {
  const auto entry = std::ranges::find_if(classifiedFXs, [&](const auto& each) { return each.fxClass == fxClass; });
  return !fxClass.empty() && entry != classifiedFXs.end() ? entry->fx : defaultFX;
}

}  // namespace quillmoor
