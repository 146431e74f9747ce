#pragma once

#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The base of a camera rig, which trails the head of the object tagged "Player".
class FollowPlay : public Component {
 public:
  Ref<SceneObject> GetArbiter() const { return Arbiter; }

  void Enabled() override;
  void FirstTick() override;
  void PhysicsTick() override;

  Ref<SceneObject> Arbiter;  ///< A child is made for it when none is given.
  float smoothing = 20.0f;   ///< The share of the remaining way that it would cover in a second.
  Ref<Transform> TargetToFollow;

 private:
  Ref<Transform> player_;
};

}  // namespace quillmoor
