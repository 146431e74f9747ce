#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Animator;
class ClipPlayer;
}  // namespace engine

// A machine plays nothing itself: it sends each animation record to one of these, as the message "OnAnimationState".
namespace quillmoor {

class AIAnimationState;
class AIBehaviors;

/// The characters' receiver. It plays on a clip player, at the current state's speed bonus and the game's animation
/// speed, and starts a clip that does not loop from its beginning.
class LegacyAnimationCallback : public Component {
 public:
  void OnAnimationState(Ref<AIAnimationState> animState);

  /// Empty when there is no machine or no such state.
  std::string GetCurrentStateName() const;
  std::string GetPrevStateName() const;

  void Created() override;

  bool ignoreTransTime = false;      ///< Never blend.
  bool ignoreTransTimeOnce = false;  ///< Do not blend into the next clip.
  bool forceTransTimeOnce = false;   ///< Blend into the next clip, whatever the other two say.

 private:
  Ref<ClipPlayer> animation_;
  Ref<AIBehaviors> aiBehaviors_;
};

/// The plain receiver for a clip player: the record's speed and wrap mode, and the default cross-fade.
class CharacterAnimator : public Component {
 public:
  void OnAnimationState(Ref<AIAnimationState> animState);

  void Created() override;

 private:
  Ref<ClipPlayer> anim_;
};

/// The plain receiver for an animator. It acts only when the record has changed and one of the two asks for a
/// cross-fade; otherwise the animator's own transitions are in charge.
class MecanimAnimation : public Component {
 public:
  void OnAnimationState(Ref<AIAnimationState> animData);

  void Created() override;

 protected:
  virtual float TransitionTime(const AIAnimationState& animData) const;

  Ref<Animator> animator_;

 private:
  Ref<AIAnimationState> prevAnim_;
};

/// The same with a default for the records that do not specify their transition time.
class MecanimAnimationCallback : public MecanimAnimation {
 public:
  static constexpr float DEFAULT_TRANSITION_TIME = 0.2f;

  void Created() override;

 private:
  float TransitionTime(const AIAnimationState& animData) const override;
};

}  // namespace quillmoor
