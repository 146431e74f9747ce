/*
 * Opens the single SDL window with an OpenGL ES 3 context and connects it to the frame loop. Two
 * frame steps reach the window through `current`: one drains SDL's events before Input's own step,
 * the other copies the finished picture to the window late in the Draw phase. Handle sorts the
 * events and passes them on to Input, Screen, World, Memory or Application, after turning
 * positions into screen coordinates and SDL's codes into the engine's. `current` is set at the
 * very end of construction and cleared first in destruction, so the steps do not meet a half-built
 * window.
 */
#include "engine/host/window.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>

#include "engine/graphics/graphics.hpp"
#include "engine/graphics/private/gpu.hpp"
#include "engine/host/application.hpp"
#include "engine/host/input/input.hpp"
#include "engine/host/memory.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// Buttons numbered 20 and up are dropped, since their codes would run into those of the next pad.
constexpr int kButtonsPerPad = 20;
// With the run shared by the pads there are 9 runs of 20 codes, so KeyCode needs 180 consecutive
// values from FirstPadButton on.
constexpr int kMostPads = 8;
constexpr int kSmallestSide = 64;

Window* current = nullptr;

// Relies on the codes after `first` being consecutive and in the same order as SDL's.
KeyCode Offset(KeyCode first, int steps) { return static_cast<KeyCode>(ToUnderlying(first) + steps); }

/// By the key's place, so that WASD lies the same on every keyboard layout.
KeyCode ToKeyCode(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) return Offset(KeyCode::A, key - SDL_SCANCODE_A);
  // SDL places 0 after 9, so the digit 0 has its own case below.
  if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9) return Offset(KeyCode::Digit1, key - SDL_SCANCODE_1);
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12) return Offset(KeyCode::F1, key - SDL_SCANCODE_F1);
  switch (key) {
    case SDL_SCANCODE_0: return KeyCode::Digit0;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    // The back button of Android acts as Escape.
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
    case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
    default: return KeyCode::None;
  }
}

// SDL counts left, middle, right from 1, while Input gets left 0, right 1 and middle 2. Other
// buttons give -1.
int ToMouseButton(int button) {
  if (button == SDL_BUTTON_LEFT) return 0;
  if (button == SDL_BUTTON_RIGHT) return 1;
  return button == SDL_BUTTON_MIDDLE ? 2 : -1;
}

/// From shares of the window, measured from its top left corner.
Vector2 ToScreen(float x, float y) { return Scale(Vector2{x, 1 - y}, Screen::Size()); }

// Aims at the middle of the pixel. In a window 100 pixels high, y = 0 gives the share 0.005 from
// the top, which ToScreen flips to 0.995 from the bottom.
Vector2 PixelToScreen(int x, int y) {
  return ToScreen((static_cast<float>(x) + 0.5f) / static_cast<float>(Screen::WindowWidth()),
                  (static_cast<float>(y) + 0.5f) / static_cast<float>(Screen::WindowHeight()));
}

bool HasDisplay() {
  const auto isSet = [](const char* variable) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    return value && *value;
  };
  return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER");
}

void SetHints(bool offscreen) {
  // Override priority is needed because SDL otherwise prefers the environment variable to a hint,
  // and "offscreen" would lose to it. When a display is wanted, the variable's own value is handed
  // back.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : std::getenv("SDL_VIDEODRIVER"),
                          SDL_HINT_OVERRIDE);
  // Leaves SIGINT and SIGTERM to the program; SDL would turn them into quit events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  // Without this a finger would arrive twice, as a touch and as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that brings the window to the front also counts as a click in the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

void AskForContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  // The window only receives a finished picture, so it needs no depth buffer of its own.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// Must directly follow the SDL call it judges, because SDL_GetError tells of the latest error.
void Require(bool succeeded, const char* what) {
  if (!succeeded) throw WindowError(std::string(what) + ": " + SDL_GetError());
}

/// Drivers keep memory in globals that they never free. Unloaded with the window, that memory would be reported as
/// leaked, from code that no suppression could name.
void KeepDriverLoaded() {
  std::vector<std::string> libraries;
  const auto note = [](dl_phdr_info* library, std::size_t, void* list) {
    static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
    // Zero tells dl_iterate_phdr to go on to the next library.
    return 0;
  };
  dl_iterate_phdr(note, &libraries);
  for (const std::string& path : libraries) {
    if (path.ends_with("_dri.so") || path.find("libEGL") != path.npos) {
      // RTLD_NOLOAD loads nothing new; it only finds the library that is already there, and
      // RTLD_NODELETE then pins it until the process ends. The handle is not needed again.
      dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
  }
}

constexpr int kAfterAllDrawing = 1000;
constexpr int kCascade = 48;  // pixels between windows that the display is too narrow to set apart

/// The left edge of a window at its place: the first at the display's left, the last at its right, one alone in the
/// middle. Where they would have to overlap, each is still moved on far enough to show its title.
int LeftEdge(const WindowOptions& options, const SDL_Rect& display) {
  const int room = display.w - options.width;
  if (options.places <= 1) return display.x + room / 2;
  // On a display 1920 wide, three windows of 1280 leave room 640 and step 320, so they start at 0,
  // 320 and 640. On one 1280 wide the room is 0, so the step is 48 and the last ones reach past
  // the right edge.
  const int step = std::max(room / (options.places - 1), kCascade);
  return display.x + std::clamp(options.place, 0, options.places - 1) * step;
}

// Running one place before Input's own step gives that step the events of this same frame. Both
// steps are registered at start-up and do nothing while there is no window.
const FrameStep pumpEvents(FramePhase::Input, [] { current ? current->PumpEvents() : void(); }, Input::kFrameOrder - 1);
const FrameStep present(FramePhase::Draw, [] { current ? current->Present() : void(); }, kAfterAllDrawing);

}  // namespace

// Owned by the window as a member, so it also cleans up when the constructor throws halfway, where
// ~Window would not run. Hence the null checks. The context goes before its window, and SDL itself
// last.
struct Window::Native {
  ~Native() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::vector<SDL_Joystick*> pads;
  // The state last reported to World, so that only changes are passed on.
  bool minimized = false;
};

Window::Window(const WindowOptions& options) {
  if (current) throw WindowError("There is a window already");
  native_ = std::make_unique<Native>();
  const bool offscreen = options.offscreen || !HasDisplay();
  SetHints(offscreen);
  Require(SDL_Init(SDL_INIT_VIDEO) == 0, "Cannot reach the display");
  // SDL falls back to drawing off-screen, where a player who has a display would wait for a window in vain.
  if (!offscreen && !std::getenv("SDL_VIDEODRIVER") && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
    throw WindowError("Cannot reach the display that DISPLAY or WAYLAND_DISPLAY names");
  }
  if (!offscreen) SDL_InitSubSystem(SDL_INIT_JOYSTICK);  // The game does without when this fails.

  AskForContext();
  SDL_Rect display{};
  // The usable bounds leave out panels and docks. Without them SDL centres the window and `place`
  // has no effect.
  const bool knowsDisplay = SDL_GetDisplayUsableBounds(0, &display) == 0 && display.w > 0;
  const int left = knowsDisplay ? LeftEdge(options, display) : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  native_->window = SDL_CreateWindow(options.title.c_str(), left, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  Require(native_->window, "No graphics driver with OpenGL ES 3");
  native_->context = SDL_GL_CreateContext(native_->window);
  Require(native_->context, "No graphics driver with OpenGL ES 3");
  // A window opened smaller than 64 pixels takes its own size as the minimum.
  SDL_SetWindowMinimumSize(native_->window, std::min(options.width, kSmallestSide),
                           std::min(options.height, kSmallestSide));
  SDL_GL_SetSwapInterval(0);  // The frame loop keeps its own rate.

  float dpi = 0;
  // The second figure SDL offers is the horizontal one, the only one asked for.
  const bool knowsDpi = SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 && dpi > 0;
  knowsDpi ? Screen::Reset(options.width, options.height, dpi) : Screen::Reset(options.width, options.height);
  // Has to come after the context is made, when the driver's libraries have been loaded. Creating
  // the context also made it current, which gpu::Open builds on.
  KeepDriverLoaded();
  gpu::Open();
  current = this;
}

Window::~Window() {
  current = nullptr;
  // Members are destroyed after this body, so the context in native_ still exists here.
  gpu::Close();
}

Window* Window::Current() { return current; }

void Window::KeepScreenAwake() { SDL_DisableScreenSaver(); }

void Window::PumpEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Window::Present() {
  int width = 0, height = 0;
  // Measured in pixels, which can differ from the window's size on a dense display. Asking on each
  // frame also follows a resize.
  SDL_GL_GetDrawableSize(native_->window, &width, &height);
  gpu::CopyToWindow(Graphics::ScreenPicture(), width, height);
  SDL_GL_SwapWindow(native_->window);
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return Application::Quit();
    case SDL_APP_LOWMEMORY: return Memory::RunningLow()();
    case SDL_WINDOWEVENT: return HandleWindowEvent(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Input::SendKey(ToKeyCode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
    case SDL_TEXTINPUT: return Input::SendText(event.text.text);
    case SDL_MOUSEMOTION: return Input::SendMouseMove(PixelToScreen(event.motion.x, event.motion.y));
    // The pointer is moved first, so that the press counts where it happened even if no motion
    // event came before it.
    case SDL_MOUSEBUTTONDOWN: Input::SendMouseMove(PixelToScreen(event.button.x, event.button.y)); [[fallthrough]];
    case SDL_MOUSEBUTTONUP:
      return Input::SendMouseButton(ToMouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
    case SDL_MOUSEWHEEL: return Input::SendMouseWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return HandleFinger(event);
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED: return OpenGamePads();
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: return HandlePadButton(event);
  }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    // Sent for a resize by the program as well as by the user, unlike SDL_WINDOWEVENT_RESIZED.
    case SDL_WINDOWEVENT_SIZE_CHANGED: return Screen::WindowResized(event.window.data1, event.window.data2);
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Input::SendFocus(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return Input::SendFocus(false);
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: {
      // Being minimised is the desktop's form of going into the background. The frames go on.
      const bool minimized = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
      // Maximising an ordinary window leaves the state at false and reports nothing; restoring a
      // minimised one reports false once.
      if (std::exchange(native_->minimized, minimized) != minimized) World::NotifyPause(minimized);
      return;
    }
  }
}

void Window::HandleFinger(const SDL_Event& event) {
  // A finger takes the lowest free number, so the first one on the screen is always 0.
  const bool began = event.type == SDL_FINGERDOWN;
  // A new finger looks for an empty slot, any other event for the slot that holds its id. With
  // fingers 0 and 1 down, lifting the first empties slot 0, and the next finger takes 0 while the
  // other stays 1.
  auto finger = std::ranges::find(fingers_, began ? std::nullopt : std::optional(event.tfinger.fingerId));
  if (finger == fingers_.end()) {
    // A move or lift of a finger whose start was not seen is dropped.
    if (!began) return;
    finger = fingers_.emplace(finger);
  }
  const bool ended = event.type == SDL_FINGERUP;
  *finger = ended ? std::nullopt : std::optional(event.tfinger.fingerId);
  const TouchPhase phase = began ? TouchPhase::Began : ended ? TouchPhase::Ended : TouchPhase::Moved;
  // The number comes from the slot's position, so it holds even though a lifted finger's slot is
  // already empty. SDL gives finger positions as shares of the window, not pixels.
  Input::SendTouch(static_cast<int>(finger - fingers_.begin()), phase, ToScreen(event.tfinger.x, event.tfinger.y));
}

// Each arrival or departure closes all the pads and opens them again, so their numbers follow
// SDL's present order and may shift.
void Window::OpenGamePads() {
  for (SDL_Joystick* pad : std::exchange(native_->pads, {})) SDL_JoystickClose(pad);
  std::vector<std::string> names;
  for (int index = 0; index < std::min(SDL_NumJoysticks(), kMostPads); ++index) {
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    // A pad that cannot be opened gets no number, which keeps the names in step with
    // native_->pads.
    if (!pad) continue;
    native_->pads.push_back(pad);
    names.emplace_back(SDL_JoystickName(pad) ? SDL_JoystickName(pad) : "Game pad");
  }
  Input::SetGamePadNames(std::move(names));
}

void Window::HandlePadButton(const SDL_Event& event) {
  // The event carries an instance id, which differs from the device index used for opening.
  const auto pad = std::ranges::find(native_->pads, event.jbutton.which, SDL_JoystickInstanceID);
  if (pad == native_->pads.end() || event.jbutton.button >= kButtonsPerPad) return;
  // Each press is sent twice: in run 0, which all pads share, and in the pad's own run. Button 3
  // of the second pad sends the offsets 3 and 2 * 20 + 3 = 43.
  for (const auto run : {std::ptrdiff_t{0}, pad - native_->pads.begin() + 1}) {
    const int steps = static_cast<int>(run) * kButtonsPerPad + event.jbutton.button;
    Input::SendKey(Offset(KeyCode::FirstPadButton, steps), event.type == SDL_JOYBUTTONDOWN);
  }
}

}  // namespace engine
