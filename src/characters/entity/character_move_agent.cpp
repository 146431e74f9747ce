/*
 * Moves a character's body at once, over time, by gravity or by teleport. Instant moves go through
 * the capsule controller while CanCollide holds, and through MoveDirectly otherwise. A timed move
 * is a pooled CharacterMover, which Tick advances and which calls the agent's instant Move for
 * each step. The list movers_ holds these until they finish or Stop empties it. Teleport and
 * TeleportSafe look for ground with a ray cast down against groundMask.
 */
#include "characters/entity/character_move_agent.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/physics/physics.hpp"
#include "foundation/pools/object_pool.hpp"
#include "foundation/util/math_helper.hpp"

namespace quillmoor {

ENGINE_TYPE(CharacterMoveAgent, Component) {
  type.Field("gravityEnabled", &CharacterMoveAgent::gravityEnabled)
      .Field("gravity", &CharacterMoveAgent::gravity)
      .Field("groundMask", &CharacterMoveAgent::groundMask);
}

void CharacterMover::Start(CharacterMoveAgent& agent, Vector3 displacement, float time) {
  constexpr float kShortestTime = 0.01f;
  // A shorter time is treated as instant, which also keeps zero and negative values out of the
  // division below. The mover then counts as finished, and the agent's next Tick returns it to the
  // pool.
  isMoving_ = time >= kShortestTime;
  if (!isMoving_) {
    agent.Move(displacement);
    return;
  }
  moveAgent_ = agent;
  time_ = time;
  // A displacement of 6 over 0.5 s gives 12 per second, or 0.24 in a frame of 0.02 s.
  velocity_ = displacement / time;
  movingTime_ = 0.0f;
}

bool CharacterMover::Update() {
  if (!isMoving_) return false;
  moveAgent_->Move(velocity_ * Time::Delta());
  movingTime_ += Time::Delta();
  // The time is checked after the step, so the frame that reaches time_ still moves. The result is
  // true only while more steps are to come.
  if (time_ <= movingTime_) isMoving_ = false;
  return isMoving_;
}

void CharacterMoveAgent::Tick() {
  for (std::size_t i = 0; i < movers_.size();) {
    // This copy of the pointer keeps the mover alive after the erase below, until it has been
    // released.
    const std::shared_ptr<CharacterMover> mover = movers_[i];
    if (mover->isMoving()) {
      mover->Update();
      // The index advances only here, because an erase shifts the next mover into the current
      // place. A mover that has just finished stays listed until the next Tick.
      ++i;
    } else {
      movers_.erase(movers_.begin() + static_cast<std::ptrdiff_t>(i));
      ObjectPool<CharacterMover>::Release(mover);
    }
  }
  UpdateByGravity();
}

void CharacterMoveAgent::UpdateByGravity() {
  // `gravity` acts as a steady velocity and does not build up: at 10 downwards, a frame of 0.02 s
  // lowers the body by 0.2.
  if (gravityEnabled && gravity != Vector3::zero && CanCollide()) controller->Move(gravity * Time::Delta());
}

CollisionFlags CharacterMoveAgent::Move(Vector3 displacement) {
  if (CanCollide()) return controller->Move(displacement);
  MoveDirectly(displacement);
  return CollisionFlags::None;
}

bool CharacterMoveAgent::SimpleMove(Vector3 velocity) {
  if (CanCollide()) return controller->SimpleMove(velocity);
  // MoveDirectly takes a displacement, so the velocity is scaled by the frame time first.
  MoveDirectly(velocity * Time::Delta());
  return true;
}

Ref<CharacterMover> CharacterMoveAgent::Move(Vector3 displacement, float time) {
  const auto mover = ObjectPool<CharacterMover>::Claim();
  mover->Start(*this, displacement, time);
  movers_.push_back(mover);
  // The caller does not own the mover. Once it has finished or been stopped, the pool may hand the
  // same object to another move.
  return mover.get();
}

CollisionFlags CharacterMoveAgent::MoveRelatively(Vector3 displacement) {
  return Move(GetTransform().TransformDirection(displacement));
}

void CharacterMoveAgent::MoveTo(Ref<Transform> target, float moveSpeed, float rotationSpeed) {
  if (target) MoveTo(target->GetPosition(), moveSpeed, rotationSpeed);
}

void CharacterMoveAgent::Stop() {
  // A hit reaction stops the knock-back of the hit before, so these go back to the pool too, or every hit would
  // allocate.
  for (const auto& mover : movers_) {
    mover->Stop();
    ObjectPool<CharacterMover>::Release(mover);
  }
  movers_.clear();
}

void CharacterMoveAgent::LookAt(Ref<Transform> target) {
  if (target) LookAt(target->GetPosition());
}

void CharacterMoveAgent::RotateTowards(const Transform& target, float rotationSpeed) {
  RotateTowards(target.GetPosition() - GetTransform().GetPosition(), rotationSpeed);
}

void CharacterMoveAgent::RotateTowards(Vector3 direction, float rotationSpeed) {
  // Only the flat part of the direction counts, so a target straight above or below causes no
  // turn.
  if (direction.Flat() != Vector3::zero) MathHelper::RotateTowards(GetTransform(), direction.Flat(), rotationSpeed);
}

void CharacterMoveAgent::Rotate(Vector3 axis, float rotationSpeed) {
  MathHelper::Rotate(GetTransform(), axis, rotationSpeed);
}

bool CharacterMoveAgent::Teleport(Vector3 target) {
  const auto ground = CalcValidPosition(target);
  // Without ground the character stays where it is, and its timed moves go on.
  if (ground) TeleportSimple(*ground);
  return ground.has_value();
}

void CharacterMoveAgent::TeleportAnyway(Vector3 target) {
  if (!Teleport(target)) GetTransform().SetPosition(target);
}

void CharacterMoveAgent::TeleportSimple(Vector3 target) {
  // Timed moves must end first, or they would push the character on from its new place.
  Stop();
  GetTransform().SetPosition(target);
}

bool CharacterMoveAgent::TeleportSafe(float safeDistance) {
  constexpr float kSearchHeight = 100.0f, kSearchLength = 110.0f;
  constexpr int kAttempts = 10;
  // From 100 above, a ray of 110 finds ground down to 10 below the present height. If there is
  // none, ten points at safeDistance around the character are tried, 36 degrees apart, beginning
  // straight ahead.
  const Vector3 above = GetTransform().GetPosition() + Vector3::up * kSearchHeight;
  auto ground = CalcValidPosition(above, kSearchLength);
  if (!ground) ground = CalcValidPosition(above, safeDistance, GetTransform().Forward(), kAttempts, kSearchLength);
  if (ground) GetTransform().SetPosition(*ground);
  return ground.has_value();
}

std::optional<Vector3> CharacterMoveAgent::CalcValidPosition(Vector3 position, float rayLength) const {
  const auto hit = Physics::Raycast({position, Vector3::down}, rayLength, groundMask);
  return hit ? std::optional(hit->point + Vector3::up * MIN_HEIGHT) : std::nullopt;
}

std::optional<Vector3> CharacterMoveAgent::CalcValidPosition(Vector3 position) const {
  return CalcValidPosition(position + RAY_HEIGHT, RAY_LENGTH);
}

std::optional<Vector3> CharacterMoveAgent::CalcValidPosition(Vector3 center, float radius, Vector3 baseDir,
                                                             int attemptCount, float rayLength,
                                                             const Delegate<bool(Vector3)>& extraCheck) const {
  for (int i = 0; i < attemptCount; ++i) {
    // Four attempts give 0, 90, 180 and 270 degrees from baseDir. With no attempts the loop is
    // skipped, so the division never meets zero. `baseDir` should have length 1, as it is
    // multiplied by the radius.
    const float angle = 360.0f / static_cast<float>(attemptCount) * static_cast<float>(i);
    const auto ground =
        CalcValidPosition(center + Quaternion::AngleAxis(angle, Vector3::up) * baseDir * radius, rayLength);
    // The first ground that passes wins, so points near baseDir's own direction are not preferred
    // beyond the first try. Without an extraCheck, any ground will do.
    if (ground && (!extraCheck || extraCheck(*ground))) return ground;
  }
  return std::nullopt;
}

std::optional<Vector3> CharacterMoveAgent::CalcValidPosition(Vector3 center, float radius, Vector3 baseDir,
                                                             int attemptCount) const {
  return CalcValidPosition(center + RAY_HEIGHT, radius, baseDir, attemptCount, RAY_LENGTH);
}

}  // namespace quillmoor
