/*
 * Adds wheel movement to m_distance and rebuilds the local position from it, so x and y go back to
 * zero.
 */
#include "render/camera/free_camerasf.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/host/input/input.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {

ENGINE_TYPE(FreeCamerasf, Component) { type.Field("m_distance", &FreeCamerasf::m_distance); }

void FreeCamerasf::Tick() {
  constexpr float kRestZ = -3.800004f;
  const float scroll = Input::GetAxis("Mouse ScrollWheel");
  if (scroll == 0.0f) return;
  m_distance += scroll;
  // From the default distance of 1.28, a scroll of 0.1 gives z = 1.38 - 3.8, about -2.42.
  GetTransform().SetLocalPosition({0.0f, 0.0f, m_distance + kRestZ});
}

}  // namespace quillmoor
