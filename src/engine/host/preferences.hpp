#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The user's stored choices, kept in the profile folder (in memory only while there is none). A key holds an integer,
/// a float or a text; reading it as another kind gives the fallback. Every change is written at once, atomically.
class Preferences {
 public:
  static bool HasKey(std::string_view key);

  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static void DeleteKey(std::string_view key);

  /// Forgets what is in memory and reads the file again, as a new process would.
  static void Reload();
};

}  // namespace engine
