#pragma once

#include "engine/physics/collider.hpp"

namespace engine {

/// Where a controller touched something during a move.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
ENGINE_ENUM(CollisionFlags, None, Sides, Above, Below)
ENGINE_FLAGS(CollisionFlags)

/// A character's body: a capsule that stays upright, and moves only when told to. It collides with the solid colliders
/// that its layer meets, but not with those below its own object. Writing its position teleports it.
class CapsuleController : public Collider {
 public:
  /// Moves at once, sliding along walls and up steps and slopes; any number of times in a frame, and with no gravity.
  /// Does nothing while the controller is off, and refuses a displacement that is not finite with a logged error.
  CollisionFlags Move(Vector3 displacement);
  /// Moves for one frame at the level part of `velocity`, falling under the world's gravity. True when grounded.
  bool SimpleMove(Vector3 velocity);

  CollisionFlags GetCollisionFlags() const { return flags_; }  ///< Of the last move.
  bool IsGrounded() const { return HasAny(flags_, CollisionFlags::Below); }

  float GetRadius() const { return radius_; }
  void SetRadius(float radius) { Change(radius_, radius); }
  /// From tip to tip. Up to twice the radius it makes a sphere.
  float GetHeight() const { return height_; }
  void SetHeight(float height) { Change(height_, height); }

  void Created() override;

  float slopeLimit = 45.0f;  ///< Degrees. It cannot walk up anything steeper, and slides off it when moved down.
  float stepOffset = 0.3f;   ///< The highest step that it climbs, in world units.
  float skinWidth = 0.02f;   ///< The distance that it keeps from everything, the ground included.

 private:
  ENGINE_DESCRIBED(CapsuleController);

  /// The ground that it last came down on, and how the two stood then.
  struct Rest {
    Ref<Collider> ground;
    unsigned groundRevision = 0;
    Bounds bounds;
  };

  bool Place(collision::Body& body, Vector3 center, Vector3 absoluteScale) override;
  bool IsResting() const;
  CollisionFlags Slide(Vector3 displacement);

  float radius_ = 0.5f;
  float height_ = 2.0f;
  CollisionFlags flags_ = CollisionFlags::None;
  float fallSpeed_ = 0.0f;
  Rest rest_;
};

}  // namespace engine
