#pragma once

#include "engine/scene/component.hpp"

namespace engine {

/// A component that moves on once in each frame's animation phase, after every `Tick` and task, while it is enabled.
class AnimatedComponent : public Component {
 public:
  void Enabled() override;

 private:
  friend class AnimationPhase;

  virtual void Animate(float deltaTime) = 0;

  bool listed_ = false;
};

}  // namespace engine
