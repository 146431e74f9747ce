/*
 * Turns events reported at any moment into a state for a whole frame. The Send functions append to
 * one queue; BeginFrame clears what belonged to the last frame and then applies queued events in
 * order until one refuses, which leaves it and everything behind it for the next frame. The
 * getters read the resulting state directly. Focus changes go through the same queue, and the
 * world hears of one after the state is updated.
 */
#include "engine/host/input/input.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <variant>

#include "engine/scene/world.hpp"

namespace engine {
namespace {

constexpr float kAxisPerPixel = 0.1f;
constexpr float kAxisPerNotch = 0.1f;

struct Button {
  bool held = false;
  bool changed = false;  ///< In this frame.

  bool WentDown() const { return held && changed; }
  bool WentUp() const { return !held && changed; }

  /// False when the button has already changed in this frame, and so the change has to wait.
  bool Set(bool down) {
    // Setting the state it already has is accepted without a change, so a repeated press neither
    // waits nor reads as a new one.
    if (held == down) return true;
    if (changed) return false;
    held = down;
    changed = true;
    return true;
  }
};

struct KeyEvent {
  KeyCode key;
  bool down;
};
struct TextEvent {
  std::string text;
};
struct MouseMoveEvent {
  Vector2 position;
};
struct MouseButtonEvent {
  int button;
  bool down;
};
struct WheelEvent {
  float notches;
};
struct FocusEvent {
  bool focused;
};
using InputEvent = std::variant<KeyEvent, TextEvent, MouseMoveEvent, MouseButtonEvent, WheelEvent, Touch, FocusEvent>;

bool IsOver(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

template <std::size_t count>
Button At(const std::array<Button, count>& buttons, auto index) {
  // A negative index wraps to a huge one, so it fails the bound check too and reads as a button at
  // rest.
  const auto at = static_cast<std::size_t>(index);
  return at < count ? buttons[at] : Button{};
}

struct InputState {
  void BeginFrame() {
    for (auto& key : keys) key.changed = false;
    for (auto& button : mouseButtons) button.changed = false;
    keyPresses.clear();
    typedText.clear();
    mouseDelta = {};
    wheelNotches = 0;
    focusChanged = false;
    // Fingers that ended last frame go before the rest turn stationary, since the phase is what
    // marks them as over.
    std::erase_if(touches, IsOver);
    for (auto& touch : touches) {
      touch.phase = TouchPhase::Stationary;
      touch.deltaPosition = {};
    }

    // An event that would hide an earlier one of this frame waits, and so does everything behind it.
    const auto apply = [this](const auto& event) { return Apply(event); };
    while (!waiting.empty() && std::visit(apply, waiting.front())) waiting.pop_front();
  }

  bool Apply(const KeyEvent& event) {
    const auto index = static_cast<std::size_t>(event.key);
    if (event.key == KeyCode::None || index >= keys.size()) return true;
    if (!keys[index].Set(event.down)) return false;
    // Runs for a press of a key already held as well, which is how auto-repeats reach the list.
    if (event.down) keyPresses.push_back(event.key);
    return true;
  }

  bool Apply(const TextEvent& event) {
    typedText += event.text;
    return true;
  }

  bool Apply(const MouseMoveEvent& event) {
    // A move waits behind a click of the same frame, so the position read along with the click is
    // the one where it happened.
    if (std::ranges::any_of(mouseButtons, &Button::changed)) return false;
    mouseDelta += event.position - mousePosition;
    mousePosition = event.position;
    return true;
  }

  bool Apply(const MouseButtonEvent& event) {
    // An unknown button counts as applied, because a refusal would keep it at the front of the
    // queue for good.
    return event.button < 0 || event.button >= Input::kMouseButtonCount || mouseButtons[event.button].Set(event.down);
  }

  bool Apply(const WheelEvent& event) {
    wheelNotches += event.notches;
    return true;
  }

  bool Apply(const Touch& event) {
    const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
    if (touch == touches.end()) {
      // A finger that is not tracked can enter only by Began; late events of one that was canceled
      // are dropped.
      if (event.phase == TouchPhase::Began) touches.push_back(event);
      return true;
    }
    // A finger shows Began for a full frame, and an ended one stays until the next frame clears
    // it, so later events of that finger wait.
    if (touch->phase == TouchPhase::Began || IsOver(*touch)) return false;
    touch->phase = IsOver(event) ? event.phase : TouchPhase::Moved;
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    return true;
  }

  bool Apply(const FocusEvent& event) {
    // Losing the focus is tried again each frame until everything could be released. A key pressed
    // in this frame holds the event back, while the others are released at once.
    if (focusChanged || (!event.focused && !ReleaseEverything())) return false;
    focusChanged = focused != event.focused;
    focused = event.focused;
    return true;
  }

  bool ReleaseEverything() {
    bool released = true;
    // The &= does not short-circuit, so a refusal by one key does not spare the rest.
    for (auto& key : keys) released &= key.Set(false);
    for (auto& button : mouseButtons) released &= button.Set(false);
    for (auto& touch : touches) {
      if (touch.phase == TouchPhase::Began) {
        // Canceling it now would hide that it began.
        released = false;
      } else if (!IsOver(touch)) {
        touch.phase = TouchPhase::Canceled;
      }
    }
    return released;
  }

  std::deque<InputEvent> waiting;
  // Sized by the highest code, so the unnamed pad buttons between the two named ones have a slot
  // too: 509 + 1 = 510.
  std::array<Button, static_cast<int>(KeyCode::LastPadButton) + 1> keys;
  std::array<Button, Input::kMouseButtonCount> mouseButtons;
  std::vector<KeyCode> keyPresses;
  std::string typedText;
  Vector2 mousePosition;
  Vector2 mouseDelta;
  float wheelNotches = 0;
  std::vector<Touch> touches;
  std::vector<std::string> gamePadNames;
  bool focused = true;
  bool focusChanged = false;
};

InputState& State() {
  static InputState state;
  return state;
}

const FrameStep beginFrame(FramePhase::Input, &Input::BeginFrame, Input::kFrameOrder);
const FrameStep reset(FramePhase::Shutdown, &Input::Reset);

// GetAxis subtracts two of these, so opposite directions held together cancel out: 1 - 1 = 0.
float Held(KeyCode letter, KeyCode arrow) { return Input::GetKey(letter) || Input::GetKey(arrow) ? 1.0f : 0.0f; }

}  // namespace

bool Input::GetKey(KeyCode key) { return At(State().keys, key).held; }
bool Input::GetKeyDown(KeyCode key) { return At(State().keys, key).WentDown(); }
bool Input::GetKeyUp(KeyCode key) { return At(State().keys, key).WentUp(); }
std::span<const KeyCode> Input::KeyPresses() { return State().keyPresses; }
const std::string& Input::TypedText() { return State().typedText; }

bool Input::GetMouseButton(int button) { return At(State().mouseButtons, button).held; }
bool Input::GetMouseButtonDown(int button) { return At(State().mouseButtons, button).WentDown(); }
bool Input::GetMouseButtonUp(int button) { return At(State().mouseButtons, button).WentUp(); }
Vector2 Input::MousePosition() { return State().mousePosition; }

std::span<const Touch> Input::Touches() { return State().touches; }
std::span<const std::string> Input::GamePadNames() { return State().gamePadNames; }
bool Input::HasFocus() { return State().focused; }

float Input::GetAxis(std::string_view name) {
  if (name == "Horizontal") return Held(KeyCode::D, KeyCode::RightArrow) - Held(KeyCode::A, KeyCode::LeftArrow);
  if (name == "Vertical") return Held(KeyCode::W, KeyCode::UpArrow) - Held(KeyCode::S, KeyCode::DownArrow);
  if (name == "Mouse X") return State().mouseDelta.x * kAxisPerPixel;
  if (name == "Mouse Y") return State().mouseDelta.y * kAxisPerPixel;
  if (name == "Mouse ScrollWheel") return State().wheelNotches * kAxisPerNotch;
  return 0;
}

void Input::SendKey(KeyCode key, bool down) { State().waiting.emplace_back(KeyEvent{key, down}); }
void Input::SendText(std::string text) { State().waiting.emplace_back(TextEvent{std::move(text)}); }
void Input::SendMouseMove(Vector2 position) { State().waiting.emplace_back(MouseMoveEvent{position}); }
void Input::SendMouseButton(int button, bool down) { State().waiting.emplace_back(MouseButtonEvent{button, down}); }
void Input::SendMouseWheel(float notches) { State().waiting.emplace_back(WheelEvent{notches}); }
void Input::SendFocus(bool focused) { State().waiting.emplace_back(FocusEvent{focused}); }
void Input::SetGamePadNames(std::vector<std::string> names) { State().gamePadNames = std::move(names); }

void Input::SendTouch(int fingerId, TouchPhase phase, Vector2 position) {
  State().waiting.emplace_back(Touch{fingerId, phase, position, {}});
}

void Input::BeginFrame() {
  // A focus event may stay queued, so comparing before and after tells whether one took effect in
  // this frame.
  const bool hadFocus = HasFocus();
  State().BeginFrame();
  if (HasFocus() != hadFocus) World::NotifyFocus(HasFocus());
}

void Input::Reset() { State() = {}; }

}  // namespace engine
