/*
 * Replaces the materials of mesh renderers and remembers the earlier ones by object name, so that
 * `TurnOff` can put them back.
 */
#include "render/materials/material_switcher.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"

namespace quillmoor {

ENGINE_TYPE(MaterialSwitcher, Component) { type.Field("materials", &MaterialSwitcher::materials); }

void MaterialSwitcher::TurnOn() {
  for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) {
    // Only the first set seen under a name is kept; otherwise a second `TurnOn` in a row would
    // record the replacements as the originals.
    if (!originMats_.contains(renderer->GetName())) originMats_[renderer->GetName()] = renderer->GetMaterials();
    renderer->sharedMaterials = materials;
  }
}

void MaterialSwitcher::TurnOff() {
  for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) {
    const auto origin = originMats_.find(renderer->GetName());
    if (origin != originMats_.end()) renderer->SetMaterials(origin->second);
  }
}

}  // namespace quillmoor
