#pragma once

#include <map>

#include "engine/animation/animation_clip.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// One animation that a state may play, and how to play it.
class AIAnimationState : public Component {
 public:
  std::string name = "Untitled";  ///< Of the clip, or of the animator's state.
  int startFrame = 0;
  int endFrame = 0;
  float speed = 1.0f;
  ClipWrap animationWrapMode = ClipWrap::Default;
  bool crossFadeIn = false;
  bool crossFadeOut = false;
  float transitionTime = 0.2f;  ///< Seconds.
  bool foldoutOpen = false;
  bool specifyTransitionTime = false;
};

/// The table of an object's animation records.
class AIAnimationStates : public Component {
 public:
  enum class AnimationType { Auto, Mecanim, Legacy, TwoD };

  /// The first record of that name, or none.
  Ref<AIAnimationState> GetStateWithName(std::string_view stateName);

  AnimationType animationType = AnimationType::Auto;
  std::vector<Ref<AIAnimationState>> states = {nullptr};
  Ref<SceneObject> animationStatesGameObject;

 private:
  std::map<std::string, Ref<AIAnimationState>, std::less<>> statesDictionary_;
};
ENGINE_ENUM(AIAnimationStates::AnimationType, Auto, Mecanim, Legacy, TwoD)

}  // namespace quillmoor
