#pragma once

#include "engine/core/math/geometry.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Keeps its object where another is seen on the screen, even when a different camera draws that one.
class Follower : public Component {
 public:
  /// Both place the object at once.
  void ResetTarget(Ref<Transform> newTarget);
  void ResetTarget(Ref<Transform> newTarget, Vector3 newOffset);
  void Execute() { Update(); }

  void Created() override { Update(); }
  void Tick() override { Update(); }

  Ref<Transform> target;
  Vector3 offset;                  ///< World units, along the object's own axes.
  bool disableWithTarget = false;  ///< Switches the object off with an inactive target, but never on again.

 protected:
  virtual void Update();
};

/// Follows whichever hero the user controls.
class PlayerFollower : public Follower {
 protected:
  void Update() override;
};

/// Keeps an effect on a plane, behind or before a UI object.
class UIFollowUIObject : public Component {
 public:
  void Tick() override;
  /// The next play of a pooled effect may be meant for quite another place.
  void OnDespawned() override { uiObject = nullptr; }

  Ref<SceneObject> uiObject;
  Plane fxPlane;
};

}  // namespace quillmoor
