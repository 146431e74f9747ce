#pragma once

#include <optional>
#include <span>

#include "engine/physics/collision/shapes.hpp"

namespace engine::collision {

struct Body;

/// One convex piece of something that a capsule can run into.
struct Obstacle {
  Convex shape;
  Bounds bounds;
  const Body* body = nullptr;
  bool isCharacter = false;  ///< Characters are neither climbed nor stood on.
};

/// Carries an upright capsule through one move: out of what it overlaps, then up, sideways and down, sliding along
/// whatever it meets. Every leg is swept, so no speed is too high.
class CapsuleMover {
 public:
  struct Limits {
    float skinWidth;   ///< The distance kept from every surface.
    float stepHeight;  ///< The highest ledge that is walked onto.
    float minGroundY;  ///< The least y of a walkable surface's normal.
  };

  struct Outcome {
    Vector3 travelled;
    bool sides = false;
    bool above = false;
    bool below = false;
    bool crowded = false;          ///< It began inside another character and is being eased out.
    const Body* ground = nullptr;  ///< The walkable scenery that it came down on.
  };

  CapsuleMover(const Capsule& capsule, const Limits& limits) : capsule_(capsule), limits_(limits) {}

  /// The region that the move can touch from where the capsule is now.
  Bounds Reach(Vector3 displacement) const;
  /// Leaves overlapped scenery by the shortest way. True when that moved the capsule, and so changed its reach.
  bool Recover(std::span<const Obstacle> obstacles);
  Outcome Move(Vector3 displacement, std::span<const Obstacle> obstacles);

 private:
  enum class Slopes { Climb, Block };

  struct Contact {
    float distance;  ///< How far the capsule gets.
    Vector3 normal;
    Vector3 point;
    const Obstacle* obstacle;
  };

  Capsule Current() const { return capsule_.Shifted(outcome_.travelled); }
  Bounds SkinBounds() const;
  float FootHeight() const;

  Vector3 PushFromCharacters() const;
  void MoveSideways(Vector3 motion);
  bool Slide(Vector3 motion, Slopes slopes);
  bool StepOver(Vector3 motion);
  void MoveVertically(float height);

  std::optional<Contact> Advance(Vector3& motion);
  std::optional<Contact> Sweep(const Obstacle& obstacle, Vector3 direction, float length) const;
  bool IsSlope(const Contact& contact) const;
  bool IsGround(const Contact& contact) const;

  Capsule capsule_;
  Limits limits_;
  std::span<const Obstacle> obstacles_;
  Outcome outcome_;
};

}  // namespace engine::collision
