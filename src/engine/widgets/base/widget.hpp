#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/event.hpp"
#include "engine/widgets/base/widget_geometry.hpp"
#include "engine/widgets/base/widget_rect.hpp"

namespace engine {

class DrawCall;
class Panel;

/// A rectangle of the UI, drawn by the nearest panel at or above it. By itself it shows nothing and serves as a
/// container, an anchor target or a touch area.
class Widget : public WidgetRect {
 public:
  explicit Widget(Pivot pivot = Pivot::Center) : pivot_(pivot) {}

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  void SetSize(int width, int height);
  Area GetLocalArea() const override;

  Pivot GetPivot() const { return pivot_; }
  /// The object stays where it is, so the rectangle moves.
  void SetPivot(Pivot pivot);
  Vector2 GetPivotOffset() const { return PivotOffset(pivot_); }

  /// Within one panel a greater depth is in front; among equals, the later in the hierarchy.
  int GetDepth() const { return depth_; }
  void SetDepth(int depth);
  /// Counts the changes of depth made through `SetDepth`, of every widget.
  static std::uint64_t DepthRevision();

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  float GetAlpha() const override { return color_.a; }
  void SetAlpha(float alpha) override { color_.a = alpha; }
  /// A second colour factor for passing looks, such as a button's when pressed. It leaves `GetColor` alone.
  Color GetTint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  /// The margins that a sliced or tiled image does not stretch.
  virtual Border GetBorder() const { return {}; }
  /// Squeezes an image into this part of the rectangle, given in fractions of it. Bars use it.
  void SetDrawRegion(const Area& fractions);
  Area GetDrawRegion() const { return drawRegion_; }

  /// The custom material if there is one, else the one that the widget's source brings, if any.
  virtual AssetRef<Material> GetMaterial() const { return material_; }
  void SetMaterial(AssetRef<Material> material);
  /// The custom material's shader, else the custom shader, else that of the source's material, else the stock one.
  AssetRef<Shader> GetShader() const;
  void SetShader(AssetRef<Shader> shader);
  virtual AssetRef<Texture> GetMainTexture() const { return nullptr; }

  Ref<Panel> GetPanel() const;
  /// The batch that last held this widget; null while it draws nothing.
  std::shared_ptr<const DrawCall> GetDrawCall() const { return drawCall_.lock(); }
  /// The box around the quads of its last draw, in its own space: a label's letters as they were rasterised, with
  /// their shadow, an image's slices. None while it draws nothing.
  std::optional<Area> GetDrawnArea() const;

  /// Gives the object's box collider, flat or not, the widget's rectangle.
  void ResizeCollider();

  /// Has the geometry built again before the next draw.
  void MarkChanged() { builtAt_ = 0; }
  /// The same for every widget: after a change to something that they share, such as an atlas.
  static void MarkAllChanged();

  bool autoResizeCollider = true;
  /// Raised each frame before drawing, with the draw call's material. A handler may switch objects off and on.
  Event<Ref<Material>> onRender;

 protected:
  void Enabled() override;
  void Disabled() override;
  void FitTo(const Area& area) override;

  /// `pixelsPerUnit` is how many screen pixels one UI unit covers.
  virtual void BuildGeometry(WidgetGeometry& geometry, float pixelsPerUnit);
  /// Size or pivot have changed.
  virtual void Reshaped() {}
  /// True for a direction (0 across, 1 up) in which the content sets the size, so that anchors only place the widget.
  virtual bool SizesItself(int axis) const;
  virtual AssetRef<Shader> GetStockShader() const;

  /// `SetSize` without the call to `Reshaped`.
  void TakeSize(int width, int height);
  /// The custom material or shader, if any, with `texture`; else `sourceMaterial`; else the stock shader.
  Brush MakeBrush(AssetRef<Texture> texture, AssetRef<Material> sourceMaterial = nullptr) const;
  /// The colour for vertices: alpha is applied when the batch is filled, so that a fade rebuilds no widget.
  Color GetVertexColor() const { return color_.WithAlpha(1); }

 private:
  friend class Panel;
  friend class DrawCall;
  ENGINE_DESCRIBED(Widget);

  void UpdateGeometry(float pixelsPerUnit);

  int width_ = 100;
  int height_ = 100;
  int depth_ = 0;
  Pivot pivot_;
  Color color_ = Color::white;
  Color tint_ = Color::white;
  Area drawRegion_{0, 0, 1, 1};
  AssetRef<Material> material_;
  AssetRef<Shader> shader_;

  WidgetGeometry geometry_;
  std::uint32_t builtAt_ = 0;  ///< The count of `MarkAllChanged` calls that the geometry has seen; 0 when stale.
  std::uint32_t buildCount_ = 0;
  float builtPixelsPerUnit_ = 0;
  std::weak_ptr<const DrawCall> drawCall_;
};

}  // namespace engine
