/*
 * Works out where the projectiles and puppets of an attack appear and which way they face. A
 * single projectile is placed by PlaceProjectile; a batch goes through BatchFan, which holds the
 * current direction, so each Place uses it and Advance turns it for the next one.
 * PuppetTransformCalculator starts from the owner's own pose and lets the position mode replace
 * parts of it. Projectiles and puppets share the search for named place points and the snapping to
 * ground.
 */
#include "statemachine/projectiles/attack_spawns.hpp"

#include "characters/entity/character.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/physics/physics.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/math_helper.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

/// The point itself where there is no ground.
Vector3 Grounded(Vector3 point, Ref<CharacterMoveAgent> ground) {
  return ground ? ground->CalcValidPosition(point).value_or(point) : point;
}

// The launch direction matters only for ByBaseRotation, where a zero rotation keeps it as it is;
// Random ignores it.
Vector3 BaseDirection(const BatchProjectileInfo& info, Vector3 launchForward) {
  switch (info.baseDirectionMode) {
    case BatchProjectileInfo::BaseDirectionMode::ByBaseRotation:
      return Quaternion::Euler(info.baseRotation) * launchForward;
    case BatchProjectileInfo::BaseDirectionMode::Random: return MathHelper::RandomForward();
  }
  return Vector3::forward;
}

/// On ground around the owner that no wall cuts off from it; failing that, just before such a wall.
Vector3 RandomPlaceInRange(const Character& owner, const PuppetInfo& info) {
  using namespace AttackSpawns;
  const Transform& transform = owner.GetTransform();
  const Vector3 direction = CommonExtern::RotateByUp(transform.Forward(), Random::Range(info.angleMin, info.angelMax));
  const float radius = Random::Range(info.distanceMin, info.distanceMax);
  // Both this and the eye are raised by one unit, so the search starts, and the sight line leaves
  // the owner, above the floor instead of at its level.
  const Vector3 center = transform.TransformPoint(info.positionOffset) + Vector3::up;
  const Vector3 eye = transform.GetPosition() + Vector3::up;

  std::optional<Vector3> wall;
  // Does two jobs: it rejects a candidate behind a wall, and it remembers where the line was
  // stopped. Each blocked candidate overwrites the last, so the fallback below uses the latest
  // hit.
  const auto isInSight = [&](Vector3 candidate) {
    const auto hit = Physics::Linecast(eye, candidate, GameGlobalSettings::Instance->characterOptions.wallLayer);
    if (hit) wall = hit->point;
    return !hit;
  };
  // The max keeps this argument from shrinking to nothing when the drawn distance is close to 0.
  const auto place = owner.moveAgent->CalcValidPosition(center, radius, direction, PUPPET_POS_CALC_COUNT,
                                                        std::max(PUPPET_POS_CALC_MIN_RADIUS, radius), isInSight);
  if (place) return *place;
  // Stepping from the hit towards the eye keeps the puppet on the owner's side of the wall. If the
  // search failed without any wall being hit, the owner's own position is used.
  return wall ? *wall + (eye - *wall).Normalized() * PUPPET_POS_MIN_DISTANCE : transform.GetPosition();
}

void PlaceAt(const Transform& point, const PuppetInfo& info, PuppetPlacement& placement) {
  placement.position = point.TransformPoint(info.positionOffset);
  // For the other facing modes, the direction that PuppetTransformCalculator has already chosen
  // stands.
  if (info.facingMode == PuppetInfo::FacingMode::SameAsPoint) placement.direction = point.Forward();
}

}  // namespace

ENGINE_RECORD(ProjectileInfo) {
  type.Field("projectile", &ProjectileInfo::projectile)
      .Field("startFrame", &ProjectileInfo::startFrame)
      .Field("loop", &ProjectileInfo::loop)
      .Field("maxLoopTimes", &ProjectileInfo::maxLoopTimes)
      .Field("loopIntervalFrame", &ProjectileInfo::loopIntervalFrame)
      .Field("offset", &ProjectileInfo::offset)
      .Field("rotation", &ProjectileInfo::rotation)
      .Field("placeOnGround", &ProjectileInfo::placeOnGround)
      .Field("placePointInfo", &ProjectileInfo::placePointInfo);
}

ENGINE_RECORD(BatchProjectileInfo) {
  type.Field("projectile", &BatchProjectileInfo::projectile)
      .Field("startFrame", &BatchProjectileInfo::startFrame)
      .Field("count", &BatchProjectileInfo::count)
      .Field("baseRotation", &BatchProjectileInfo::baseRotation)
      .Field("distanceMin", &BatchProjectileInfo::distanceMin)
      .Field("distanceMax", &BatchProjectileInfo::distanceMax)
      .Field("heightOffset", &BatchProjectileInfo::heightOffset)
      .Field("baseDirectionMode", &BatchProjectileInfo::baseDirectionMode)
      .Field("directionMode", &BatchProjectileInfo::directionMode)
      .Field("facingMode", &BatchProjectileInfo::facingMode)
      .Field("deltaAngle", &BatchProjectileInfo::deltaAngle)
      .Field("placeOnGround", &BatchProjectileInfo::placeOnGround);
}

ENGINE_RECORD(PuppetInfo) {
  type.Field("puppetID", &PuppetInfo::puppetID)
      .Field("startFrame", &PuppetInfo::startFrame)
      .Field("positionMode", &PuppetInfo::positionMode)
      .Field("facingMode", &PuppetInfo::facingMode)
      .Field("positionOffset", &PuppetInfo::positionOffset)
      .Field("distanceMin", &PuppetInfo::distanceMin)
      .Field("distanceMax", &PuppetInfo::distanceMax)
      .Field("angleMin", &PuppetInfo::angleMin)
      .Field("angelMax", &PuppetInfo::angelMax)
      .Field("placePointInfo", &PuppetInfo::placePointInfo)
      .Field("dieWithOwner", &PuppetInfo::dieWithOwner)
      .Field("isGhost", &PuppetInfo::isGhost)
      .Field("getAttackDetailFromOwner", &PuppetInfo::getAttackDetailFromOwner)
      .Field("lockAttackTarget", &PuppetInfo::lockAttackTarget)
      .Field("placeOnGround", &PuppetInfo::placeOnGround);
}

// The first projectile gets the base direction itself; only Advance turns away from it.
BatchFan::BatchFan(const BatchProjectileInfo& info, Vector3 launchForward)
    : info_(info), direction_(BaseDirection(info, launchForward)) {}

float BatchFan::DrawDistance() const { return Random::Range(info_.distanceMin, info_.distanceMax); }

void BatchFan::Place(Transform& projectile, float distance, Ref<CharacterMoveAgent> ground) const {
  // Counts from where the projectile already is, so the caller must have put it at the launch
  // position first, and a second call would move it further out.
  Vector3 position = projectile.GetPosition() + direction_ * distance;
  if (info_.placeOnGround) position = Grounded(position, ground);
  // The height is added after grounding, which would otherwise pull the projectile back down to
  // the floor.
  projectile.SetPosition(position + Vector3::up * info_.heightOffset);

  switch (info_.facingMode) {
    // Keeps the rotation that the projectile had when it was passed in.
    case BatchProjectileInfo::FacingMode::SameAsOwner: break;
    case BatchProjectileInfo::FacingMode::Emanative: projectile.SetForward(direction_); break;
    case BatchProjectileInfo::FacingMode::Random: projectile.SetForward(MathHelper::RandomForward()); break;
  }
}

void BatchFan::Advance(float side) {
  // A deltaAngle of 0 spreads the batch over a full circle: a count of 8 gives steps of 45
  // degrees. Any other deltaAngle is used as given, whatever the count.
  const float step = info_.deltaAngle != 0.0f ? info_.deltaAngle : 360.0f / static_cast<float>(info_.count);
  ++placed_;
  switch (info_.directionMode) {
    case BatchProjectileInfo::DirectionMode::EqualAngle: direction_ = CommonExtern::RotateByUp(direction_, step); break;
    case BatchProjectileInfo::DirectionMode::Random: direction_ = MathHelper::RandomForward(); break;
    case BatchProjectileInfo::DirectionMode::SymmetricalAngle:
      // Turns from the last direction, not from the base, so the swing has to grow by one step
      // each time. With placed_ counting up from 0, a step of 10 and side going 1, -1, 1, -1, the
      // turns are 10, -20, 30 and -40, which gives directions at 10, -10, 20 and -20 degrees from
      // the base. The caller must alternate side for this.
      direction_ = CommonExtern::RotateByUp(direction_, step * static_cast<float>(placed_) * side);
      break;
  }
}

namespace AttackSpawns {

Transform& LaunchTransform(const Character& character) {
  return character.projectileLaunchPoint ? *character.projectileLaunchPoint : character.GetTransform();
}

void PlaceProjectile(Transform& projectile, const ProjectileInfo& info, const Character& launcher) {
  projectile.Translate(info.offset);
  projectile.Rotate(info.rotation);
  // A place point replaces the whole pose, so the offset and rotation above count only when none
  // is found. The closest point is measured from the launcher, not from the projectile.
  if (const auto point = FindPlacePoint(launcher.GetTransform().GetPosition(), info.placePointInfo)) {
    projectile.SetPose(point->GetTransform().GetPosition(), point->GetTransform().GetRotation());
  }
  // Comes last so that it also applies to a position taken from a place point.
  if (info.placeOnGround) projectile.SetPosition(Grounded(projectile.GetPosition(), launcher.moveAgent));
}

Ref<SceneObject> FindPlacePoint(Vector3 center, const PlacePointInfo& info) {
  ScratchList<Ref<SceneObject>> points;
  RoomStatic::FindSceneObjects(info.pointObjectNames, points, /*activeOnly=*/true);
  // Has to precede the random choice, as an empty list has no valid index.
  if (points.empty()) return nullptr;
  if (info.selectionType == PlacePointInfo::SelctionType::Closest) return FindClosestObject(center, points);
  return points[Random::Range(0, static_cast<int>(points.size()))];
}

// Comparing squared distances gives the same order without a square root: 3 and 4 compare as 9 and
// 16. On a tie the earlier object wins, and an empty list gives null. The list must hold no null,
// since each entry is dereferenced.
Ref<SceneObject> FindClosestObject(Vector3 center, std::span<const Ref<SceneObject>> objects) {
  const auto closest = std::ranges::min_element(objects, {}, [&](const Ref<SceneObject>& object) {
    return (object->GetTransform().GetPosition() - center).SqrMagnitude();
  });
  return closest != objects.end() ? *closest : nullptr;
}

PuppetPlacement PuppetTransformCalculator(const Character& owner, Ref<Character> target, Vector3 targetInitPos,
                                          const PuppetInfo& info) {
  // These defaults are the fallback for every mode: a missing target, place point or launch point
  // leaves the owner's position in force.
  PuppetPlacement placement{owner.GetTransform().GetPosition(), owner.GetTransform().Forward()};
  if (info.facingMode == PuppetInfo::FacingMode::Random) placement.direction = MathHelper::RandomForward();

  switch (info.positionMode) {
    case PuppetInfo::PositionMode::RandomInRange: placement.position = RandomPlaceInRange(owner, info); break;
    case PuppetInfo::PositionMode::AttachToTarget:
      // The offset turns with the target here, while AttachToTargetInitPos adds it along the world
      // axes. An offset of (0, 0, 2) thus lies ahead of the target in this mode, but always along
      // world z in the other.
      if (target) placement.position = target->GetTransform().TransformPoint(info.positionOffset);
      // Runs even without a target, and then grounds the owner's position. No other mode here
      // reads placeOnGround.
      if (info.placeOnGround) placement.position = Grounded(placement.position, owner.moveAgent);
      break;
    case PuppetInfo::PositionMode::AttachToTargetInitPos:
      placement.position = targetInitPos + info.positionOffset;
      break;
    case PuppetInfo::PositionMode::PlaceAtPoint:
      if (const auto point = FindPlacePoint(placement.position, info.placePointInfo))
        PlaceAt(point->GetTransform(), info, placement);
      break;
    case PuppetInfo::PositionMode::PlaceAtThrowPoint:
      if (owner.projectileLaunchPoint) PlaceAt(*owner.projectileLaunchPoint, info, placement);
      break;
  }
  return placement;
}

}  // namespace AttackSpawns

}  // namespace quillmoor
