#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Moves a preview camera along its parent's z axis with the mouse wheel.
class FreeCamerasf : public Component {
 public:
  void Tick() override;

  float m_distance = 1.28f;
};

}  // namespace quillmoor
