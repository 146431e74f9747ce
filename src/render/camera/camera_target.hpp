#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The point that the camera orbits. It moves rigidly with the hero and leans towards a locked-on enemy, never past
/// the middle between the two.
class CameraTarget : public Component {
 public:
  /// With `reset` it jumps to the target's pose.
  void SetFollowTarget(Ref<Transform> target, bool reset);
  void SetLockingTarget(Ref<Transform> target) { lockingTarget_ = target; }
  Ref<Transform> lockingTarget() const { return lockingTarget_; }

  bool isValid() const { return static_cast<bool>(followTarget_); }

  void Tick() override;

 private:
  Vector3 DesiredPoint(Vector3 hero) const;

  Ref<Transform> followTarget_;
  Ref<Transform> lockingTarget_;
  Vector3 lastFollowTargetPos_;
};

}  // namespace quillmoor
