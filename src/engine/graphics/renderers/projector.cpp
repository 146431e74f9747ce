/*
 * Tracks the enabled projectors in one shared list, filled and emptied by the enable and disable
 * hooks, and works out the matrix that takes a world position into a projector's clip space.
 */
#include "engine/graphics/renderers/projector.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/private/frustum.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

std::vector<Ref<Projector>> enabledProjectors;

}  // namespace

ENGINE_TYPE(Projector, Component) {
  type.Field("material", &Projector::material)
      .Field("orthographic", &Projector::orthographic)
      .Field("orthographicSize", &Projector::orthographicSize)
      .Field("fieldOfView", &Projector::fieldOfView)
      .Field("aspectRatio", &Projector::aspectRatio)
      .Field("nearClipPlane", &Projector::nearClipPlane)
      .Field("farClipPlane", &Projector::farClipPlane)
      .Field("ignoreLayers", &Projector::ignoreLayers);
}

const std::vector<Ref<Projector>>& Projector::All() { return enabledProjectors; }
void Projector::Enabled() { enabledProjectors.emplace_back(this); }
void Projector::Disabled() { std::erase(enabledProjectors, this); }

// The right-hand factor acts first, so the view must stand to the right of the projection. Both
// are worked out on each call, so a moved projector needs no refresh.
Matrix4 Projector::WorldToClipMatrix() const {
  return ProjectionOf(*this, aspectRatio) * ViewFrom(GetTransform().GetPosition(), GetTransform().GetRotation());
}

}  // namespace engine
