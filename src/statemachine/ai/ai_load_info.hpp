#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The clip to play under a name, whichever AI brings that name.
struct AnimOverrideInfo {
  std::string name;
  AssetRef<AnimationClip> clip;
};

/// One AI to load for a hero.
struct AILoadInfo {
  /// Whoever claims a record sets all of it.
  void OnEnterPool() {}

  std::string aiName;
  bool isMainAI = false;  ///< It becomes the exclusive AI.
  int priority = 0;
  std::vector<AnimOverrideInfo> animOverrideInfos;  ///< Of the main AI only.
};

}  // namespace quillmoor
