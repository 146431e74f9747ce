/*
 * Opens and closes a text console to match a shared flag and passes the lines typed there to a
 * script function. The keys and SetIshowWindow change only the flag; Update compares it with the
 * state it last followed, then reads the console if one is open.
 */
#include "foundation/diagnostics/server_console.hpp"

#include <iostream>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/input/input.hpp"
#include "framework/util.hpp"

namespace quillmoor {

ENGINE_TYPE(ServerConsole, Component) {}

void ServerConsole::Created() {
  GetObject().KeepAcrossLoads();
  Log::Info("Console Started");
  inst = this;
}

void ServerConsole::Update() {
  const bool toggled = Input::GetKeyDown(KeyCode::Tab) || Input::GetKeyDown(KeyCode::BackQuote);
  if (toggled) ishowWindow_ = !ishowWindow_;
  if (toggled || ishowWindow_ != oldWindowState_) FollowFlag();

  if (!console_) return;
  for (const std::string& line : console_->ReadLines()) OnInputText(line);
}

void ServerConsole::FollowFlag() {
  oldWindowState_ = ishowWindow_;
  if (!ishowWindow_) return CloseConsoleWindow();
  if (!console_) console_.emplace("Test command");
}

void ServerConsole::OnInputText(const std::string& line) {
  // An empty line is dropped, so inputStr keeps the last one with text.
  if (line.empty()) return;
  inputStr = line;
  Util::CallMethod("GameManager", "OnInput", line);
}

void ServerConsole::Print(std::optional<std::string> message) {
  if (message) std::cout << *message << std::endl;
}

}  // namespace quillmoor
