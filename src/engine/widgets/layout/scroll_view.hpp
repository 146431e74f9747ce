#pragma once

#include <optional>

#include "engine/core/delegate.hpp"
#include "engine/scene/component.hpp"
#include "engine/widgets/base/area.hpp"

namespace engine {

class CenterOnChild;
class Panel;
class ScrollBar;

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };
ENGINE_ENUM(ScrollMovement, Horizontal, Vertical, Unrestricted)

/// Scrolls the panel on its object: it moves the object, and the panel's clip offset the other way. Fingers reach it
/// through `ScrollDragArea`s. It runs on real time.
class ScrollView : public Component {
 public:
  Ref<Panel> GetPanel() const;
  bool CanMoveHorizontally() const { return movement != ScrollMovement::Vertical; }
  bool CanMoveVertically() const { return movement != ScrollMovement::Horizontal; }
  bool IsDragging() const { return holders_ > 0 && dragged_; }
  /// UI units a second.
  Vector2 GetMomentum() const { return momentum_; }

  /// How far the momentum will still carry the content.
  Vector2 GetCoastingDistance() const;

  /// Moves the content by `offset` UI units at once.
  void MoveRelative(Vector2 offset);
  /// Glides by `offset`. A finger or another move cuts the glide short, and `onArrived` is then not called.
  void SpringBy(Vector2 offset, Delegate<void()> onArrived = nullptr);
  /// Ends momentum and glide.
  void StopMoving();

  /// How far the content is scrolled: (0, 0) shows its top left corner and (1, 1) its bottom right one.
  Vector2 GetDragAmount() const;
  void SetDragAmount(float x, float y, bool updateScrollBars);
  /// Back to the top left corner.
  void ResetPosition() { SetDragAmount(0, 0, true); }
  /// Brings content that has left the view's edges back to them. Returns false when it had not.
  bool RestrictWithinBounds(bool instant);
  void UpdateScrollBars();
  /// Brings the bars up to date and, at rest, the content back into view. Tables and grids call it.
  void ContentChanged();

  // For the current touch.
  void Press(bool pressed);
  void Drag(Vector2 screenDelta);
  void Scroll(float delta);

  ScrollMovement movement = ScrollMovement::Horizontal;
  bool restrictWithinPanel = true;  ///< Resists being pulled past the content's end, and springs back.
  bool disableDragIfFits = false;
  bool hasMomentum = true;
  float scrollWheelStep = 60;          ///< UI units for each notch.
  Ref<ScrollBar> horizontalScrollBar;  ///< The bars' values are the drag amount; both are hooked up at the start.
  Ref<ScrollBar> verticalScrollBar;
  Ref<CenterOnChild> centerOnChild;  ///< Sets itself, and then decides where a drag comes to rest.
  Delegate<void()> onDragStarted;
  Delegate<void()> onDragFinished;

 protected:
  void LateTick() override;
  void Disabled() override;

 private:
  Area GetContentArea() const;
  Area GetViewArea() const;
  /// The move that would bring the content back to the view's edges.
  Vector2 GetOvershootCorrection() const;
  Vector2 AlongMovement(Vector2 offset) const;
  bool Fits() const;
  void HookUpBars();
  void Shift(Vector2 offset);
  void Coast(float seconds);
  void Glide(float seconds);
  void ComeToRest();
  void OnBarChanged();

  int holders_ = 0;
  bool dragged_ = false;
  Vector2 draggedThisFrame_;
  Vector2 momentum_;
  std::optional<Vector2> glide_;  ///< What is left of it.
  Delegate<void()> onArrived_;
  bool barsHookedUp_ = false;
  bool settingBars_ = false;
};

/// Hands the presses, drags and wheel turns on its object's collider to a scroll view.
class ScrollDragArea : public Component {
 public:
  Ref<ScrollView> scrollView;  ///< By default the nearest one above.

 protected:
  void Disabled() override { OnPress(false); }

 private:
  ENGINE_DESCRIBED(ScrollDragArea);

  Ref<ScrollView> FindView() const;
  void OnPress(bool pressed);
  void OnDrag(Vector2 delta);
  void OnScroll(float delta);

  Ref<ScrollView> held_;
};

}  // namespace engine
