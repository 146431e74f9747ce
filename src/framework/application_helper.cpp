/*
 * Gives the rest of the program small entry points to the host: frame rate, clipboard, quitting
 * and the language code of content. The clipboard goes through the SDK bridge, the others through
 * the engine directly.
 */
#include "framework/application_helper.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/host/application.hpp"
#include "sdk/sdk_manager.hpp"

namespace quillmoor {

void ApplicationHelper::SetFPS(int fps) { Time::SetTargetFrameRate(fps); }

// The bridge finds the operation by this string, so it must match the name that the host side
// knows.
void ApplicationHelper::CopyTextToClipboard(std::string_view text) { SDKManager::CallSDK("copyTextToClipboard", text); }

void ApplicationHelper::Quit() { Application::Quit(); }

std::optional<std::string> LanguageHelper::GetLanguageCode(SystemLanguage language) {
  // The last three are not the standard tags, but they name the content's folders.
  switch (language) {
    // A system that reports Chinese without a script shares the Simplified content.
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return "zh-CN";
    case SystemLanguage::ChineseTraditional: return "zh-TW";
    case SystemLanguage::English: return "en-US";
    case SystemLanguage::German: return "de-DE";
    case SystemLanguage::Japanese: return "ja-JP";
    case SystemLanguage::Korean: return "kr-KR";
    case SystemLanguage::Russian: return "rus-RUS";
    case SystemLanguage::Thai: return "thai";
    // Callers must be ready for no code: French, for example, ends here.
    default:
      Log::Warning(
          " Util.GetLanguageCode() cannot get language code, please check support if need!  system language is: {0}",
          Device::LanguageName(language));
      return std::nullopt;
  }
}

// Nothing is cached, so each call on a device with an unlisted language warns again.
std::optional<std::string> LanguageHelper::GetSystemLanguageCode() { return GetLanguageCode(Device::Language()); }

}  // namespace quillmoor
