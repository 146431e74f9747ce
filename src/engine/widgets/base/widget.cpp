/*
 * Keeps a widget's size, look and depth, and builds the quads that draw calls merge. Setters mark
 * the geometry as changed, but the building waits until the panel calls `UpdateGeometry` while
 * batching. Each rebuild raises `buildCount_`, by which draw calls notice that their copy is
 * outdated. Layout arrives through `FitTo`, which sets the size before the position because the
 * position depends on it.
 */
#include "engine/widgets/base/widget.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget_shaders.hpp"
#include "engine/widgets/input/flat_collider.hpp"

namespace engine {
namespace {

// Geometry is current only while its `builtAt_` equals this number, so raising it outdates the
// geometry of all widgets at once.
std::uint32_t sharedRevision = 1;
std::uint64_t depthRevision = 0;

/// True once its material, shader or texture has been destroyed, as happens when its bundle is closed.
bool HasLostAsset(const Brush& brush) {
  // A reference that was never set has the id 0 and does not count as lost.
  const auto lost = [](const auto& asset) { return asset.Id() != 0 && !asset; };
  return lost(brush.material) || lost(brush.shader) || lost(brush.texture);
}

}  // namespace

ENGINE_TYPE(Widget, WidgetRect) {
  // The fields are bound to the members themselves and bypass the setters, so the `Animated`
  // message marks the change instead.
  type.Field("width", &Widget::width_)
      .Field("height", &Widget::height_)
      .Field("depth", &Widget::depth_)
      .Field("pivot", &Widget::pivot_)
      .Field("color", &Widget::color_)
      .Field("material", &Widget::material_)
      .Field("shader", &Widget::shader_)
      .Field("autoResizeCollider", &Widget::autoResizeCollider)
      .Message("Animated", &Widget::MarkChanged);
}

// Finds the layer with this brush or appends one, reusing a spare buffer if there is one.
// Appending can move the layers, so a returned reference may not survive a later call with a new
// brush.
Quads& WidgetGeometry::For(const Brush& brush) {
  for (Layer& layer : layers) {
    if (layer.brush == brush) return layer.quads;
  }
  Quads& quads = layers.emplace_back(Layer{brush, {}}).quads;
  if (!spare_.empty()) {
    quads = std::move(spare_.back());
    spare_.pop_back();
  }
  return quads;
}

void WidgetGeometry::DropEmptyLayers() {
  for (Layer& layer : layers) {
    // Empty buffers are set aside before their layers are erased, which keeps their capacity for
    // `For`.
    if (layer.quads.empty()) spare_.push_back(std::exchange(layer.quads, {}));
  }
  std::erase_if(layers, [](const Layer& layer) { return layer.quads.empty(); });
}

void Widget::SetSize(int width, int height) {
  // Compares after clamping, so asking for -5 when the width is already 0 changes nothing.
  if (std::max(width, 0) == width_ && std::max(height, 0) == height_) return;
  TakeSize(width, height);
  Reshaped();
}

void Widget::TakeSize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  MarkChanged();
  // An inactive widget is skipped here and catches up in `Enabled`.
  if (autoResizeCollider && IsActiveAndEnabled()) ResizeCollider();
}

Area Widget::GetLocalArea() const {
  const Vector2 size{static_cast<float>(width_), static_cast<float>(height_)};
  const Vector2 offset = GetPivotOffset();
  // Shifts the rectangle so that the pivot lies at the origin. A size of 100 by 40 with the pivot
  // `Top`, offset (0.5, 1), spans -50 to 50 across and -40 to 0 upwards.
  return Area{0, 0, size.x, size.y}.Moved({-offset.x * size.x, -offset.y * size.y});
}

void Widget::SetPivot(Pivot pivot) {
  if (std::exchange(pivot_, pivot) == pivot) return;
  // The size stays the same; the call is there to mark the change and refit the collider, since
  // the local area has shifted.
  TakeSize(width_, height_);
  Reshaped();
}

void Widget::SetColor(Color color) {
  // A change of alpha alone causes no rebuild, because `Panel::Batch` passes alpha to the draw
  // call as part of the factor.
  if (color.WithAlpha(1) != GetVertexColor()) MarkChanged();
  color_ = color;
}

void Widget::SetDrawRegion(const Area& fractions) {
  if (std::exchange(drawRegion_, fractions) != fractions) MarkChanged();
}

void Widget::SetMaterial(AssetRef<Material> material) {
  material_ = std::move(material);
  MarkChanged();
}

AssetRef<Shader> Widget::GetShader() const {
  if (!material_ && shader_) return shader_;
  const AssetRef<Material> material = GetMaterial();
  return material ? material->shader : GetStockShader();
}

void Widget::SetShader(AssetRef<Shader> shader) {
  shader_ = std::move(shader);
  MarkChanged();
}

AssetRef<Shader> Widget::GetStockShader() const { return Shader::Find(kImageShaderName); }

// The widget's own material wins, then its own shader, then the source's material and last the
// stock shader. A destroyed texture left in the brush would count as lost and cause a rebuild at
// each update.
Brush Widget::MakeBrush(AssetRef<Texture> texture, AssetRef<Material> sourceMaterial) const {
  if (!texture) texture = nullptr;  // Forgets a destroyed one.
  if (material_) return {material_, nullptr, texture};
  if (shader_) return {nullptr, shader_, texture};
  if (sourceMaterial) return {sourceMaterial, nullptr, texture};
  return {nullptr, GetStockShader(), texture};
}

Ref<Panel> Widget::GetPanel() const { return GetComponentInParent<Panel>(); }

void Widget::ResizeCollider() {
  const Area area = GetLocalArea();
  if (const auto flat = GetComponent<FlatCollider>()) {
    flat->offset = area.Center();
    flat->size = area.Size();
  }
  // The box keeps its last shape while the widget has no width or height.
  if (const auto box = GetComponent<BoxCollider>(); box && width_ > 0 && height_ > 0) {
    box->SetCenter(Vector3::FromXY(area.Center()));
    box->SetSize(Vector3::FromXY(area.Size()));
  }
}

void Widget::MarkAllChanged() { ++sharedRevision; }

void Widget::SetDepth(int depth) {
  // Depth only affects the order in which the panel sorts its widgets, so the geometry stays
  // valid.
  if (std::exchange(depth_, depth) != depth) ++depthRevision;
}

std::uint64_t Widget::DepthRevision() { return depthRevision; }

void Widget::Enabled() {
  if (autoResizeCollider) ResizeCollider();
}

void Widget::Disabled() { drawCall_.reset(); }

void Widget::FitTo(const Area& area) {
  SetSize(SizesItself(0) ? width_ : Math::RoundToInt(area.Width()),
          SizesItself(1) ? height_ : Math::RoundToInt(area.Height()));

  // A wrapping label may just have changed its height; it then keeps the edge that is tied.
  Vector2 position = area.PointAt(GetPivotOffset());
  // Read after `SetSize`, so it has the final height. With the bottom tied at 10 and a centred
  // height of 60, `local.bottom` is -30 and the position becomes 40.
  const Area local = GetLocalArea();
  if (bottomAnchor.target && !topAnchor.target) position.y = area.bottom - local.bottom;
  if (topAnchor.target && !bottomAnchor.target) position.y = area.top - local.top;

  const Vector3 current = GetTransform().GetLocalPosition();
  // Smaller differences are ignored, so rounding does not move the object.
  if ((position - current.XY()).Magnitude() > kAnchorTolerance) {
    GetTransform().SetLocalPosition(Vector3::FromXY(position, current.z));
  }
}

std::optional<Area> Widget::GetDrawnArea() const {
  if (!GetDrawCall()) return std::nullopt;
  std::optional<Area> drawn;
  for (const WidgetGeometry::Layer& layer : geometry_.layers) {
    for (const WidgetVertex& vertex : layer.quads) {
      const Area point = Area::At(vertex.position);
      // Starts from the first vertex, since a default area would wrongly include the origin.
      drawn = drawn ? drawn->Joined(point) : point;
    }
  }
  return drawn;
}

void Widget::BuildGeometry(WidgetGeometry&, float) {}

bool Widget::SizesItself(int) const { return false; }

void Widget::UpdateGeometry(float pixelsPerUnit) {
  const bool lostAsset = std::ranges::any_of(geometry_.layers, HasLostAsset, &WidgetGeometry::Layer::brush);
  if (builtAt_ == sharedRevision && builtPixelsPerUnit_ == pixelsPerUnit && !lostAsset) return;

  // Only the quads are cleared. The layers stay, so `For` finds them again with their buffers, and
  // those left unused are dropped after the build.
  for (WidgetGeometry::Layer& layer : geometry_.layers) layer.quads.clear();
  BuildGeometry(geometry_, pixelsPerUnit);
  geometry_.DropEmptyLayers();

  builtAt_ = sharedRevision;
  builtPixelsPerUnit_ = pixelsPerUnit;
  ++buildCount_;
}

}  // namespace engine
