#include "engine/physics/collision/capsule_mover.hpp"

#include <algorithm>
#include <utility>

namespace engine::collision {
namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxRecoveries = 4;
constexpr int kMaxSweepSteps = 24;
constexpr float kMinMotion = 1e-5f;

/// A surface stops the capsule only if the move would take it this far into its skin. That lets it glide over the
/// seams of a floor or a wall, which it passes at exactly the skin's width.
constexpr float kSeamAllowance = 1e-3f;
constexpr float kContactPrecision = 1e-4f;
/// Motion that closes in more slowly than this, for each unit travelled, runs parallel to a surface.
constexpr float kParallel = 1e-4f;
/// Overlapping characters part by at most this much in one move.
constexpr float kMaxPush = 0.1f;

}  // namespace

Bounds CapsuleMover::SkinBounds() const {
  Bounds bounds = BoundsOf(Current());
  bounds.Expand(2.0f * limits_.skinWidth);
  return bounds;
}

float CapsuleMover::FootHeight() const {
  return std::min(capsule_.start.y, capsule_.end.y) + outcome_.travelled.y - capsule_.radius - limits_.skinWidth;
}

Bounds CapsuleMover::Reach(Vector3 displacement) const {
  // Sliding turns a move but never lengthens it.
  Bounds reach = SkinBounds();
  reach.Expand(2.0f * (displacement.Flat().Magnitude() + std::abs(displacement.y) + kMaxPush));
  reach.Encapsulate(reach.Max() + Vector3::up * limits_.stepHeight);
  return reach;
}

bool CapsuleMover::Recover(std::span<const Obstacle> obstacles) {
  int recoveries = 0;
  for (; recoveries < kMaxRecoveries; ++recoveries) {
    const Bounds bounds = SkinBounds();
    Gap deepest{limits_.skinWidth * 0.5f, {}, {}};
    for (const Obstacle& obstacle : obstacles) {
      if (obstacle.isCharacter || !obstacle.bounds.Intersects(bounds)) continue;
      deepest = std::ranges::min(deepest, MeasureGap(Current(), obstacle.shape), {}, &Gap::distance);
    }
    if (deepest.normal == Vector3::zero) break;
    outcome_.travelled += deepest.normal * (limits_.skinWidth - deepest.distance);
  }
  return recoveries > 0;
}

CapsuleMover::Outcome CapsuleMover::Move(Vector3 displacement, std::span<const Obstacle> obstacles) {
  obstacles_ = obstacles;
  const Vector3 push = PushFromCharacters();
  outcome_.crowded = push != Vector3::zero;

  if (displacement.y > 0.0f) MoveVertically(displacement.y);
  MoveSideways(displacement.Flat() + push);
  if (displacement.y < 0.0f) MoveVertically(displacement.y);
  return outcome_;
}

/// Added to the move rather than applied, so that nobody is pushed through a wall.
Vector3 CapsuleMover::PushFromCharacters() const {
  const Bounds bounds = SkinBounds();
  Vector3 push;
  for (const Obstacle& obstacle : obstacles_) {
    if (!obstacle.isCharacter || !obstacle.bounds.Intersects(bounds)) continue;
    const Gap gap = MeasureGap(Current(), obstacle.shape);
    if (gap.distance < 0.0f) push += gap.normal.Flat().Normalized() * (limits_.skinWidth - gap.distance);
  }
  return ClampMagnitude(push, kMaxPush);
}

void CapsuleMover::MoveSideways(Vector3 motion) {
  const Outcome before = outcome_;
  if (!Slide(motion, Slopes::Climb) || limits_.stepHeight <= 0.0f) return;

  const Outcome slid = std::exchange(outcome_, before);
  const bool stepped = StepOver(motion);
  const float gain = Dot(outcome_.travelled - slid.travelled, motion.Normalized());
  if (!stepped || gain < kMinMotion) outcome_ = slid;
}

/// Moves along walls. True when scenery stood in the way.
bool CapsuleMover::Slide(Vector3 motion, Slopes slopes) {
  const Vector3 heading = motion;
  Vector3 lastWall;
  bool metScenery = false;
  for (int slide = 0; slide < kMaxSlides; ++slide) {
    const auto contact = Advance(motion);
    if (!contact) break;

    if (slopes == Slopes::Climb && IsSlope(*contact)) {
      outcome_.below = true;
      const float rise = -Dot(motion.Flat(), contact->normal) / contact->normal.y;
      motion = ClampMagnitude(motion.WithY(rise), motion.Magnitude());
      continue;
    }

    // Anything else counts as an upright wall, so sliding along it gains no height.
    outcome_.sides = true;
    metScenery |= !contact->obstacle->isCharacter;
    const Vector3 wall = contact->normal.Flat().Normalized();
    motion = ProjectOnPlane(motion.Flat(), wall);
    const bool cornered = Dot(motion, lastWall) < -kMinMotion || Dot(motion, heading) <= 0.0f;
    if (cornered) break;
    lastWall = wall;
  }
  return metScenery;
}

/// Makes the move at the height of a step and comes down again. False when it comes down on something unwalkable.
bool CapsuleMover::StepOver(Vector3 motion) {
  const float startHeight = outcome_.travelled.y;
  const float highestLedge = FootHeight() + limits_.stepHeight + kSeamAllowance;

  Vector3 lift = Vector3::up * limits_.stepHeight;
  Advance(lift);
  Vector3 drop = Vector3::down * (outcome_.travelled.y - startHeight);
  Slide(motion, Slopes::Block);

  const auto landing = Advance(drop);
  if (!landing) return true;
  outcome_.below = true;
  return IsGround(*landing) && landing->point.y <= highestLedge;
}

void CapsuleMover::MoveVertically(float height) {
  const bool falling = height < 0.0f;
  bool& stopped = falling ? outcome_.below : outcome_.above;
  Vector3 motion = Vector3::up * height;
  Vector3 lastNormal;
  for (int slide = 0; slide < kMaxSlides; ++slide) {
    const auto contact = Advance(motion);
    if (!contact) return;

    if (falling ? IsGround(*contact) : -contact->normal.y >= limits_.minGroundY) {
      if (falling) outcome_.ground = contact->obstacle->body;
      break;
    }

    outcome_.sides = true;
    motion = ProjectOnPlane(motion, contact->normal);
    if (Dot(motion, lastNormal) < -kMinMotion) motion = Project(motion, Cross(lastNormal, contact->normal));
    const bool wedged = motion.y * Math::Sign(height) < kMinMotion;
    if (wedged) break;
    lastNormal = contact->normal;
  }
  stopped = true;
}

/// Goes as far along `motion` as the way is free, and leaves the rest in it.
std::optional<CapsuleMover::Contact> CapsuleMover::Advance(Vector3& motion) {
  const float length = motion.Magnitude();
  if (length < kMinMotion) return std::nullopt;

  const Vector3 direction = motion / length;
  const Bounds start = SkinBounds();
  const Bounds swept{start.center + motion * 0.5f, start.extents + Abs(motion) * 0.5f};
  std::optional<Contact> first;
  for (const Obstacle& obstacle : obstacles_) {
    if (!obstacle.bounds.Intersects(swept)) continue;
    const auto contact = Sweep(obstacle, direction, length);
    if (contact && (!first || contact->distance < first->distance)) first = contact;
  }

  const Vector3 step = first ? direction * first->distance : motion;
  outcome_.travelled += step;
  motion -= step;
  return first;
}

/// The gap to a convex shape never closes faster than it does now, so stepping by gap over closing speed cannot pass
/// the contact. A flat face is reached in one step.
std::optional<CapsuleMover::Contact> CapsuleMover::Sweep(const Obstacle& obstacle, Vector3 direction,
                                                         float length) const {
  const Capsule start = Current();
  float distance = 0.0f;
  for (int step = 1; distance <= length; ++step) {
    const Gap gap = MeasureGap(start.Shifted(direction * distance), obstacle.shape);
    const float closing = -Dot(direction, gap.normal);
    if (closing < kParallel) break;

    const float clearance = gap.distance - limits_.skinWidth;
    if (clearance + kSeamAllowance < kContactPrecision || step == kMaxSweepSteps) {
      return Contact{Math::Clamp(distance + clearance / closing, 0.0f, distance), gap.normal, gap.point, &obstacle};
    }
    distance += (clearance + kSeamAllowance) / closing;
  }
  return std::nullopt;
}

bool CapsuleMover::IsSlope(const Contact& contact) const {
  return !contact.obstacle->isCharacter && contact.normal.y >= limits_.minGroundY;
}

bool CapsuleMover::IsGround(const Contact& contact) const {
  if (IsSlope(contact)) return true;
  if (contact.obstacle->isCharacter) return false;
  if (contact.point.y > FootHeight() + limits_.stepHeight + kSeamAllowance) return false;

  // The round foot meets the edge of a step at a steep angle. What counts is the surface just behind the edge.
  constexpr float kInset = 0.01f;
  constexpr float kProbeHeight = 0.05f;
  const Vector3 behindEdge = contact.point - contact.normal.Flat().Normalized() * kInset;
  const Ray probe(behindEdge + Vector3::up * kProbeHeight, Vector3::down);
  std::optional<SurfaceHit> top;
  for (const Obstacle& obstacle : obstacles_) {
    if (obstacle.body != contact.obstacle->body) continue;
    if (const auto hit = Raycast(obstacle.shape, probe, top ? top->distance : 2.0f * kProbeHeight)) top = hit;
  }
  return top && top->normal.y >= limits_.minGroundY;
}

}  // namespace engine::collision
