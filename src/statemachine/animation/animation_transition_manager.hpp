#pragma once

#include <optional>

#include "engine/assets/text_asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The table of blend times between groups of states.
class AnimationTransitionManager : public Component {
 public:
  static inline Ref<AnimationTransitionManager> Instance;

  /// The seconds of the first entry whose two groups hold the two states.
  std::optional<float> GetAnimationTransitionTime(std::string_view prevStateName, std::string_view curStateName) const;

  void Created() override;

  /// {"transitions": [{"prevStateGroup", "curStateGroup", "transitionTime"}]}
  AssetRef<TextAsset> animationTransitionJsonData;

 private:
  struct Transition {
    std::string prevStateGroup;
    std::string curStateGroup;
    double transitionTime;
  };

  std::vector<Transition> transitions_;
};

}  // namespace quillmoor
