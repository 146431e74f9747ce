/*
 * Sizes a blob for its character, then keeps it on the ground below. Setup() must supply the owner
 * first, since ticks return early without one. Each tick asks the owner's move agent for a ground
 * point, and if there is none the blob keeps its last place and size.
 */
#include "render/shadows/shadow.hpp"

#include <algorithm>

#include "characters/entity/character.hpp"
#include "characters/entity/character_move_agent.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {
namespace {

constexpr float kRayLength = 1000.0f;

/// Lets the blob of a large body grow more slowly than the body does.
float SizeFactor(float bodyRadius) {
  if (bodyRadius <= 0.0f) return 1.0f;
  const float cube = bodyRadius * bodyRadius * bodyRadius;
  return (bodyRadius - cube / (cube + 1.0f)) * 5.0f;
}

}  // namespace

ENGINE_TYPE(Shadow, Component) {
  type.Field("minScaleOnFloat", &Shadow::minScaleOnFloat).Field("scaleBaseOnFloat", &Shadow::scaleBaseOnFloat);
}

void Shadow::Setup(Character& owner, Vector3 offset, float baseScale) {
  owner_ = owner;
  offset_ = offset;
  const float size = SizeFactor(owner.bodyRadius) * baseScale;
  initScale_ = {size, 1.0f, size};
  ScaleShadow(1.0f);
  ResetPosition(owner.GetTransform().GetPosition());
}

void Shadow::ScaleShadow(float scale) { GetTransform().SetLocalScale((initScale_ * scale).WithY(1.0f)); }

void Shadow::ResetPosition(Vector3 pos) { GetTransform().SetPosition(pos + GetTransform().TransformVector(offset_)); }

void Shadow::Tick() {
  if (!owner_ || !owner_->moveAgent) return;
  const Vector3 feet = owner_->GetTransform().GetPosition();
  // Starting one unit up keeps the query point above ground that is level with the feet.
  const std::optional<Vector3> ground = owner_->moveAgent->CalcValidPosition(feet + Vector3::up, kRayLength);
  if (!ground) return;
  // With the default 8, feet 4 above the ground give 0.5; at 7.6 the result 0.05 is raised to the
  // minimum 0.1.
  ScaleShadow(std::max(minScaleOnFloat, 1.0f - (feet.y - ground->y) / scaleBaseOnFloat));
  ResetPosition(*ground);
}

}  // namespace quillmoor
