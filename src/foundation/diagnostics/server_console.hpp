#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/host/text_console.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A command console for debug scenes. Tab or the back quote opens and closes it, and each line typed into it goes to
/// the script function GameManager.OnInput.
class ServerConsole : public Component {
 public:
  static inline Ref<ServerConsole> inst;

  /// Opens or closes the console in the next frame.
  static void SetIshowWindow(bool show) { ishowWindow_ = show; }

  /// One frame's work. UpdateEx does it on `inst`.
  void Update();
  static void UpdateEx() { inst->Update(); }

  void OnInputText(const std::string& line);
  bool IsOpen() const { return console_.has_value(); }
  void CloseConsoleWindow() { console_.reset(); }

  /// Writes a line to standard output; none writes nothing.
  static void Print(std::optional<std::string> message);

  void Created() override;
  void Tick() override { Update(); }
  void Destroyed() override { CloseConsoleWindow(); }

  std::string inputStr;  ///< The last line typed.

 private:
  void FollowFlag();

  static inline bool ishowWindow_ = false;
  std::optional<TextConsole> console_;
  bool oldWindowState_ = false;
};

}  // namespace quillmoor
