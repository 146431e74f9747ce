/*
 * Casts a ray from the camera to a point above the target and fades the objects it hits. Each
 * collider hit gets an entry with an operator that puts a see-through shader on the object's
 * materials and sets their opacity. An entry lives until the ray has left the object and the fade
 * back is complete; then the operator is released. What the ray finds in one pass drives the fade
 * of the next.
 */
#include "render/camera/camera_occlusion_handler.hpp"

#include <algorithm>

#include "characters/entity/character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/util/component_util.hpp"
#include "render/designer_options.hpp"

namespace quillmoor {

ENGINE_TYPE(CameraOcclusionHandler, Component) {
  using Self = CameraOcclusionHandler;
  type.Field("shader", &Self::shader)
      .Field("shaderCharacter", &Self::shaderCharacter)
      .Field("destAlpha", &Self::destAlpha)
      .Field("destAlphaCharacter", &Self::destAlphaCharacter)
      .Field("smoothTime", &Self::smoothTime)
      .Field("heightOffset", &Self::heightOffset)
      .Field("handleLayer", &Self::handleLayer)
      .Field("target", &Self::target);
}

void CameraOcclusionHandler::OcclusionOperator::SetupMaterial(Material& material) const { material.shader = shader_; }

void CameraOcclusionHandler::OcclusionOperator::Update(float alpha) const {
  for (const AssetRef<Material>& material : materials()) {
    if (material) material->SetMainColor(material->GetMainColor().WithAlpha(alpha));
  }
}

void CameraOcclusionHandler::HandleingObject::UpdateFade() {
  if (!occOp) return;
  if (fadeTime > 0.0f) {
    // The time runs up while the object is in the way and down when it is not, so a fade that
    // turns round goes on from its present opacity. With a `fadeTime` of 0.3 and a `destAlpha` of
    // 0.5, a time of 0.15 gives 0.75.
    curTime = Math::MoveTowards(curTime, handling ? fadeTime : 0.0f, Time::Delta());
    curAlpha = Math::Lerp(1.0f, destAlpha, curTime / fadeTime);
  } else {
    curAlpha = handling ? destAlpha : 1.0f;
  }
  occOp->Update(curAlpha);
}

void CameraOcclusionHandler::HandleingObject::ForceRelease() const {
  if (occOp) occOp->Release();
}

bool CameraOcclusionHandler::HandleingObject::TryRelease() const {
  // Waiting for full opacity keeps the change back to the old materials from showing as a jump.
  // Without an operator there is no fade to wait for.
  if (handling || (occOp && curAlpha < 1.0f)) return false;
  ForceRelease();
  return true;
}

void CameraOcclusionHandler::Created() {
  if (!shader) shader = Shader::Find("Custom/OcclusionTransparent");
  if (!shaderCharacter) shaderCharacter = Shader::Find("Custom/OcclusionTransparentCharacter");
}

void CameraOcclusionHandler::Tick() {
  if (!target) return;
  times_ = (times_ + 1) % UpdateInterval;
  if (times_ != 0) return;

  // The fade must read the flag before it is cleared, and Detect must raise it again before the
  // release below, or objects still in the way would be let go.
  for (HandleingObject& object : handlingObjects_) {
    object.UpdateFade();
    object.handling = false;
  }
  Detect();
  std::erase_if(handlingObjects_, [](const HandleingObject& object) { return object.TryRelease(); });
}

void CameraOcclusionHandler::Detect() {
  const Vector3 eye = GetTransform().GetPosition();
  const Vector3 sight = target->GetPosition() + Vector3::up * heightOffset - eye;
  // A ray of no length has no direction.
  if (sight == Vector3::zero) return;
  for (const RayHit& hit : Physics::RaycastAll(Ray(eye, sight.Normalized()), sight.Magnitude(), handleLayer)) {
    // The ray stops at the aim point, so things behind it are not hit.
    FindOrAdd(*hit.collider).handling = true;
  }
}

// The reference holds only until the list next grows or shrinks, so use it at once.
CameraOcclusionHandler::HandleingObject& CameraOcclusionHandler::FindOrAdd(Collider& collider) {
  const auto known = std::ranges::find(handlingObjects_, Ref(&collider), &HandleingObject::obj);
  if (known != handlingObjects_.end()) return *known;

  const bool isCharacter = static_cast<bool>(collider.GetComponent<Character>());
  const int priority = DesignerOptions(&GameGlobalSettings::rendererOperatorPriority).occlusionOperator;
  const Ref<RendererHolder> holder = CommonExtern::AddComponentSafe<RendererHolder>(collider.GetObject());
  // The entry is added even if no operator was given, which keeps later passes from asking again
  // while the object is in the way.
  return handlingObjects_.emplace_back(HandleingObject{
      .obj = collider,
      .destAlpha = isCharacter ? destAlphaCharacter : destAlpha,
      .fadeTime = smoothTime,
      .occOp = holder->BuildOperator<OcclusionOperator>(priority, isCharacter ? shaderCharacter : shader),
  });
}

void CameraOcclusionHandler::ForceReleaseObject(Ref<Collider> collider) {
  const auto object = std::ranges::find(handlingObjects_, collider, &HandleingObject::obj);
  if (object == handlingObjects_.end()) return;
  object->ForceRelease();
  handlingObjects_.erase(object);
}

void CameraOcclusionHandler::Destroyed() {
  // The objects may outlive the camera, so they get their materials back here.
  for (const HandleingObject& object : handlingObjects_) object.ForceRelease();
  handlingObjects_.clear();
}

}  // namespace quillmoor
