/*
 * Turns a panel's draw calls into draws for a camera, together with the shader values that clip
 * them. `ClipValues` walks up the panels once per collection, and its result is written into the
 * overrides of each call that is drawn. Bounds and draws both bring the meshes up to date first,
 * so either may be asked for first.
 */
#include "engine/widgets/base/panel_renderer.hpp"

#include <optional>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/draw_call.hpp"
#include "engine/widgets/base/panel.hpp"

namespace engine {
namespace {

constexpr float kHardEdge = 1000;
constexpr float kFarAway = 1e6f;

// The reciprocal of the softness on each axis: 20 units give 0.05. Zero or less gives `kHardEdge`,
// which avoids a division by zero.
Vector2 SharpnessOf(const Panel& panel) {
  const Vector2 softness = panel.clipping == Clipping::Soft ? panel.clipSoftness : Vector2::zero;
  return {softness.x > 0 ? 1 / softness.x : kHardEdge, softness.y > 0 ? 1 / softness.y : kHardEdge};
}

Vector4 ToVector(const Area& area) { return {area.left, area.bottom, area.right, area.top}; }

/// What cuts a panel: the nearest clipping panel at or above it in full, and the regions of all further ones.
class ClipValues {
 public:
  explicit ClipValues(Ref<Panel> panel) {
    for (; panel; panel = panel->GetParentPanel()) {
      if (!panel->IsClipping()) continue;
      if (!nearest_) {
        nearest_ = panel;
        continue;
      }
      // Further regions are converted to the nearest panel's space and intersected there, so one
      // rectangle covers them all. It starts out practically unlimited, and the first of these
      // panels sets its sharpness.
      outerArea_ = outerArea_.Overlap(panel->GetAreaIn(&nearest_->GetTransform()));
      if (!outerSharpness_) outerSharpness_ = SharpnessOf(*panel);
    }
  }

  void WriteTo(ShaderValues& values) const {
    static const ShaderName mode("_WidgetClipMode"), space("_WidgetClipSpace"), area("_WidgetClipArea"),
        outerArea("_WidgetOuterArea"), sharpness("_WidgetSharpness"), mask("_WidgetClipMask");

    const bool hasMask = nearest_ && nearest_->clipping == Clipping::Mask && nearest_->clipTexture;
    // 2 cuts with a mask, 1 by regions alone and 0 not at all. A mask panel without its texture
    // falls back to 1. With 0 the other values stay unwritten.
    values.SetInt(mode, hasMask ? 2 : nearest_ ? 1 : 0);
    if (!nearest_) return;

    const Vector2 inner = SharpnessOf(*nearest_);
    const Vector2 outer = outerSharpness_.value_or(Vector2::one);
    values.SetMatrix(space, nearest_->GetTransform().WorldToLocal());
    values.SetVector(area, ToVector(nearest_->GetLocalArea()));
    values.SetVector(outerArea, ToVector(outerArea_));
    values.SetVector(sharpness, {inner.x, inner.y, outer.x, outer.y});
    if (hasMask) values.SetTexture(mask, nearest_->clipTexture);
  }

 private:
  Ref<Panel> nearest_;
  Area outerArea_{-kFarAway, -kFarAway, kFarAway, kFarAway};
  std::optional<Vector2> outerSharpness_;
};

// The span points into the panel's own list, so it must not be kept past a change to that list.
std::span<const std::shared_ptr<DrawCall>> DrawCallsOf(Ref<Panel> panel) {
  if (!panel || !panel->IsActiveAndEnabled()) return {};
  return panel->GetDrawCalls();
}

}  // namespace

ENGINE_TYPE(PanelRenderer, Renderer) {}

Bounds PanelRenderer::GetBounds() const {
  Bounds bounds;
  for (const auto& call : DrawCallsOf(GetComponent<Panel>())) {
    bounds.Encapsulate(call->UpdateMesh(GetTransform()).GetBounds());
  }
  // The meshes are in the panel's space, so their union is moved to world space once at the end.
  return bounds.Transformed(GetTransform().LocalToWorld());
}

void PanelRenderer::CollectDraws(const Camera&, std::vector<Draw>& draws) {
  const Ref<Panel> panel = GetComponent<Panel>();
  const ClipValues clip(panel);
  for (const auto& call : DrawCallsOf(panel)) {
    const Mesh& mesh = call->UpdateMesh(GetTransform());
    // A mesh is empty when, for example, all its parts are too faint to draw.
    if (mesh.Data().indices.empty() || !call->GetMaterial()) continue;
    clip.WriteTo(call->overrides_);
    // The draw holds bare pointers to the mesh and overrides, which belong to the call, so the
    // call must outlive its use.
    draws.push_back({.mesh = &mesh,
                     .material = call->GetMaterial().Get(),
                     .matrix = GetTransform().LocalToWorld(),
                     .queue = call->GetRenderQueue(),
                     .overrides = &call->overrides_});
  }
}

}  // namespace engine
