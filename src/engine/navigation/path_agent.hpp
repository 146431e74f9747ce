#pragma once

#include "engine/navigation/route.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class CapsuleController;

/// Walks its object to a target over the navigation graphs, through its capsule controller when that is on. It follows
/// a moving target by planning again at intervals, so moving the target costs nothing. It takes no links.
class PathAgent : public Component {
 public:
  /// Forgets the way and the speed. It plans again in its next update, unless `repeatedlySearchPaths` is off.
  void DropPath();
  /// Plans at once; nothing without a target.
  void SearchPath();

  bool HasPath() const { return route_.IsPlanned(); }
  /// Level, in units a second.
  Vector3 GetVelocity() const { return velocity_; }

  void Created() override;
  /// Plans, walks and falls. A subclass pauses the agent by not calling this.
  void Tick() override;
  void Disabled() override;

  Ref<Transform> target;
  float maxSpeed = 1.0f;
  float rotationSpeed = 360.0f;  ///< Degrees a second; at 0 it walks without turning.
  float acceleration = 5.0f;
  float slowdownTime = 0.5f;  ///< Seconds of braking from full speed before the end.
  float endReachedDistance = 0.01f;
  bool repeatedlySearchPaths = true;
  float repathInterval = 0.5f;  ///< Seconds between plans.
  bool slowWhenNotFacingTarget = true;
  Vector3 gravity{0.0f, -9.82f, 0.0f};  ///< An acceleration, of which only y counts.
  LayerMask groundMask = ~0;            ///< What it stands on when no controller carries it.

 protected:
  /// It has come to the target, or as close as the graph allows. Called once for each arrival, at the end of `Tick`.
  virtual void OnTargetReached() {}

 private:
  bool NeedsPlan() const;
  bool HasTargetMoved() const;
  Vector3 Steer(const Route::Leg& leg, float deltaTime);
  void Turn(Vector3 direction, float deltaTime);
  void Move(Vector3 step, float deltaTime);

  Route route_{Route::Links::Avoid};
  Ref<CapsuleController> controller_;
  Vector3 velocity_;
  Vector3 lastPosition_;  ///< Where its last move ended.
  float fallSpeed_ = 0.0f;
  float nextPlanTime_ = 0.0f;
  bool grounded_ = false;
  bool arrived_ = false;
};

}  // namespace engine
