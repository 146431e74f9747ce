/*
 * Each frame's touches, mouse state and keys become messages to scene objects here, with one
 * shared dispatcher holding the state. Fingers are handled first, then the mouse, then keys. A
 * pointer goes through move, which finds what is under it, then press, drag and release, and the
 * release decides on drop and click. The pointer at work is made current before its press, drag
 * and release messages, so handlers can ask the static functions of `WidgetInput` about it. A
 * press moves the selection, which receives typed text and keys.
 */
#include "engine/widgets/input/widget_input.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/contain.hpp"
#include "engine/core/time.hpp"
#include "engine/core/value.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/debug/debug_gui.hpp"
#include "engine/host/input/input.hpp"
#include "engine/scene/world.hpp"
#include "engine/widgets/input/widget_events.hpp"

namespace engine {
namespace {

/// How far a pointer may stray from where it came down, in pixels.
struct Slop {
  float beforeDrag;
  float forClick;
};
// A mouse that has strayed 6 pixels has begun a drag but can still click, since 6 is above 4 and
// below 10.
constexpr Slop kMouseSlop{4, 10};
constexpr Slop kFingerSlop{8, 30};

constexpr float kDoubleClickSeconds = 0.35f;
constexpr float kTooltipSeconds = 1;

// A null object is skipped, so callers can pass on whatever is selected, hovered or pressed
// without a check.
void Send(Ref<SceneObject> object, std::string_view event) {
  if (object) object->SendMessage(event);
}

void Send(Ref<SceneObject> object, std::string_view event, const Value& argument) {
  if (object) object->SendMessage(event, argument);
}

/// A failing global handler must not leave a touch half handled.
template <class... Args>
void RaiseLogged(const Event<Args...>& event, std::type_identity_t<Args>... args) {
  Contain([&] { event(args...); });
}

// The slop defaults to the finger's because the map creates finger entries by itself; the mouse is
// given its own.
struct Pointer : WidgetTouch {
  Slop slop = kFingerSlop;
  // The object that last heard `dragOver` and is still owed a `dragOut`.
  Ref<SceneObject> draggedOver;
};

class Dispatcher {
 public:
  static Dispatcher& Shared() {
    static Dispatcher dispatcher;
    return dispatcher;
  }

  /// As at the start: no pointer, selection, hover or handler.
  void Reset() {
    *this = Dispatcher();
    // The assignment leaves `current` pointing at the temporary's `mouse`, which is gone after
    // that statement.
    current = &mouse;
  }

  void Update() {
    // A lifted finger is over its object until the end of that frame, for those who poll.
    for (auto& [id, finger] : fingers) {
      if (!finger.isDown) finger.over = nullptr;
    }
    // Handlers may inject further input, which must not disturb this walk.
    const std::vector<Touch> touches(Input::Touches().begin(), Input::Touches().end());
    for (const Touch& touch : touches) HandleFinger(touch);
    HandleMouse();
    HandleKeys();
  }

  void Select(Ref<SceneObject> object) {
    if (object == selected) return;
    // `selected` is empty while the old object is told, so a handler that selects something can be
    // noticed below.
    if (const Ref<SceneObject> previous = std::exchange(selected, nullptr)) {
      RaiseLogged(selectionChanged, previous, false);
      Send(previous, WidgetEvent::select, false);
    }
    // A handler that selects something itself has the last word, or two objects would take themselves for selected.
    if (selected || !object) return;
    selected = object;
    RaiseLogged(selectionChanged, object, true);
    // The global handler may have moved the selection on, and then the object must not be told
    // that it has it.
    if (selected == object) Send(object, WidgetEvent::select, true);
  }

  bool AnyPointer(auto test) const {
    return test(mouse) || std::ranges::any_of(fingers, [&](const auto& entry) { return test(entry.second); });
  }

  // Entries stay after the finger lifts, and a map does not move its elements, so `current` stays
  // valid until a reset.
  std::map<int, Pointer> fingers;
  Pointer mouse{{}, kMouseSlop, nullptr};
  Pointer* current = &mouse;
  // Set by mouse activity and cleared by a touch. It decides whether the mouse hovers and whether
  // it answers to id 1.
  bool mouseInUse = false;
  ControlScheme scheme = ControlScheme::Touch;
  Ref<SceneObject> selected;
  TouchHit lastHit;
  Event<Ref<SceneObject>> clicked;
  Event<Ref<SceneObject>, bool> selectionChanged;

 private:
  void HandleFinger(const Touch& touch) {
    Pointer& finger = fingers[touch.fingerId + 1];
    scheme = ControlScheme::Touch;
    mouseInUse = false;

    current = &finger;
    if (touch.phase == TouchPhase::Began) {
      // If this id is still down, the end of its last press never came, so that press is closed as
      // cancelled first.
      if (finger.isDown) Release(finger, false);
      // Makes the delta in `Move` zero, instead of a jump from where this finger was last seen.
      finger.position = touch.position;
    }
    Move(finger, touch.position);
    if (touch.phase == TouchPhase::Began) return Press(finger);
    if (!finger.isDown) return;

    // Comes before the release, so that the last stretch of movement still counts towards the drag
    // and against the click.
    Drag(finger);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      Release(finger, touch.phase == TouchPhase::Ended);
    }
  }

  void HandleMouse() {
    // The debug GUI lies over all widgets, but does not take over a press that began on one.
    const bool covered = DebugGui::WantsMouse() && !mouse.isDown;
    const bool down = mouse.isDown ? Input::GetMouseButton(0) : Input::GetMouseButtonDown(0) && !covered;
    const float wheel = covered ? 0 : Input::GetAxis("Mouse ScrollWheel");
    const bool active = Input::MousePosition() != mouse.position || down != mouse.isDown || wheel != 0;
    if (active) {
      scheme = ControlScheme::Mouse;
      mouseInUse = true;
    }
    // After a touch the mouse stays out of play until it does something; meanwhile it hovers over
    // nothing and shows no tooltip.
    if (!mouseInUse && !mouse.isDown) return UpdateHover(nullptr, true);

    current = &mouse;
    Move(mouse, Input::MousePosition());
    // Skipped while the button is down, so the hovered object stays the same throughout a press.
    if (!mouse.isDown) UpdateHover(mouse.over, active);
    // Dragging before pressing keeps the movement up to the press out of the total, and dragging
    // before releasing keeps the last movement in.
    if (mouse.isDown) Drag(mouse);
    if (down && !mouse.isDown) Press(mouse);
    if (!down && mouse.isDown) Release(mouse, Input::HasFocus());
    if (wheel != 0) Send(mouse.over, WidgetEvent::scroll, wheel);
  }

  void UpdateHover(Ref<SceneObject> over, bool mouseActive) {
    // Mouse activity restarts the wait even over the same object, and takes away a tooltip that is
    // showing.
    if (mouseActive || over != hovered_) {
      restingTime_ = 0;
      Send(std::exchange(tooltipOwner_, nullptr), WidgetEvent::tooltip, false);
    }
    if (over != hovered_) {
      Send(std::exchange(hovered_, over), WidgetEvent::hover, false);
      Send(over, WidgetEvent::hover, true);
    }
    restingTime_ += Time::UnscaledDelta();
    // Remembering the owner sends the tooltip once for each rest, and tells later who must hear of
    // its end.
    if (over && !tooltipOwner_ && restingTime_ >= kTooltipSeconds) {
      tooltipOwner_ = over;
      Send(over, WidgetEvent::tooltip, true);
    }
  }

  void HandleKeys() {
    // Done before any key is sent, so that an object that has been switched off gets no more
    // input.
    if (selected && !selected->IsActiveInHierarchy()) Select(nullptr);
    if (!Input::TypedText().empty()) Send(selected, WidgetEvent::text, Input::TypedText());

    const std::vector<KeyCode> keys(Input::KeyPresses().begin(), Input::KeyPresses().end());
    // `selected` is read anew for each message, so if a handler moves the selection, the new
    // object gets the remaining keys and even the submit for this one.
    for (const KeyCode key : keys) {
      scheme = ControlScheme::Controller;
      Send(selected, WidgetEvent::key, key);
      if (key == KeyCode::Return || key == KeyCode::KeypadEnter) Send(selected, WidgetEvent::submit);
    }
  }

  // The first camera with a hit wins. Without a hit `over` is null, while `lastHit` and the
  // pointer's camera keep their former values.
  void Move(Pointer& pointer, Vector2 position) {
    pointer.lastPosition = std::exchange(pointer.position, position);
    pointer.delta = position - pointer.lastPosition;
    pointer.over = nullptr;
    EventCamera::All(cameras_);
    for (const Ref<EventCamera>& camera : cameras_) {
      const auto hit = camera->Pick(position);
      if (!hit) continue;
      lastHit = *hit;
      pointer.over = hit->object;
      // Fixed during a press, so that a whole drag is measured through one camera.
      if (!pointer.isDown) pointer.camera = camera;
      return;
    }
  }

  // Relies on `Move` having found `over` for this position. Pressing on nothing clears the
  // selection. The flags are set before any handler runs, so one that clears `canClick` is not
  // overruled.
  void Press(Pointer& pointer) {
    pointer.isDown = true;
    pointer.canClick = true;
    pointer.totalDelta = {};
    pointer.pressed = pointer.over;
    Select(pointer.pressed);
    Send(pointer.pressed, WidgetEvent::press, true);
  }

  void Drag(Pointer& pointer) {
    // The sum of the deltas is the distance from the press, not the length of the path, so it
    // shrinks when the pointer comes back. A lost `canClick` does not return with it.
    pointer.totalDelta += pointer.delta;
    const float distance = pointer.totalDelta.Magnitude();
    if (distance > pointer.slop.forClick) pointer.canClick = false;

    if (pointer.isDragging) {
      if (pointer.delta != Vector2::zero) Send(pointer.pressed, WidgetEvent::drag, pointer.delta);
    } else if (pointer.pressed && distance > pointer.slop.beforeDrag) {
      pointer.isDragging = true;
      Send(pointer.pressed, WidgetEvent::dragStart);
      // The first message carries all movement since the press, so the slop swallows nothing:
      // after two steps of 3 pixels the mouse sends 6, and from then on each step alone.
      Send(pointer.pressed, WidgetEvent::drag, pointer.totalDelta);
    }

    if (pointer.isDragging && pointer.over != pointer.draggedOver) {
      Send(std::exchange(pointer.draggedOver, pointer.over), WidgetEvent::dragOut);
      Send(pointer.over, WidgetEvent::dragOver);
    }
  }

  /// A release that is not `deliberate` (a cancelled touch, a lost focus) neither drops nor clicks.
  void Release(Pointer& pointer, bool deliberate) {
    if (!deliberate) pointer.over = nullptr;
    const Ref<SceneObject> pressed = pointer.pressed;
    // The object below hears `dragOut` and then `drop` while `isDragging` still holds, and the
    // dragged object hears of the end last. Nothing is dropped on itself.
    if (pointer.isDragging) {
      Send(std::exchange(pointer.draggedOver, nullptr), WidgetEvent::dragOut);
      if (pressed && pointer.over != pressed) Send(pointer.over, WidgetEvent::drop, pressed);
      Send(pressed, WidgetEvent::dragEnd);
    }

    // Handlers of the last messages already see the pointer up, but can still read `pressed`,
    // which is cleared after the click.
    pointer.isDown = false;
    pointer.isDragging = false;
    Send(pressed, WidgetEvent::press, false);
    if (pressed && pointer.canClick && pointer.over == pressed) Click(pressed);
    pointer.pressed = nullptr;
  }

  void Click(Ref<SceneObject> object) {
    // Clicks on one object at 0, 0.3 and 0.6 seconds count as single, double and single: the
    // second forgets the object, so the third starts a new pair.
    const bool isDouble = object == lastClicked_ && Time::UnscaledNow() - lastClickTime_ <= kDoubleClickSeconds;
    lastClicked_ = isDouble ? nullptr : object;
    lastClickTime_ = Time::UnscaledNow();

    RaiseLogged(clicked, object);
    Send(object, WidgetEvent::click);
    if (isDouble) Send(object, WidgetEvent::doubleClick);
  }

  std::vector<Ref<EventCamera>> cameras_;  ///< Asked in turn by `Move`, kept for its memory.
  Ref<SceneObject> hovered_;
  Ref<SceneObject> tooltipOwner_;
  float restingTime_ = 0;
  Ref<SceneObject> lastClicked_;
  float lastClickTime_ = 0;
};

const FrameStep dispatchInput(FramePhase::Input, [] { Dispatcher::Shared().Update(); });
const FrameStep reset(FramePhase::Shutdown, [] { Dispatcher::Shared().Reset(); });

}  // namespace

WidgetTouch& WidgetInput::CurrentTouch() { return *Dispatcher::Shared().current; }

const WidgetTouch& WidgetInput::GetTouch(int id) {
  static const WidgetTouch blank;
  const Dispatcher& dispatcher = Dispatcher::Shared();
  if (id == 1 && dispatcher.mouseInUse) return dispatcher.mouse;
  // `find` adds no entry for an id that is merely asked about.
  const auto found = dispatcher.fingers.find(id);
  return found == dispatcher.fingers.end() ? blank : found->second;
}

const WidgetTouch& WidgetInput::GetMouse() { return Dispatcher::Shared().mouse; }

Ref<EventCamera> WidgetInput::CurrentCamera() {
  return CurrentTouch().camera ? CurrentTouch().camera : EventCamera::First();
}

ControlScheme WidgetInput::CurrentScheme() { return Dispatcher::Shared().scheme; }

Ref<SceneObject> WidgetInput::HoveredObject() { return CurrentTouch().over; }

Ref<SceneObject> WidgetInput::SelectedObject() { return Dispatcher::Shared().selected; }

void WidgetInput::Select(Ref<SceneObject> object) { Dispatcher::Shared().Select(object); }

const TouchHit& WidgetInput::LastHit() { return Dispatcher::Shared().lastHit; }

std::optional<Vector2> WidgetInput::TouchPointIn(const Transform& space, Vector2 screenOffset) {
  const Ref<EventCamera> eventCamera = CurrentCamera();
  const Ref<Camera> camera = eventCamera ? eventCamera->GetCamera() : nullptr;
  if (!camera) return std::nullopt;
  // The offset is added in pixels before the ray is cast, so a caller can also ask where the touch
  // was before it moved.
  return IntersectPlaneOf(space, camera->ScreenPointToRay(CurrentTouch().position + screenOffset));
}

bool WidgetInput::IsDragging() {
  return Dispatcher::Shared().AnyPointer([](const Pointer& pointer) { return pointer.isDragging; });
}

bool WidgetInput::IsPressed(const SceneObject& object) {
  // Still true when the pointer has left the object, since `pressed` lasts until the release.
  return Dispatcher::Shared().AnyPointer([&](const Pointer& each) { return each.isDown && each.pressed == &object; });
}

Event<Ref<SceneObject>>& WidgetInput::Clicked() { return Dispatcher::Shared().clicked; }

Event<Ref<SceneObject>, bool>& WidgetInput::SelectionChanged() { return Dispatcher::Shared().selectionChanged; }

}  // namespace engine
