#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The frames of an attack state during which its character is on another layer.
struct LayerInfo {
  enum class Layer { Default, Float };

  Layer layer = Layer::Default;
  int startFrame = 0;
  int endFrame = 0;
};
ENGINE_ENUM(LayerInfo::Layer, Default, Float)

}  // namespace quillmoor
