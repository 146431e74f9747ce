/*
 * Merges the quads of listed widget layers into one mesh and refills it only after a difference.
 * Each frame the panel calls `Begin`, then `Add` for each layer, then `End`, which compare the new
 * list with the last one. `UpdateMesh` later checks for moves and does the filling, so `stale_`
 * carries the need for it from one stage to the other.
 */
#include "engine/widgets/base/draw_call.hpp"

#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget.hpp"

namespace engine {
namespace {

// Half a step of an 8-bit channel, about 0.002. Fainter parts are left out of the mesh.
constexpr float kFaintestAlpha = 0.5f / 255;

/// Composed from the local poses, so that it stays exactly the same while the panel itself moves.
Matrix4 RelativeMatrix(const Transform& transform, const Transform& panel) {
  Matrix4 matrix;
  // Each parent's pose is multiplied on the left, so the widget's own pose applies first. The walk
  // stops below the panel, whose pose is left out.
  for (const Transform* node = &transform; node && node != &panel; node = node->GetParent().Get()) {
    matrix = Matrix4::Compose(node->GetLocalPosition(), node->GetLocalRotation(), node->GetLocalScale()) * matrix;
  }
  return matrix;
}

}  // namespace

DrawCall::~DrawCall() {
  Destroy(mesh_);
  Destroy(ownMaterial_);
}

Ref<Material> DrawCall::GetMaterial() const { return brush_.material ? brush_.material : ownMaterial_; }

void DrawCall::Begin(const Brush& brush, int queue) {
  queue_ = queue;
  listed_ = 0;
  // An equal brush is not enough: a new call has no material yet, and an existing one may have
  // been destroyed.
  if (brush == brush_ && GetMaterial()) return;

  brush_ = brush;
  overrides_.ClearValues();
  if (brush.texture) overrides_.SetTexture("_MainTex", brush.texture);
  if (brush.material) return;
  Destroy(ownMaterial_);
  ownMaterial_ = MakeAsset<Material>(brush.shader);
  ownMaterial_->SetMainTexture(brush.texture);
}

void DrawCall::Add(Widget& widget, std::size_t layer, Color factor) {
  if (listed_ == parts_.size()) parts_.emplace_back();
  Part& part = parts_[listed_++];
  if (part.widget == &widget && part.layer == layer && part.buildCount == widget.buildCount_ && part.factor == factor) {
    return;
  }
  // The empty revision makes `FollowMoves` compute the matrix anew. With A, B, C listed before and
  // A, C now, the second part is rewritten here and `End` cuts off the third.
  part = {widget, layer, widget.buildCount_, factor, std::nullopt, {}};
  stale_ = true;
}

void DrawCall::End() {
  stale_ |= listed_ != parts_.size();
  parts_.resize(listed_);
}

const Mesh& DrawCall::UpdateMesh(const Transform& panel) {
  if (!mesh_) {
    mesh_ = MakeAsset<Mesh>();
    stale_ = true;
  }
  // Must come before the test of `stale_`, which a move can set.
  FollowMoves(panel);
  if (std::exchange(stale_, false)) FillMesh();
  return *mesh_;
}

void DrawCall::FollowMoves(const Transform& panel) {
  for (Part& part : parts_) {
    if (!part.widget || part.factor.a < kFaintestAlpha) continue;
    const Transform& transform = part.widget->GetTransform();
    if (std::exchange(part.transformRevision, transform.Revision()) == transform.Revision()) continue;
    const Matrix4 toPanel = RelativeMatrix(transform, panel);
    // A new revision alone refills nothing; the matrix relative to the panel has to differ.
    stale_ |= std::exchange(part.toPanel, toPanel) != toPanel;
  }
}

void DrawCall::FillMesh() {
  MeshData& data = mesh_->Edit();
  data.Clear();
  for (const Part& part : parts_) {
    const Widget* widget = part.widget.Get();
    // After a rebuild the layer index may no longer fit the widget's geometry, so such a part is
    // skipped.
    if (!widget || widget->buildCount_ != part.buildCount || part.factor.a < kFaintestAlpha) continue;
    for (const WidgetVertex& vertex : widget->geometry_.layers[part.layer].quads) {
      data.positions.push_back(part.toPanel.TransformPoint(Vector3::FromXY(vertex.position)));
      data.uvs.push_back(vertex.uv);
      data.colors.push_back(Color32::From(vertex.color * part.factor));
    }
  }
  // Four vertices make a quad: 12 of them give quads starting at 0, 4 and 8.
  for (std::uint32_t first = 0; first < data.positions.size(); first += 4) data.AddQuad(first);
  ++rebuildCount_;
}

}  // namespace engine
