/*
 * Places a mesh in the world by its object's transform, for culling and for drawing. Without a
 * mesh it still reports transformed default bounds but adds no draws.
 */
#include "engine/graphics/renderers/mesh_renderer.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

ENGINE_TYPE(MeshRenderer, Renderer) { type.Field("mesh", &MeshRenderer::mesh); }

Bounds MeshRenderer::GetBounds() const {
  return (mesh ? mesh->GetBounds() : Bounds{}).Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::CollectDraws(const Camera& camera, std::vector<Draw>& draws) {
  if (mesh) AddDraws({.mesh = mesh.Get(), .matrix = GetTransform().LocalToWorld()}, draws);
}

}  // namespace engine
