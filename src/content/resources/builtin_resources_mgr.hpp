#pragma once

#include <string>

#include "engine/core/asset.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class SoundClip;
}

namespace quillmoor {

/// Keeps the built-in resources that were asked for, by their path.
class BuiltinResourcesMgr {
 public:
  /// A missing resource is logged, each time, and gives none.
  static AssetRef<Object> LoadRes(const std::string& res);

  /// Loads the two folders of sounds that the functions below choose from.
  static void Init();

  /// None while the folder is empty or not loaded.
  static AssetRef<SoundClip> RandomHitBallSound();
  static AssetRef<SoundClip> RandomTiaoJiaoSound();
};

}  // namespace quillmoor
