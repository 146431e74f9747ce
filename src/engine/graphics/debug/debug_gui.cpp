/*
 * Draws developer panel controls through Dear ImGui, in rectangles the caller gives. Button and
 * Toggle each open a ControlWindow for the length of the call, while Label and Box paint into the
 * background draw list, behind every ImGui window, so controls cover a backdrop whatever the order
 * of calls. Each first checks IsDebugGuiOpen(), and a closed GUI leaves a toggle's value
 * unchanged.
 */
#include "engine/graphics/debug/debug_gui.hpp"

#include <imgui.h>

#include <bit>

#include "engine/graphics/private/debug_gui_frame.hpp"

namespace engine {
namespace {

ImVec2 ToGui(Vector2 point) { return {point.x, point.y}; }
ImU32 ToGui(Color color) { return std::bit_cast<ImU32>(Color32::From(color)); }

/// A bare window around one control, so that only the control itself takes the mouse from the game. Controls are told
/// apart by their place in the frame's sequence, since their texts and areas may change.
class ControlWindow {
 public:
  explicit ControlWindow(Rect area) {
    static int frame = 0, count = 0;
    // The first control of a new frame restarts the count, so the third one is "control 3" in each
    // frame and keeps its ImGui state.
    if (std::exchange(frame, ImGui::GetFrameCount()) != ImGui::GetFrameCount()) count = 0;

    ImGui::SetNextWindowPos(ToGui(area.Min()));
    ImGui::SetNextWindowSize(ToGui(area.Size()));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2{0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2{1, 1});
    ImGui::PushStyleColor(ImGuiCol_Button, ToGui(Color{0.15f, 0.25f, 0.4f, 0.9f}));
    ImGui::Begin(("control " + std::to_string(++count)).c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoFocusOnAppearing);
  }

  ~ControlWindow() {
    // The styles are popped after the control is drawn, as the button colour must last until then.
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
  }
};

}  // namespace

bool DebugGui::Button(Rect area, std::string_view text) {
  if (!IsDebugGuiOpen()) return false;
  const ControlWindow window(area);
  // ImGui takes the ID from ### onwards, so a text that changes during a click does not lose it.
  return ImGui::Button((std::string(text) + "###button").c_str(), ToGui(area.Size()));
}

bool DebugGui::Toggle(Rect area, std::string_view text, bool value) {
  if (!IsDebugGuiOpen()) return value;
  const ControlWindow window(area);
  ImGui::Checkbox((std::string(text) + "###toggle").c_str(), &value);
  return value;
}

void DebugGui::Label(Rect area, std::string_view text, Color color, float fontSize) {
  if (!IsDebugGuiOpen() || text.empty()) return;
  ImGui::GetBackgroundDrawList()->AddText(nullptr, fontSize, ToGui(area.Min()), ToGui(color), text.data(),
                                          text.data() + text.size(), area.width);
}

void DebugGui::Box(Rect area, std::string_view title) {
  if (!IsDebugGuiOpen()) return;
  constexpr float kMargin = 4.0f;
  ImGui::GetBackgroundDrawList()->AddRectFilled(ToGui(area.Min()), ToGui(area.Max()), ToGui(Color{0, 0, 0, 0.6f}));
  const Rect place{area.x + kMargin, area.y + kMargin, area.width - 2 * kMargin, area.height};
  if (title.starts_with("<b>") && title.ends_with("</b>")) {
    // Drops 3 characters in front and 4 behind, so "<b>FPS</b>" with 10 keeps 3. A second copy one
    // pixel to the right thickens the strokes.
    title = title.substr(3, title.size() - 7);
    Label({place.x + 1.0f, place.y, place.width, place.height}, title);
  }
  Label(place, title);
}

}  // namespace engine
