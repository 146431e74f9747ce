#pragma once

#include <optional>

#include "engine/physics/capsule_controller.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class CharacterMoveAgent;

/// One move that is spread over time. Its last step is a whole frame's worth, so it can overshoot by that much.
class CharacterMover : public Tracked {
 public:
  /// A move of less than 0.01 s happens at once.
  void Start(CharacterMoveAgent& agent, Vector3 displacement, float time);
  /// False once the move is over.
  bool Update();
  void Stop() { isMoving_ = false; }
  bool isMoving() const { return isMoving_; }

  /// Whoever still holds the mover must not reach its next move.
  void OnEnterPool() { RenewIdentity(); }

 private:
  bool isMoving_ = false;
  float time_ = 0.0f;
  float movingTime_ = 0.0f;
  Vector3 velocity_;
  Ref<CharacterMoveAgent> moveAgent_;
};

/// The one way in which characters move: through their capsule, or directly while that is off. It never decides where
/// to.
class CharacterMoveAgent : public Component {
 public:
  using MoveToCompletedCallback = Delegate<void(bool reached)>;

  /// Ground is looked for from this far above a point, over this length, and a character is put this far above it.
  static constexpr Vector3 RAY_HEIGHT = {0.0f, 3.0f, 0.0f};
  static constexpr float RAY_LENGTH = 30.0f;
  static constexpr float MIN_HEIGHT = 0.1f;

  virtual CollisionFlags Move(Vector3 displacement);
  void MoveDirectly(Vector3 displacement) { GetTransform().Translate(displacement, Space::World); }
  /// With the capsule's own gravity. True when grounded.
  virtual bool SimpleMove(Vector3 velocity);
  /// Over `time` seconds. The reference dies soon after the move has ended.
  Ref<CharacterMover> Move(Vector3 displacement, float time);
  /// Along the character's own axes.
  virtual CollisionFlags MoveRelatively(Vector3 displacement);
  CollisionFlags MoveRelatively(float deltaX, float deltaY, float deltaZ) {
    return MoveRelatively({deltaX, deltaY, deltaZ});
  }

  /// Only a `MoveAgentAI` walks to targets. A new walk replaces the last one's callback without calling it.
  virtual void MoveTo(Vector3 target, float moveSpeed, float rotationSpeed,
                      MoveToCompletedCallback callback = nullptr) {}
  void MoveTo(Ref<Transform> target, float moveSpeed, float rotationSpeed);
  virtual void ResetMoveSpeed(float moveSpeed) {}
  /// Ends the timed moves and the walk, whose callback hears false before this returns.
  virtual void Stop();
  void EnableGravity(bool enabled) { gravityEnabled = enabled; }

  // Turning is always about the upright axis, except in `Rotate`. Speeds are degrees a second, for one frame.
  void LookAt(Ref<Transform> target);
  void LookAt(Vector3 point) { LookTo(point - GetTransform().GetPosition()); }
  void LookTo(Vector3 direction) { GetTransform().SetForward(direction.Flat()); }
  void RotateTowards(const Transform& target, float rotationSpeed);
  void RotateTowards(Vector3 direction, float rotationSpeed);
  void RotateByUp(float rotationSpeed) { Rotate(Vector3::up, rotationSpeed); }
  void Rotate(Vector3 axis, float rotationSpeed);

  /// Onto the ground at `target`. False, with nothing moved, when there is none.
  virtual bool Teleport(Vector3 target);
  void TeleportAnyway(Vector3 target);
  /// Exactly there.
  void TeleportSimple(Vector3 target);
  /// The rescue of a character that has fallen out of the world: onto ground above it, or `safeDistance` to the side.
  bool TeleportSafe(float safeDistance);

  // Where a character would stand, found by a ray straight down. The forms without a length start from `RAY_HEIGHT`.
  std::optional<Vector3> CalcValidPosition(Vector3 position, float rayLength) const;
  std::optional<Vector3> CalcValidPosition(Vector3 position) const;
  /// The first of `attemptCount` points on a circle, clockwise from `baseDir`, that has ground and passes the check.
  std::optional<Vector3> CalcValidPosition(Vector3 center, float radius, Vector3 baseDir, int attemptCount,
                                           float rayLength, const Delegate<bool(Vector3)>& extraCheck = nullptr) const;
  std::optional<Vector3> CalcValidPosition(Vector3 center, float radius, Vector3 baseDir, int attemptCount) const;

  void Created() override { controller = GetComponent<CapsuleController>(); }
  void Tick() override;

  bool gravityEnabled = true;
  Vector3 gravity = {0.0f, -9.82f, 0.0f};   ///< A constant speed of falling, not an acceleration.
  LayerMask groundMask = LayerMask::All();  ///< Must not hold the character's own layer.
  Ref<CapsuleController> controller;        ///< Found on creation.

 protected:
  virtual void UpdateByGravity();

 private:
  bool CanCollide() const { return controller && controller->IsEnabled() && GetObject().IsActiveInHierarchy(); }

  std::vector<std::shared_ptr<CharacterMover>> movers_;
};

}  // namespace quillmoor
