/*
 * Eases a direction towards the light and writes it to the renderer's material in each tick.
 * `FirstTick` finds the material and the light and sets the starting state; if either is missing,
 * `ownMat_` stays unset and `Tick` does nothing.
 */
#include "render/scene/light_time_add.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/util/math_helper.hpp"

namespace quillmoor {
namespace {

float Waver() {
  const float amount = Random::Range(0.2f, 0.4f);
  // Size and sign are drawn separately, so the offset stays at least 0.2 away from zero: 0.3
  // becomes 0.3 or -0.3.
  return amount * MathHelper::RandomSign();
}

}  // namespace

ENGINE_TYPE(LightTimeAdd, Component) { type.Field("smoothTime", &LightTimeAdd::smoothTime); }

LightTimeAdd::Placement LightTimeAdd::Placement::Of(const Transform& transform) {
  return {transform.GetPosition(), transform.GetLocalScale(), transform.GetEulerAngles()};
}

bool LightTimeAdd::Placement::IsExactly(const Placement& other) const {
  return position.IsExactly(other.position) && scale.IsExactly(other.scale) && eulerAngles.IsExactly(other.eulerAngles);
}

void LightTimeAdd::SetGameObjTransform(const Transform& target, Transform& source) {
  source.SetPose(target.GetPosition(), target.GetRotation());
}

void LightTimeAdd::FirstTick() {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  const Ref<Material> material = renderer ? renderer->GetMaterial() : nullptr;
  lit_ = SceneObject::Find("Directional Light");
  if (!material || !lit_) return Log::Info("Not Find Matrail Or Directional Light");

  ownMat_ = material;
  // A directional light shines along its forward axis, so the negated axis points towards it.
  // Starting from this value spares the material an ease-in from a zero vector.
  lightDir_ = -lit_->GetTransform().Forward();
  lastPlacement_ = Placement::Of(GetTransform());
}

void LightTimeAdd::Tick() {
  static const ShaderName kLightDir = "_LightDir";
  if (!ownMat_) return;
  // If the light goes away after the start, the material keeps the last direction it was given.
  if (!lit_) return Log::Info("Not Find Directional Light");

  Vector3 wanted = -lit_->GetTransform().Forward();
  const Placement placement = Placement::Of(GetTransform());
  // The exchange stores the new placement and hands back the old one to compare with. A change in
  // position, scale or rotation adds a separate offset to each axis of the target; an unmoved
  // object aims straight at the light.
  if (!std::exchange(lastPlacement_, placement).IsExactly(placement)) wanted += {Waver(), Waver(), Waver()};

  // `velocity_` carries the smoothing state from one tick to the next, so it must not be reset in
  // between.
  lightDir_ = SmoothDamp(lightDir_, wanted, velocity_, smoothTime, Time::Delta());
  ownMat_->SetVector(kLightDir, Vector4::FromXYZ(lightDir_, 1.0f));
}

}  // namespace quillmoor
