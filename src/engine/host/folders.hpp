#pragma once

#include <string>

namespace engine {

/// Where the game's files are. Paths are absolute, end without a separator, and are empty until they are set.
class Folders {
 public:
  /// The read-only data folder that ships with the program.
  static const std::string& Package();
  /// The folder that holds the package.
  static const std::string& Application();
  /// The user's folder, for preferences and logs.
  static const std::string& Profile();
  /// The writable data folder, for downloaded content. The game may empty it, so it is a folder inside the profile.
  static const std::string& Writable();

  static void SetPackage(const std::string& folder);
  /// Creates the profile and its writable data folder. Throws IoError.
  static void SetProfile(const std::string& folder);

  /// "quillmoor" in the user's XDG data folder. Throws IoError when the environment names no home.
  static std::string DefaultProfile();
};

}  // namespace engine
