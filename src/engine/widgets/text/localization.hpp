#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The texts of the current language, by key.
///
/// A language's text is UTF-8, one "key = value" to a line. Blanks round keys and values are dropped, "\n" in a value
/// is a line feed, and lines without "=" or starting with "//" are skipped.
class Localization {
 public:
  static constexpr std::string_view fileSuffix = ".txt";

  /// Gives the text of the named language.
  using Loader = std::function<std::string(const std::string& language)>;

  static void SetLoader(Loader loader);
  static const std::string& Language();
  /// Replaces all texts with the loader's, also when the language is already the current one.
  static void SetLanguage(std::string language);

  static bool Exists(std::string_view key);
  /// A missing key gives the key.
  static std::string Get(std::string_view key);
};

}  // namespace engine
