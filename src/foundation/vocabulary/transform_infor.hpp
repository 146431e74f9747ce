#pragma once

#include "engine/core/math/vector.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A snapshot of a transform.
struct TransformInfor {
  Vector3 m_pos;    ///< In the world.
  Vector3 m_euler;  ///< In the world.
  Vector3 m_scale;  ///< Local.
};

}  // namespace quillmoor
