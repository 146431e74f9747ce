#pragma once

#include <array>

#include "engine/scene/component.hpp"
#include "engine/widgets/base/area.hpp"

namespace engine {

/// Ties one edge of a rectangle to a line across another.
struct Anchor {
  Ref<Transform> target;  ///< Carries a widget or panel; any other object counts as a point. None leaves the edge free.
  float relative = 0;     ///< 0 is the target's left or bottom edge, 1 its right or top edge.
  int absolute = 0;       ///< UI units further right or up.
};

/// What widgets and panels have in common: a rectangle that can be anchored, and an alpha that passes to all below.
class WidgetRect : public Component {
 public:
  /// In the object's own space.
  virtual Area GetLocalArea() const = 0;
  /// Bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// The smallest upright rectangle round this one in another object's space; null stands for the world.
  Area GetAreaIn(const Transform* space) const;

  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
  /// The own alpha times that of every widget and panel above.
  float GetFinalAlpha() const;

  bool IsAnchored() const;
  /// Ties each edge to the same edge of `target`, moved by its offset. Null frees all four.
  void SetAnchor(Ref<Transform> target, int left = 0, int bottom = 0, int right = 0, int top = 0);
  /// Applies the anchors now. Otherwise that happens each frame, after `LateTick`.
  void UpdateAnchors();

  Anchor leftAnchor{nullptr, 0, 0};
  Anchor bottomAnchor{nullptr, 0, 0};
  Anchor rightAnchor{nullptr, 1, 0};
  Anchor topAnchor{nullptr, 1, 0};

 protected:
  /// Takes on `area`, which is in the parent's space. The object's own scale and rotation are left out of account.
  virtual void FitTo(const Area& area) = 0;
  /// That of the widgets and panels on the objects above.
  float GetInheritedAlpha() const;

  /// Anchors leave alone what is within this many UI units of its place, so that rounding errors rebuild nothing.
  static constexpr float kAnchorTolerance = 0.01f;

 private:
  bool updatingAnchors_ = false;
};

}  // namespace engine
