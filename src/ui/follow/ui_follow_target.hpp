#pragma once

#include <optional>
#include <string>

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Keeps its widget, which a UI camera draws, over a target that the game camera draws. The UI camera is expected in
/// the plane of the widgets, so that the target's distance tells whether it is in front.
class UIFollowTarget : public Component {
 public:
  using OnVisibilityChange = Delegate<void(bool visible)>;

  /// The local depth, out of an orthographic camera's sight, of a widget whose target is behind the game camera.
  static constexpr float InvisibleZ = -10000.0f;

  /// One follow step. With `force` the widget is placed even when the target cannot be seen.
  void UpdateOnce(bool force);
  /// The target's world position; zero without one.
  Vector3 CalcTargetPosition() const;
  /// Moves the widget over a world point and gives its local position there. Gives the point itself while the cameras
  /// are not known.
  Vector3 GetLocalPosition(Vector3 worldPosition);

  bool isVisible() const { return isVisible_.value_or(false); }
  /// Switches the direct children, or else leaves that to `visibleStatusHandler`.
  void SetVisible(bool visible);
  /// Whether there is a target and both cameras, which it looks for by layer when they are not set.
  bool CheckEnvironment();
  bool UpdatePosition(Vector3 viewportPoint);

  void FirstTick() override;
  void Tick() override;

  Ref<Transform> target;
  Ref<Camera> gameCamera;
  Ref<Camera> uiCamera;
  bool disableIfInvisible = true;  ///< A target off the screen counts as invisible, and invisible means hidden.
  bool enableUpdate = true;        ///< Otherwise it moves only in `UpdateOnce`.
  bool destroyWithTarget = true;  ///< With no target at the start, destroys the object instead of switching itself off.
  Vector3 offset;                 ///< Added to the local position.
  OnVisibilityChange onChange;
  OnVisibilityChange visibleStatusHandler;

 private:
  std::optional<bool> isVisible_;  ///< None until the first step, which therefore always reports.
};

/// Follows a point above the object that a scene path names, and looks for that again whenever it has gone.
class UIFollowTargetEx : public UIFollowTarget {
 public:
  /// False when no active object has the path.
  bool BindTarget();

  void FirstTick() override;
  void Tick() override;
  void Destroyed() override { Destroy(pivot_); }

  std::string targetPath;
  Vector3 pivotOffset{0.0f, 4.0f, 0.0f};  ///< In the found object's space.

 private:
  Ref<SceneObject> pivot_;
};

}  // namespace quillmoor
