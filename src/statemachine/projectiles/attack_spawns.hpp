#pragma once

#include <span>

#include "engine/core/asset.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/vocabulary/place_point_info.hpp"
#include "rooms/room/puppet_placement.hpp"

namespace quillmoor {

class Character;
class CharacterMoveAgent;

/// A projectile that an attack state launches at one of its frames.
struct ProjectileInfo {
  AssetRef<SceneObject> projectile;
  int startFrame = 0;
  bool loop = false;  ///< Launches `maxLoopTimes` times in all.
  int maxLoopTimes = 0;
  int loopIntervalFrame = 0;
  Vector3 offset;    ///< From the launch point, along its axes.
  Vector3 rotation;  ///< Euler degrees, about the same axes.
  bool placeOnGround = false;
  PlacePointInfo placePointInfo;  ///< A point that is found takes the place of the launch point and the offsets.
};

/// Projectiles that are launched together, fanned out around the launch point.
struct BatchProjectileInfo {
  enum class BaseDirectionMode { ByBaseRotation, Random };
  /// `SymmetricalAngle` goes 0, +step, -step, +2 steps, -2 steps.
  enum class DirectionMode { EqualAngle, Random, SymmetricalAngle };
  /// `Emanative` faces outwards.
  enum class FacingMode { SameAsOwner, Emanative, Random };

  AssetRef<SceneObject> projectile;
  int startFrame = 0;
  int count = 0;
  Vector3 baseRotation;  ///< Euler degrees, from the launcher's forward to the first direction.
  float distanceMin = 0.0f;
  float distanceMax = 0.0f;
  float heightOffset = 0.0f;
  BaseDirectionMode baseDirectionMode = BaseDirectionMode::ByBaseRotation;
  DirectionMode directionMode = DirectionMode::EqualAngle;
  FacingMode facingMode = FacingMode::SameAsOwner;
  float deltaAngle = 0.0f;  ///< Degrees between neighbours; 0 spreads them around the circle.
  bool placeOnGround = false;
};
ENGINE_ENUM(BatchProjectileInfo::BaseDirectionMode, ByBaseRotation, Random)
ENGINE_ENUM(BatchProjectileInfo::DirectionMode, EqualAngle, Random, SymmetricalAngle)
ENGINE_ENUM(BatchProjectileInfo::FacingMode, SameAsOwner, Emanative, Random)

/// A puppet that is asked of the room, and where it is to appear.
struct PuppetInfo {
  enum class PositionMode { RandomInRange, AttachToTarget, AttachToTargetInitPos, PlaceAtPoint, PlaceAtThrowPoint };
  enum class FacingMode { SameAsOwner, Random, SameAsPoint };

  int puppetID = 0;
  int startFrame = 0;
  PositionMode positionMode = PositionMode::RandomInRange;
  FacingMode facingMode = FacingMode::SameAsOwner;
  Vector3 positionOffset;
  float distanceMin = 0.0f;
  float distanceMax = 0.0f;
  float angleMin = 0.0f;  ///< Degrees from the owner's forward.
  float angelMax = 0.0f;
  PlacePointInfo placePointInfo;
  bool dieWithOwner = false;
  bool isGhost = false;
  bool getAttackDetailFromOwner = false;  ///< Fights with the numbers of the skill that summoned it.
  bool lockAttackTarget = false;          ///< Sees only its summoner's target.
  bool placeOnGround = false;
};
ENGINE_ENUM(PuppetInfo::PositionMode, RandomInRange, AttachToTarget, AttachToTargetInitPos, PlaceAtPoint,
            PlaceAtThrowPoint)
ENGINE_ENUM(PuppetInfo::FacingMode, SameAsOwner, Random, SameAsPoint)

/// The directions of a batch, one after another, and the placing of a projectile along the current one.
class BatchFan {
 public:
  BatchFan(const BatchProjectileInfo& info, Vector3 launchForward);

  float DrawDistance() const;
  /// Moves a projectile that stands at the launch point out by `distance`, and turns it. `ground` finds the ground.
  void Place(Transform& projectile, float distance, Ref<CharacterMoveAgent> ground) const;
  void Advance() { Advance(placed_ % 2 == 0 ? 1.0f : -1.0f); }
  /// `side`, 1 or -1, is the way that a symmetrical batch swings next.
  void Advance(float side);

 private:
  const BatchProjectileInfo& info_;
  Vector3 direction_;
  int placed_ = 0;
};

/// Where the things that attacks, projectiles and status effects bring forth appear.
namespace AttackSpawns {

inline constexpr int PUPPET_POS_CALC_COUNT = 10;           ///< Points that are tried on the circle.
inline constexpr float PUPPET_POS_CALC_MIN_RADIUS = 1.0f;  ///< The shortest ray that looks for ground.
inline constexpr float PUPPET_POS_MIN_DISTANCE = 0.1f;     ///< From a wall.

/// The character's projectile launch point, or the character itself.
Transform& LaunchTransform(const Character& character);
/// Takes a projectile that stands at the launch point to where its record wants it.
void PlaceProjectile(Transform& projectile, const ProjectileInfo& info, const Character& launcher);
/// Among the room's active objects; none when it has none of those names.
Ref<SceneObject> FindPlacePoint(Vector3 center, const PlacePointInfo& info);
/// Of two that are equally near, the earlier.
Ref<SceneObject> FindClosestObject(Vector3 center, std::span<const Ref<SceneObject>> objects);
PuppetPlacement PuppetTransformCalculator(const Character& owner, Ref<Character> target, Vector3 targetInitPos,
                                          const PuppetInfo& info);

}  // namespace AttackSpawns

}  // namespace quillmoor
