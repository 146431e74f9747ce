#pragma once

#include "engine/core/event.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/widgets/input/event_camera.hpp"

namespace engine {

/// What the player last used. Keys count as a controller.
enum class ControlScheme { Mouse, Touch, Controller };
ENGINE_ENUM(ControlScheme, Mouse, Touch, Controller)

/// A finger, or the mouse with its left button. Positions are in screen pixels from the bottom left.
struct WidgetTouch {
  Vector2 position;
  Vector2 lastPosition;
  Vector2 delta;       ///< Since the last frame.
  Vector2 totalDelta;  ///< Since the press.
  Ref<SceneObject> over;
  Ref<SceneObject> pressed;
  Ref<EventCamera> camera;  ///< Through which `pressed` was hit; between presses, `over`.
  bool isDown = false;
  bool isDragging = false;
  bool canClick = false;  ///< A handler may clear this so that no click follows the release.
};

/// Turns the frame's `Input` into `WidgetEvent`s, before any `Tick` and whatever the time scale.
class WidgetInput {
 public:
  /// The touch that is being handled, or else the one that last did something.
  static WidgetTouch& CurrentTouch();
  /// Ids count from 1: the finger's id plus one. The mouse stands in for id 1 while it is in use.
  /// An id that has not been seen gives a blank record.
  static const WidgetTouch& GetTouch(int id);
  static const WidgetTouch& GetMouse();
  /// The event camera of the current touch, else the first one.
  static Ref<EventCamera> CurrentCamera();
  static ControlScheme CurrentScheme();

  /// What the current touch is over.
  static Ref<SceneObject> HoveredObject();
  static Ref<SceneObject> SelectedObject();
  static void Select(Ref<SceneObject> object);
  static const TouchHit& LastHit();
  /// Where the current touch, moved by `screenOffset`, meets the x-y plane of `space`, in that space.
  static std::optional<Vector2> TouchPointIn(const Transform& space, Vector2 screenOffset = {});

  /// True while any touch drags an object.
  static bool IsDragging();
  static bool IsPressed(const SceneObject& object);

  /// Raised for every click and every change of selection, before the object itself hears of it.
  static Event<Ref<SceneObject>>& Clicked();
  static Event<Ref<SceneObject>, bool>& SelectionChanged();
};

}  // namespace engine
