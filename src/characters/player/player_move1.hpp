#pragma once

#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Animator;
class CapsuleController;
}  // namespace engine

namespace quillmoor {

/// Walks a capsule by the horizontal and vertical input axes. It stands alone, for looking around a scene.
class PlayerMove1 : public Component {
 public:
  void Created() override;
  void PhysicsTick() override;

  float speed = 3.5f;
  float gravity = 10.0f;  ///< How far it snaps down in every physics step.
  Ref<Transform> cam;     ///< When set, the object faces the way that this does.

 private:
  Ref<CapsuleController> controller_;
  Ref<Animator> animator_;
};

}  // namespace quillmoor
