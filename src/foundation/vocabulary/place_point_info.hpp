#pragma once

#include <string>
#include <vector>

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Where a puppet or a projectile appears: at one of several named objects of the room.
struct PlacePointInfo {
  enum class SelctionType { Closest, Randomly };

  SelctionType selectionType = SelctionType::Closest;
  std::vector<std::string> pointObjectNames;
};
ENGINE_ENUM(PlacePointInfo::SelctionType, Closest, Randomly)

}  // namespace quillmoor
