#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Which sound banks the game has and how they are loaded. It is the built-in resource "AudioSettings".
class AudioSettings : public Asset {
 public:
  static constexpr std::string_view kResourceName = "AudioSettings";

  enum class ImportMode {
    AppFiles,  ///< The game loads the banks from its own folders.
    External,  ///< Someone else sees to them.
  };

  std::vector<std::string> masterBanks;  ///< Each comes with a bank of its name plus ".strings".
  std::vector<std::string> banks;
  bool automaticEventLoading = true;    ///< When false, only the ".strings" banks are loaded.
  bool automaticSampleLoading = false;  ///< Decodes a bank's sounds with the bank, not when they first play.
  ImportMode importMode = ImportMode::AppFiles;
};
ENGINE_ENUM(AudioSettings::ImportMode, AppFiles, External);

/// Loads the sound banks from their bundles. It lives on an object of its own, which outlasts scenes and restarts.
class BankLoader : public Component {
 public:
  struct Helper {
    static constexpr std::string_view platformDir = "android";

    /// Set once the first load has ended, whether or not every bank came. Until then play requests are held back.
    static inline bool banksLoaded = false;

    /// The URL of a bank's bundle: the downloaded one, or else the package's.
    static std::string GetAssetPath(std::string_view bankName);
    /// The path as a local file URL of this platform.
    static std::string CheckLocalPathAvailable(std::string path);
  };

  /// Loads the banks of the built-in audio settings, and then sets `Helper::banksLoaded` and calls back.
  static void LoadBanksExternally(Delegate<void()> callback);

  /// Loads all banks side by side. Does nothing, and never completes, unless the banks are the app's own files.
  void LoadBanks(const AudioSettings& settings, Delegate<void()> completion);

  /// A bank that cannot be read is logged and left unloaded.
  static Task<> LoadBank(std::string name, bool loadSamples);

 private:
  static BankLoader& Get();
  static Task<> Join(std::vector<TaskHandle> loads, Delegate<void()> completion);
};

}  // namespace quillmoor
