/*
 * Moves an upright capsule through the collision world, sliding along what blocks it. Move brings
 * the world up to date, and either answers at once for a capsule at rest or lets Slide gather the
 * obstacles, run the mover and shift the transform. Slide also notes the ground it ended on in
 * rest_, which is what allows the next downward move to be skipped. SimpleMove adds falling on top
 * of Move.
 */
#include "engine/physics/capsule_controller.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/physics/collision/capsule_mover.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/private/collision_world.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

using namespace collision;

// A skin width of zero or less is raised to this.
constexpr float kMinSkinWidth = 0.005f;

bool Blocks(const Body& body, const Body& mover) {
  return !body.owner.IsTrigger() && body.carrier != mover.carrier &&
         Physics::LayersCollide(mover.Layer(), body.Layer());
}

/// Good until the next call.
std::span<const Obstacle> FindObstacles(const Body& mover, const Bounds& region) {
  // Static to reuse its memory, so a second search overwrites the first and the function must not
  // run on two threads at once.
  static std::vector<Obstacle> obstacles;
  obstacles.clear();
  for (const Body* body : CollisionWorld::Instance().Touching(region)) {
    if (!body->bounds.Intersects(region) || !Blocks(*body, mover)) continue;
    body->AnyPiece(region, [&](const Convex& piece) {
      obstacles.push_back({piece, body->mesh ? BoundsOf(piece) : body->bounds, body, static_cast<bool>(body->carrier)});
      return false;
    });
  }
  return obstacles;
}

}  // namespace

// Blocks knows the character's own parts by their carrier, so the colliders below have to look for
// it, or the capsule could be stopped by them.
void CapsuleController::Created() {
  for (const auto& collider : GetComponentsInChildren<Collider>()) collider->FindCarrier();
}

// Rotation plays no part. The wider of the two level scales counts: radius 0.5 and height 2 under
// a scale of (1, 1.5, 2) become 1 and 3.
bool CapsuleController::Place(Body& body, Vector3 center, Vector3 absoluteScale) {
  body.shape = Capsule::Around(center, Vector3::up, radius_ * std::max(absoluteScale.x, absoluteScale.z),
                               height_ * absoluteScale.y);
  return radius_ > 0.0f && height_ > 0.0f;
}

CollisionFlags CapsuleController::Move(Vector3 displacement) {
  if (!IsInRange(displacement)) {
    Log::Error("The move given to {0} is not finite or out of range", GetName());
    // Leaves flags_ as the last valid move set it.
    return CollisionFlags::None;
  }
  CollisionWorld::Instance().Sync();
  if (!body_->present) return flags_ = CollisionFlags::None;

  // Standing still counts as well, so a resting character pressed down by gravity every frame
  // needs no search for obstacles.
  const bool straightDown = displacement.x == 0.0f && displacement.z == 0.0f && displacement.y <= 0.0f;
  return flags_ = straightDown && IsResting() ? CollisionFlags::Below : Slide(displacement);
}

bool CapsuleController::SimpleMove(Vector3 velocity) {
  // The y of the given velocity is ignored. Gravity is added before the move, so a standing
  // character is still pressed down and finds its ground again. With gravity at -10 and steps of
  // 0.1 seconds, a fall moves by -0.1, then -0.2.
  fallSpeed_ += Physics::kGravity.y * Time::Delta();
  if (HasAny(Move(velocity.WithY(fallSpeed_) * Time::Delta()), CollisionFlags::Below) || !body_->present)
    fallSpeed_ = 0;
  return IsGrounded();
}

// Holds only while the ground still exists, is unchanged and still blocks, and the capsule's
// bounds are exactly those noted. A teleport or a new size therefore leads to a full Slide.
bool CapsuleController::IsResting() const {
  const Collider* ground = rest_.ground.Get();
  return ground && ground->body_->present && ground->body_->revision == rest_.groundRevision &&
         body_->bounds == rest_.bounds && Blocks(*ground->body_, *body_);
}

CollisionFlags CapsuleController::Slide(Vector3 displacement) {
  // A slope of exactly the limit is walkable.
  constexpr float kSlopeSlack = 1e-3f;
  // A limit of 45 degrees gives about 0.706. The cap at 89 keeps the result above zero, so an
  // upright wall does not pass as ground.
  const float minGroundY = std::cos(std::fmin(slopeLimit, 89.0f) * Math::kDegToRad) - kSlopeSlack;
  CapsuleMover mover(std::get<Capsule>(body_->shape), {.skinWidth = std::fmax(skinWidth, kMinSkinWidth),
                                                       .stepHeight = std::fmax(stepOffset, 0.0f),
                                                       .minGroundY = minGroundY});
  auto obstacles = FindObstacles(*body_, mover.Reach(displacement));
  // Recovering from an overlap changes where the move starts, so the obstacles are searched for
  // anew.
  if (mover.Recover(obstacles)) obstacles = FindObstacles(*body_, mover.Reach(displacement));
  const CapsuleMover::Outcome outcome = mover.Move(displacement, obstacles);

  Transform& transform = GetTransform();
  if (!outcome.travelled.IsExactly(Vector3::zero)) transform.SetPosition(transform.GetPosition() + outcome.travelled);

  rest_ = {};
  if (outcome.ground && !outcome.crowded) {
    // The transform has just moved; without this the old bounds would be noted, and the next
    // IsResting would fail.
    CollisionWorld::Instance().Sync();
    rest_ = {outcome.ground->owner, outcome.ground->revision, body_->bounds};
  }

  using enum CollisionFlags;
  return (outcome.sides ? Sides : None) | (outcome.above ? Above : None) | (outcome.below ? Below : None);
}

ENGINE_TYPE(CapsuleController, Collider) {
  type.Field("radius", &CapsuleController::radius_)
      .Field("height", &CapsuleController::height_)
      .Field("slopeLimit", &CapsuleController::slopeLimit)
      .Field("stepOffset", &CapsuleController::stepOffset)
      .Field("skinWidth", &CapsuleController::skinWidth);
}

}  // namespace engine
