/*
 * Hands this object's position to the materials of the listed grass objects on every tick, after
 * FirstTick has collected them.
 */
#include "render/animation/grass.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {

ENGINE_TYPE(Grass, Component) { type.Field("grasses", &Grass::grasses); }
ENGINE_TYPE(GrassBrush, Component) { type.Field("grasses", &GrassBrush::grasses); }

void Grass::FirstTick() {
  for (const Ref<Transform>& grass : grasses) {
    const Ref<MeshRenderer> renderer = grass ? grass->GetComponent<MeshRenderer>() : nullptr;
    // A single entry without a mesh renderer turns the whole effect off: the list is emptied, and
    // Tick finds nothing to update.
    if (!renderer) return materials_.clear();
    materials_.emplace_back(renderer->GetSharedMaterial());
  }
}

void Grass::Tick() {
  static const ShaderName kPosition = "_Position";
  const Vector4 position = Vector4::FromXYZ(GetTransform().GetPosition(), 0.0f);
  for (const AssetRef<Material>& material : materials_) {
    if (material) material->SetVector(kPosition, position);
  }
}

}  // namespace quillmoor
