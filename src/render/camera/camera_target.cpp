/*
 * Moves a point with the hero and slides it towards a spot between hero and locked enemy. Tick
 * first adds the hero's own movement at full speed, then closes the remaining gap at a limited
 * speed.
 */
#include "render/camera/camera_target.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "render/designer_options.hpp"

namespace quillmoor {
namespace {

const GameGlobalSettings::CameraTargetOptions& Options() {
  return DesignerOptions(&GameGlobalSettings::cameraOptions).cameraTargetOptions;
}

}  // namespace

ENGINE_TYPE(CameraTarget, Component) {}

void CameraTarget::SetFollowTarget(Ref<Transform> target, bool reset) {
  followTarget_ = target;
  if (!target || !reset) return;
  // Remembering the position here keeps the next Tick from adding the jump as hero movement.
  lastFollowTargetPos_ = target->GetPosition();
  GetTransform().SetPose(lastFollowTargetPos_, target->GetRotation());
}

void CameraTarget::Tick() {
  if (!followTarget_) return;
  const Vector3 hero = followTarget_->GetPosition();
  const Vector3 carried = GetTransform().GetPosition() + (hero - std::exchange(lastFollowTargetPos_, hero));

  const float speed = lockingTarget_ ? Options().fadeInSpeed : Options().fadeOutSpeed;
  GetTransform().SetPosition(MoveTowards(carried, DesiredPoint(hero), std::max(speed * Time::Delta(), 0.0f)));
}

Vector3 CameraTarget::DesiredPoint(Vector3 hero) const {
  if (!lockingTarget_) return hero;
  const Vector3 toEnemy = lockingTarget_->GetPosition() - hero;
  // With a maximum of 3, an enemy 10 away gives a lean of 3, and one 4 away gives 2.
  const float lean = std::min(Options().maxDistanceToFollowTarget, toEnemy.Magnitude() * 0.5f);
  // This also keeps a zero vector from being normalized when both stand on the same spot.
  if (lean <= 0.0f) return hero;

  const Vector3 point = hero + toEnemy.Normalized() * lean;
  return Options().ignoreHeight ? point.WithY(hero.y) : point;
}

}  // namespace quillmoor
