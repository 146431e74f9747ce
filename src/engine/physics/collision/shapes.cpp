/*
 * Answers the geometric questions behind collision: gaps, overlaps, ray hits, bounds and rough
 * triangles for capsules, boxes and triangles. MeasureGap picks a GapFromAxis by the obstacle's
 * type, which treats the moving capsule as a bare segment, and takes off the capsule's radius at
 * the end. Closed forms are tried first, and HullPair hands what remains to Bullet. Gap normals
 * point from the obstacle towards the mover, and a negative distance is a depth. The functions
 * keep no state between calls.
 */
#include "engine/physics/collision/shapes.hpp"

#include <BulletCollision/CollisionShapes/btConvexPointCloudShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <span>

#include "engine/core/math/quaternion.hpp"
#include "engine/physics/private/bullet_math.hpp"

namespace engine::collision {
namespace {

/// Below this distance two nearest points no longer give a direction.
constexpr float kTouching = 1e-4f;

// Just the two ends of the axis: whoever builds a Hull from a capsule has to account for the
// radius afterwards.
std::array<Vector3, 2> CornersOf(const Capsule& capsule) { return {capsule.start, capsule.end}; }
std::array<Vector3, 8> CornersOf(const Box& box) { return box.Corners(); }
std::array<Vector3, 3> CornersOf(const Triangle& triangle) { return triangle.corners; }

/// A shape without its radius, as Bullet sees it. Coordinates are relative to a nearby origin, for precision.
class Hull {
 public:
  Hull(const Convex& shape, Vector3 origin) {
    int count = 0;
    std::visit(
        [&](const auto& concrete) {
          for (const Vector3 corner : CornersOf(concrete)) points_[count++] = ToBullet(corner - origin);
        },
        shape);
    // The cloud keeps a pointer to points_ rather than a copy, so a Hull must stay where it was
    // built. `false` skips computing a bounding box.
    cloud_.setPoints(points_, count, false);
    cloud_.setMargin(0.0f);
  }

  const btConvexShape* Get() const { return &cloud_; }

 private:
  btVector3 points_[8];
  btConvexPointCloudShape cloud_;
};

/// Measures between the cores of two shapes, by Bullet's general solvers.
class HullPair {
 public:
  // origin_ has to be declared before the hulls, since both are built relative to it. The corners
  // already carry their world orientation, so one identity pose serves both.
  HullPair(const Convex& mover, const Convex& obstacle)
      : origin_(BoundsOf(mover).center), mover_(mover, origin_), obstacle_(obstacle, origin_) {}

  /// None when the cores touch or overlap.
  std::optional<Gap> Apart() const {
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(mover_.Get(), pose_, obstacle_.Get(), pose_, guess_, result)) return std::nullopt;
    // Witness 0 lies on the mover and witness 1 on the obstacle, which makes the difference point
    // out of the obstacle.
    const Vector3 between = FromBullet(result.witnesses[0] - result.witnesses[1]);
    const float distance = between.Magnitude();
    if (distance < kTouching) return std::nullopt;
    return Gap{distance, between / distance, origin_ + FromBullet(result.witnesses[1])};
  }

  Gap Sunk() const {
    btGjkEpaSolver2::sResults result;
    // If the solver finds no answer, the cores count as just touching, with up as the way out.
    // MeasureGap then reports a depth of one radius.
    if (!btGjkEpaSolver2::Penetration(mover_.Get(), pose_, obstacle_.Get(), pose_, guess_, result, false)) {
      return {0.0f, Vector3::up, origin_};
    }
    return {result.distance, FromBullet(result.normal), origin_ + FromBullet(result.witnesses[1])};
  }

 private:
  Vector3 origin_;
  Hull mover_;
  Hull obstacle_;
  btTransform pose_ = btTransform::getIdentity();
  btVector3 guess_{0, 1, 0};
};

// Tests whether the point, seen along the normal, falls within the triangle. The slack grows with
// the edge: one 10 units long accepts points up to 0.00001 outside. A zero normal would pass at
// all three edges, so both callers rule it out beforehand.
bool LiesOver(const Triangle& triangle, Vector3 normal, Vector3 point) {
  for (int edge = 0; edge < 3; ++edge) {
    const Vector3 from = triangle.corners[edge];
    const Vector3 along = triangle.corners[(edge + 1) % 3] - from;
    // The slack closes the cracks between neighbouring triangles.
    if (Dot(Cross(along, point - from), normal) < -1e-6f * along.SqrMagnitude()) return false;
  }
  return true;
}

// Gaps from a capsule's axis. Crowds and flat faces make up nearly all queries and have closed forms; only edges and
// corners go to the general solver.

Gap GapFromAxis(const Capsule& capsule, const Capsule& other) {
  const Vector3 axis = capsule.end - capsule.start;
  const Vector3 otherAxis = other.end - other.start;
  const Vector3 across = Cross(axis, otherAxis);

  // Begin where the two lines come closest, or anywhere on parallel ones, then settle on each segment in turn.
  Vector3 mine = capsule.start;
  // Parallel axes, and spheres with their axis of no length, give no cross product and begin at
  // the start. For axes from (0, 0, 0) to (0, 1, 0) and from (2, 3, 0) to (2, 5, 0), `theirs`
  // becomes (2, 3, 0) and `mine` then moves up to (0, 1, 0).
  if (across.SqrMagnitude() > 1e-10f) {
    mine += axis * Math::Clamp01(Dot(Cross(other.start - capsule.start, otherAxis), across) / across.SqrMagnitude());
  }
  const Vector3 theirs = ClosestPointOnSegment(other.start, other.end, mine);
  mine = ClosestPointOnSegment(capsule.start, capsule.end, theirs);

  const float distance = Distance(mine, theirs);
  // Axes that touch give no direction to part in, so one square to the capsule's own axis stands
  // in.
  const Vector3 normal = distance < kTouching ? Perpendicular(axis) : (mine - theirs) / distance;
  return {distance - other.radius, normal, theirs + normal * other.radius};
}

std::optional<Gap> GapFromFace(const Capsule& capsule, const Box& box) {
  const Vector3 ends[] = {box.ToLocal(capsule.start - box.center), box.ToLocal(capsule.end - box.center)};
  for (int axis = 0; axis < 3; ++axis) {
    const float side = Math::Sign(ends[0][axis]);
    const int nearer = ends[0][axis] * side <= ends[1][axis] * side ? 0 : 1;
    const float distance = ends[nearer][axis] * side - box.halfSize[axis];
    const Vector3 beyond = Abs(ends[nearer]) - box.halfSize;
    // The nearer end must be outside this face and straight over it; then nothing on the segment
    // is closer. With half sizes of 1, ends at (0, 1.5, 0) and (0, 2.5, 0) give 0.5 from the top
    // face. Shifted to x = 1.2, they are nearest to an edge, and no face answers.
    if (distance <= 0.0f || beyond[(axis + 1) % 3] > 0.0f || beyond[(axis + 2) % 3] > 0.0f) continue;

    const Vector3 normal = box.axes[axis] * side;
    return Gap{distance, normal, (nearer == 0 ? capsule.start : capsule.end) - normal * distance};
  }
  return std::nullopt;
}

Gap GapFromAxis(const Capsule& capsule, const Box& box) {
  if (const auto gap = GapFromFace(capsule, box)) return *gap;
  const HullPair pair(capsule, box);
  // Sunk is the last resort, for an axis that itself touches or enters the box.
  if (const auto gap = pair.Apart()) return *gap;
  return pair.Sunk();
}

Gap GapFromAxis(const Capsule& capsule, const Triangle& triangle) {
  const Vector3 front = triangle.Normal();
  const float startHeight = Dot(capsule.start - triangle.corners[0], front);
  const float endHeight = Dot(capsule.end - triangle.corners[0], front);
  // The gap as if the triangle's plane had no edges, measured on one side of it from the end that
  // is nearer or deeper.
  const auto gapOnSide = [&](float side) {
    const bool startIsNearer = startHeight * side <= endHeight * side;
    const float height = startIsNearer ? startHeight : endHeight;
    return Gap{height * side, front * side, (startIsNearer ? capsule.start : capsule.end) - front * height};
  };

  // Measured on the side where the start lies, so a capsule behind the triangle is held off from
  // the back. With the start at height 1 and the end at -0.5, the distance is -0.5: the axis
  // crosses the plane, and the solver decides whether it passes beside the triangle.
  const Gap fromFace = gapOnSide(Math::Sign(startHeight));
  if (fromFace.distance > 0.0f && LiesOver(triangle, front, fromFace.point)) return fromFace;
  // A capsule that pierces the triangle leaves by the front.
  return HullPair(capsule, triangle).Apart().value_or(gapOnSide(1.0f));
}

/// Where a line that passes `offset` from a centre first comes within `radius` of it. Takes any speed.
std::optional<float> EnterRound(Vector3 offset, Vector3 velocity, float radius) {
  const float sqrSpeed = velocity.SqrMagnitude();
  if (sqrSpeed < 1e-12f) return std::nullopt;
  // The result is in units of `velocity`, which need not have length 1. From offset -3 at speed
  // 0.5 towards a radius of 1, the nearest point comes at 6 and the half chord takes 2, so it
  // enters at 4.
  const float nearest = -Dot(offset, velocity) / sqrSpeed;
  const float sqrHalfChord = radius * radius - (offset + velocity * nearest).SqrMagnitude();
  if (sqrHalfChord < 0.0f) return std::nullopt;
  const float enter = nearest - std::sqrt(sqrHalfChord / sqrSpeed);
  return enter >= 0.0f ? std::optional(enter) : std::nullopt;
}

std::optional<SurfaceHit> Enter(const Capsule& capsule, const Ray& ray) {
  const auto fromAxis = [&](Vector3 point) { return point - ClosestPointOnSegment(capsule.start, capsule.end, point); };
  // A ray that starts inside gets no hit, as with the box below.
  if (fromAxis(ray.origin).Magnitude() <= capsule.radius) return std::nullopt;

  float distance = Math::kInfinity;
  for (const Vector3 cap : {capsule.start, capsule.end}) {
    // Both caps are tested as whole spheres. Where one lies inside the cylinder, the side is
    // entered earlier and wins the minimum.
    distance = std::min(distance, EnterRound(ray.origin - cap, ray.direction, capsule.radius).value_or(distance));
  }
  const Vector3 axis = capsule.end - capsule.start;
  const Vector3 offset = ray.origin - capsule.start;
  if (const auto side = EnterRound(ProjectOnPlane(offset, axis), ProjectOnPlane(ray.direction, axis), capsule.radius)) {
    // `axis` is not normalised, so the valid range ends at its squared length: 9 for an axis of
    // length 3. Hits beyond that belong to the caps.
    const float along = Dot(offset + ray.direction * *side, axis);
    if (along >= 0.0f && along <= axis.SqrMagnitude()) distance = std::min(distance, *side);
  }
  if (std::isinf(distance)) return std::nullopt;
  return SurfaceHit{distance, fromAxis(ray.PointAt(distance)) / capsule.radius};
}

std::optional<SurfaceHit> Enter(const Box& box, const Ray& ray) {
  const Bounds bounds{{}, box.halfSize};
  const Ray local(box.ToLocal(ray.origin - box.center), box.ToLocal(ray.direction));
  const auto distance = bounds.Raycast(local);
  if (!distance || bounds.Contains(local.origin)) return std::nullopt;

  // The ray comes in through the last of the three facing planes that it passes.
  const auto passing = [&](int axis) {
    if (local.direction[axis] == 0.0f) return -Math::kInfinity;
    return -local.origin[axis] / local.direction[axis] - box.halfSize[axis] / std::abs(local.direction[axis]);
  };
  // With half sizes of 1, a ray from (-3, 2, 0) along (0.8, -0.6, 0) passes the y plane at 1.67
  // and the x plane at 2.5, so it enters by the x face. An axis that it runs parallel to gives
  // minus infinity and cannot win.
  const int face = std::ranges::max({0, 1, 2}, {}, passing);
  return SurfaceHit{*distance, box.axes[face] * -Math::Sign(local.direction[face])};
}

std::optional<SurfaceHit> Enter(const Triangle& triangle, const Ray& ray) {
  const Vector3 normal = triangle.Normal();
  // Refuses rays from behind, and also degenerate triangles, whose normal is zero.
  if (Dot(ray.direction, normal) >= 0.0f) return std::nullopt;
  const auto distance = Plane::Through(triangle.corners[0], normal).Raycast(ray);
  if (!distance || !LiesOver(triangle, normal, ray.PointAt(*distance))) return std::nullopt;
  return SurfaceHit{*distance, normal};
}

/// Appends a prism: `base` runs clockwise as seen from the tip of `rise`.
void AppendPrism(std::span<const Vector3> base, Vector3 rise, std::vector<Vector3>& corners) {
  for (std::size_t i = 0; i < base.size(); ++i) {
    const Vector3 from = base[i], to = base[(i + 1) % base.size()];
    corners.insert(corners.end(), {from, to, to + rise, from, to + rise, from + rise});
    // The ends are fans round base[0], and the first and last edges already contain that corner. A
    // base of four gives 8 side triangles and 4 for the ends.
    if (i == 0 || i + 1 == base.size()) continue;
    corners.insert(corners.end(), {base[0] + rise, from + rise, to + rise, base[0], to, from});
  }
}

void AppendSurface(const Capsule& capsule, std::vector<Vector3>& corners) {
  constexpr int kSides = 8;
  const Vector3 axis = capsule.start == capsule.end ? Vector3::up : (capsule.end - capsule.start).Normalized();
  const Vector3 tip = axis * capsule.radius;
  // Lengthened so that the middles of the flat sides, not the edges between them, touch the round
  // surface: radius 0.5 gives a spoke of about 0.541. With its flat ends at the tips, the prism
  // encloses the capsule.
  const Vector3 spoke = Perpendicular(axis) * (capsule.radius / std::cos(Math::kPi / kSides));
  std::array<Vector3, kSides> base;
  for (int side = 0; side < kSides; ++side) {
    base[side] = capsule.start - tip + Quaternion::AngleAxis(360.0f * side / kSides, axis) * spoke;
  }
  AppendPrism(base, capsule.end - capsule.start + tip * 2.0f, corners);
}

void AppendSurface(const Box& box, std::vector<Vector3>& corners) {
  const auto all = box.Corners();
  // Relies on the order in Corners: 0, 4, 5 and 1 go round the low y face, and 2 differs from 0 in
  // y alone.
  AppendPrism(std::array{all[0], all[4], all[5], all[1]}, all[2] - all[0], corners);
}

void AppendSurface(const Triangle& triangle, std::vector<Vector3>& corners) {
  corners.insert(corners.end(), triangle.corners.begin(), triangle.corners.end());
}

}  // namespace

Capsule Capsule::Around(Vector3 center, Vector3 axis, float radius, float height) {
  // The height includes both caps. Radius 0.5 and height 2 put the ends 0.5 from the centre; a
  // height of 0.8 would give -0.1, so it is held at 0 and leaves a sphere. `axis` must have length
  // 1.
  const Vector3 halfAxis = axis * std::max(height * 0.5f - radius, 0.0f);
  return {center - halfAxis, center + halfAxis, radius};
}

std::array<Vector3, 8> Box::Corners() const {
  std::array<Vector3, 8> corners;
  for (int index = 0; index < 8; ++index) {
    corners[index] = center;
    for (int axis = 0; axis < 3; ++axis) {
      // Bit 0 of the index chooses the side along x, bit 1 along y and bit 2 along z.
      corners[index] += axes[axis] * (index & Math::Bit(axis) ? halfSize[axis] : -halfSize[axis]);
    }
  }
  return corners;
}

Vector3 Triangle::Normal() const {
  const Vector3 across = Cross(corners[1] - corners[0], corners[2] - corners[0]);
  const float length = across.Magnitude();
  // A sliver without area yields zero instead of a division by nothing, and callers have to expect
  // that.
  return length > 1e-12f ? across / length : Vector3::zero;
}

Bounds BoundsOf(const Convex& shape) {
  if (const auto* capsule = std::get_if<Capsule>(&shape)) {
    return {(capsule->start + capsule->end) * 0.5f,
            Abs(capsule->end - capsule->start) * 0.5f + Vector3::one * capsule->radius};
  }
  if (const auto* box = std::get_if<Box>(&shape)) {
    Vector3 extents;
    // Each turned axis adds its share to the world extents: half sizes of 1, turned 45 degrees
    // about y, reach about 1.41 in x and z.
    for (int axis = 0; axis < 3; ++axis) extents += Abs(box->axes[axis]) * box->halfSize[axis];
    return {box->center, extents};
  }
  const auto& [a, b, c] = std::get<Triangle>(shape).corners;
  return Bounds::FromMinMax(Min(a, Min(b, c)), Max(a, Max(b, c)));
}

Gap MeasureGap(const Capsule& capsule, const Convex& obstacle) {
  Gap gap = std::visit([&](const auto& concrete) { return GapFromAxis(capsule, concrete); }, obstacle);
  // The point stays on the obstacle's surface. An axis 0.7 above a floor with radius 0.5 leaves a
  // gap of 0.2.
  gap.distance -= capsule.radius;
  return gap;
}

bool Overlap(const Convex& a, const Convex& b) {
  const auto* capsule = std::get_if<Capsule>(&a);
  // Puts the capsule first; the swapped call cannot swap again.
  if (!capsule && std::holds_alternative<Capsule>(b)) return Overlap(b, a);
  if (capsule && std::holds_alternative<Capsule>(b)) return MeasureGap(*capsule, b).distance <= 0.0f;

  const auto gap = HullPair(a, b).Apart();
  // The hulls leave out the capsule's radius, so it returns here as the distance that still counts
  // as contact. Cores that touch overlap whatever the shapes.
  return !gap || (capsule && gap->distance <= capsule->radius);
}

void Triangulate(const Convex& shape, std::vector<Vector3>& corners) {
  std::visit([&](const auto& concrete) { AppendSurface(concrete, corners); }, shape);
}

std::optional<SurfaceHit> Raycast(const Convex& shape, const Ray& ray, float length) {
  const auto hit = std::visit([&](const auto& concrete) { return Enter(concrete, ray); }, shape);
  // Enter knows no limit, so the ray's length is applied here; a hit exactly at the end counts.
  return hit && hit->distance <= length ? hit : std::nullopt;
}

}  // namespace engine::collision
