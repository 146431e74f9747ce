#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ClipPlayer;
}

namespace quillmoor {

/// Adds the clips of a hero's career to a clip player.
class PlayerAnimationLoader : public Component {
 public:
  struct AnimationInfo {
    int careerID = 0;
    std::string animPrefab;  ///< A resource name.
  };

  /// Also takes over the default clip. `loaded` is called whether or not there was anything to load.
  void Load(int careerID, Ref<ClipPlayer> destAnm, Delegate<void()> loaded);
  /// Into the clip player of its own object.
  void Load(int careerID, Delegate<void()> loaded);
  /// Empty for an unknown career.
  std::string GetAnimationPrefab(int careerID) const;

  std::vector<AnimationInfo> animationInfos;
};

/// Adds a pet's battle clips to the clip player of its object.
class PetAnimationLoader : public Component {
 public:
  /// Only where there is fighting.
  void Load();
  void Load(const std::string& resName);

  std::string battleAnimPrefab;
};

}  // namespace quillmoor
