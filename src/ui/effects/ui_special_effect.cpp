/*
 * Moves the renderers on and below the object to the render queue next to that of the widget's
 * draw call. The check runs whenever the object is about to be drawn, but the materials are
 * touched only when the wanted queue changes.
 */
#include "ui/effects/ui_special_effect.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"
#include "engine/widgets/base/draw_call.hpp"
#include "engine/widgets/base/widget.hpp"

namespace quillmoor {

ENGINE_TYPE(UISpecialEffect, Component) {
  type.Field("refUI", &UISpecialEffect::refUI).Field("depthMode", &UISpecialEffect::depthMode);
}

void UISpecialEffect::Created() {
  // Only an object with a renderer hears that it is about to be drawn. This one draws nothing.
  if (!GetComponent<Renderer>()) GetObject().AddComponent<MeshRenderer>();
}

void UISpecialEffect::UpdateQueue(bool preview) {
  const auto drawCall = refUI ? refUI->GetDrawCall() : nullptr;
  // Nothing is recorded yet, so the next draw tries again.
  if (!drawCall) return;
  // For a draw call in queue 3000 this gives 3001 in front or 2999 behind.
  const int queue = drawCall->GetRenderQueue() + (depthMode == DepthMode::InFrontOfUI ? 1 : -1);
  if (std::exchange(targetQueue_, queue) == queue) return;

  // Collected once. Inactive renderers are included so that they have the right queue when they
  // are switched on.
  if (!renderers_) renderers_ = GetComponentsInChildren<Renderer>(Inactive::Include);
  for (const Ref<Renderer>& renderer : *renderers_) {
    if (!renderer) continue;
    const Ref<Material> material = preview ? renderer->GetSharedMaterial() : renderer->GetMaterial();
    if (material) material->SetRenderQueue(queue);
  }
}

}  // namespace quillmoor
