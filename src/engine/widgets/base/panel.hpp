#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/delegate.hpp"
#include "engine/widgets/base/widget_rect.hpp"

namespace engine {

class DrawCall;
struct Brush;
class Texture;
class Widget;

enum class Clipping {
  None,
  Mask,       ///< Cuts at the region and shapes it with the alpha of `clipTexture`.
  Soft,       ///< Cuts at the region and fades towards its edges by `clipSoftness`.
  Constrain,  ///< Cuts nothing, but gives scroll views and anchors a region.
};
ENGINE_ENUM(Clipping, None, Mask, Soft, Constrain)

/// Draws the widgets on and below its object, down to the next panel. Panels are drawn in order of depth.
class Panel : public WidgetRect {
 public:
  /// The enabled panels, from back to front.
  static std::vector<Ref<Panel>> All();

  float GetAlpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = alpha; }

  /// True for the two modes that cut.
  bool IsClipping() const { return clipping == Clipping::Mask || clipping == Clipping::Soft; }
  /// Centre x and y, width and height in the panel's own space, before the offset.
  Vector4 GetBaseClipRegion() const { return clipRegion_; }
  void SetBaseClipRegion(Vector4 region);
  /// Shifts the region. A scroll view moves the panel one way and this the other.
  Vector2 GetClipOffset() const { return clipOffset_; }
  void SetClipOffset(Vector2 offset);
  /// The offset region, or without clipping the whole screen.
  Area GetLocalArea() const override;
  Vector2 GetViewSize() const { return GetLocalArea().Size(); }

  /// False where this panel or one above it cuts the point off.
  bool Shows(Vector3 worldPoint) const;
  Ref<Panel> GetParentPanel() const;

  /// Orders panels from back to front: by depth, and among equals by age.
  std::pair<int, std::uint32_t> GetDrawRank() const { return {depth, GetInstanceId()}; }
  std::span<const std::shared_ptr<DrawCall>> GetDrawCalls() const {
    return std::span(drawCalls_).first(usedDrawCalls_);
  }

  int depth = 0;
  Clipping clipping = Clipping::None;
  Vector2 clipSoftness;  ///< UI units.
  AssetRef<Texture> clipTexture;
  /// Called after the region or its offset has changed.
  Delegate<void(Ref<Panel>)> onClipMove;

 protected:
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override {
    usedDrawCalls_ = 0;
    drawCalls_.clear();
  }
  void FitTo(const Area& area) override;

 private:
  friend class WidgetSystem;
  ENGINE_DESCRIBED(Panel);

  struct Member {
    Ref<Widget> widget;
    float alpha = 1;  ///< With everything above it.
    int depth = 0;
    int order = 0;
  };

  /// Finds the panel's widgets and applies their anchors.
  void Gather();
  void GatherBelow(SceneObject& object, float alpha);
  /// Sorts the widgets into draw calls, which take render queues from `nextQueue`.
  void Batch(int& nextQueue);
  /// Brings a call for this brush to `index`: a later one that has it already, or else a new one.
  void PlaceDrawCall(std::size_t index, const Brush& brush);
  Area GetScreenArea() const;
  float GetPixelsPerUnit() const;
  void NotifyClipMove();
  void RaiseRenderEvents();

  float alpha_ = 1;
  Vector4 clipRegion_{0, 0, 300, 200};
  Vector2 clipOffset_;
  std::vector<Member> members_;
  std::vector<std::shared_ptr<DrawCall>> drawCalls_;  ///< Those in use, and then the spare ones.
  std::size_t usedDrawCalls_ = 0;
};

}  // namespace engine
