#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ClipPlayer;
}

namespace quillmoor {

/// Tells when a clip of its object's player has stopped.
class AnimationPlayListener : public Component {
 public:
  /// Replaces any earlier request. The callback comes once, with the clip's name.
  void Listen(std::string name, Delegate<void(std::string)> callback);

  void Created() override;
  void Tick() override;

  Ref<ClipPlayer> animatiom;  ///< The object's own player, unless another is given.

 private:
  std::string animationName_;
  Delegate<void(std::string)> onCompleted_;
};

/// Passes on the texts of the clip events that are named "OnEvent".
class AnimationEventListener : public Component {
 public:
  void OnEvent(std::string msg) { onEvent(std::move(msg)); }

  Event<std::string> onEvent;
};

/// Sets the speed of some clips of its object's player.
class AnimationModifier : public Component {
 public:
  void ApplySpeed();

  void Created() override { ApplySpeed(); }

  float speed = 1.0f;
  std::vector<std::string> animNames;
};

/// Sets the speed of its object's animator.
class AnimatorModifier : public Component {
 public:
  void Created() override;

  float speed = 1.0f;
};

}  // namespace quillmoor
