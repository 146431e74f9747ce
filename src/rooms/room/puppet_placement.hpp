#pragma once

#include <span>

#include "engine/core/delegate.hpp"
#include "engine/core/math/vector.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

struct PuppetInfo;

/// Where a summoned puppet appears. A zero direction leaves it unturned.
struct PuppetPlacement {
  Vector3 position;
  Vector3 direction;
};

/// The puppets of one request. Pointers, because projectile states list a subclass.
using PuppetInfos = std::span<const PuppetInfo* const>;
/// The network id of the opponent that the puppet locks; 0 for none.
using LockTargetNetIDGetterDelegate = Delegate<int(const PuppetInfo&)>;
using TranformCalculatorDelegate = Delegate<PuppetPlacement(const PuppetInfo&)>;

}  // namespace quillmoor
