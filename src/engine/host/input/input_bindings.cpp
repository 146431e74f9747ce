/*
 * Exposes input and the screen to scripts by binding names to the static functions of both
 * classes. Scripts can read the frame's state and also queue events through the same Send
 * functions as the window, so what a script sends shows from the next frame on.
 */
#include "engine/host/input/input.hpp"
#include "engine/host/screen.hpp"
#include "engine/script/binding.hpp"

namespace engine {

SCRIPT_ENUM(KeyCode);
SCRIPT_ENUM(TouchPhase);

SCRIPT_CLASS(Touch) {
  type.ReadOnlyField("fingerId", &Touch::fingerId)
      .ReadOnlyField("phase", &Touch::phase)
      .ReadOnlyField("position", &Touch::position)
      .ReadOnlyField("deltaPosition", &Touch::deltaPosition);
}

// The touches are copied into a vector, because the span points into a list that the next
// BeginFrame changes.
SCRIPT_TABLE(Input) {
  type.Function("GetKey", &Input::GetKey)
      .Function("GetKeyDown", &Input::GetKeyDown)
      .Function("GetKeyUp", &Input::GetKeyUp)
      .Function("GetMouseButton", &Input::GetMouseButton)
      .Function("GetMouseButtonDown", &Input::GetMouseButtonDown)
      .Function("GetMouseButtonUp", &Input::GetMouseButtonUp)
      .Function("GetAxis", &Input::GetAxis)
      .Property("mousePosition", &Input::MousePosition)
      .Property("typedText", &Input::TypedText)
      .Property("hasFocus", &Input::HasFocus)
      .Property("touches", [] { return std::vector(Input::Touches().begin(), Input::Touches().end()); })
      .Function("SendKey", &Input::SendKey)
      .Function("SendText", &Input::SendText)
      .Function("SendMouseMove", &Input::SendMouseMove)
      .Function("SendMouseButton", &Input::SendMouseButton)
      .Function("SendMouseWheel", &Input::SendMouseWheel)
      .Function("SendTouch", &Input::SendTouch)
      .Function("SendFocus", &Input::SendFocus);
}

// After the user has resized the window, the width read back can differ from the one given to
// SetResolution.
SCRIPT_TABLE(Screen) {
  type.Property("width", &Screen::Width)
      .Property("height", &Screen::Height)
      .Property("dpi", &Screen::Dpi)
      .Function("SetResolution", &Screen::SetResolution);
}

}  // namespace engine
