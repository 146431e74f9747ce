#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.hpp"
#include "engine/host/device.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

namespace ApplicationHelper {

void SetFPS(int fps);
/// Asks the host, through the SDK bridge.
void CopyTextToClipboard(std::string_view text);
void Quit();

/// Raised, with the reason, when start-up has failed or waits for the user's answer. A run that nobody attends ends
/// here.
inline Event<const std::string&> startUpHalted;

}  // namespace ApplicationHelper

namespace LanguageHelper {

/// The code under which a language's content is published; none, after a warning, for a language that has none.
std::optional<std::string> GetLanguageCode(SystemLanguage language);
std::optional<std::string> GetSystemLanguageCode();

}  // namespace LanguageHelper

}  // namespace quillmoor
