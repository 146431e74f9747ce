/*
 * Two independent components set up a character stage. The first finds its camera and model on
 * creation, copies a named pose when asked, and lets Tick ease both towards it, with the speeds
 * kept between ticks. The second picks one position by comparing aspect ratios and places its
 * object there once, on creation.
 */
#include "ui/widgets/ui_avatar.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {

ENGINE_RECORD(UIAvatarBehavior::CameraAction) {
  using Self = UIAvatarBehavior::CameraAction;
  type.Field("smoothTime", &Self::smoothTime).Field("position", &Self::position);
}

ENGINE_RECORD(UIAvatarBehavior::CharacterAction) {
  using Self = UIAvatarBehavior::CharacterAction;
  type.Field("smoothTime", &Self::smoothTime).Field("rotationY", &Self::rotationY);
}

ENGINE_RECORD(UIAvatarBehavior::Action) {
  using Self = UIAvatarBehavior::Action;
  type.Field("name", &Self::name).Field("camera", &Self::camera).Field("avatar", &Self::avatar);
}

ENGINE_TYPE(UIAvatarBehavior, Component) {
  type.Field("cameraRoot", &UIAvatarBehavior::cameraRoot)
      .Field("avatarRoot", &UIAvatarBehavior::avatarRoot)
      .Field("actions", &UIAvatarBehavior::actions);
}

ENGINE_RECORD(UIAvatarTransform::Config) {
  using Self = UIAvatarTransform::Config;
  type.Field("resolution", &Self::resolution).Field("position", &Self::position);
}

ENGINE_TYPE(UIAvatarTransform, Component) { type.Field("configs", &UIAvatarTransform::configs); }

void UIAvatarBehavior::Created() {
  Transform& transform = GetTransform();
  if (!cameraRoot) cameraRoot = transform.Find("CameraRoot");
  // Without a camera root there is no camera, and the poses then only turn the character.
  if (cameraRoot) camCom_ = cameraRoot->GetComponentInChildren<Camera>();
  if (!avatarRoot) avatarRoot = transform.Find("AvatarRoot/Avatar/Model/Transform");
  if (!avatarRoot) avatarRoot = transform.Find("AvatarRoot");
  if (!avatarRoot) avatarRoot = transform;
}

const UIAvatarBehavior::Action* UIAvatarBehavior::GetAction(std::string_view name) const {
  // Of several actions with the same name the first wins. The pointer leads into `actions`, so it
  // lasts only until that list changes.
  const auto found = std::ranges::find(actions, name, &Action::name);
  return found != actions.end() ? &*found : nullptr;
}

void UIAvatarBehavior::ExecuteAction(std::string_view name, bool immediately) {
  const Action* action = GetAction(name);
  if (!action) {
    curAct_.reset();
    return Log::Error("No action match with name: {0}", name);
  }

  // A copy, so later edits of `actions` do not touch the running pose. It stays set after arrival
  // and after an immediate jump, so Tick pulls the camera and the character back if something else
  // moves them.
  curAct_ = *action;
  // Speeds left from the previous pose would otherwise carry into this one.
  posVel_ = Vector3::zero;
  rotVel_ = 0.0f;
  if (!immediately) return;
  if (camCom_) camCom_->GetTransform().SetLocalPosition(action->camera.position);
  if (avatarRoot) SetYaw(action->avatar.rotationY);
}

void UIAvatarBehavior::Tick() {
  if (!curAct_) return;
  const auto& [name, camera, avatar] = *curAct_;

  if (camCom_) {
    Transform& transform = camCom_->GetTransform();
    if (const Vector3 position = transform.GetLocalPosition(); position != camera.position) {
      transform.SetLocalPosition(SmoothDamp(position, camera.position, posVel_, camera.smoothTime, Time::Delta()));
    }
  }
  if (avatarRoot) {
    if (const float yaw = avatarRoot->GetLocalEulerAngles().y; yaw != avatar.rotationY) {
      // Yaw wraps around: 350 and 10 degrees are 20 apart, but damping the bare numbers would
      // cover 340.
      SetYaw(Math::SmoothDampAngle(yaw, avatar.rotationY, rotVel_, avatar.smoothTime, Time::Delta()));
    }
  }
}

void UIAvatarBehavior::SetYaw(float yaw) const {
  // Pitch and roll are read back and kept. Callers check `avatarRoot` first.
  Vector3 angles = avatarRoot->GetLocalEulerAngles();
  angles.y = yaw;
  avatarRoot->SetLocalEulerAngles(angles);
}

void UIAvatarTransform::ApplyConfig() {
  if (configs.empty()) return;

  const float aspect = Screen::Size().x / Screen::Size().y;
  float nearest = std::numeric_limits<float>::max();
  Vector3 position;
  for (const Config& config : configs) {
    // Skips entries that have no usable aspect, which also keeps zero out of the division.
    if (config.resolution.x <= 0.0f || config.resolution.y <= 0.0f) continue;
    // A screen of 2400 x 1080 has an aspect of 2.22. An entry of 1920 x 1080 (1.78) is 0.44 away
    // and one of 2340 x 1080 (2.17) only about 0.06, so the latter wins. On a tie the earlier
    // entry stays.
    const float distance = std::abs(aspect - config.resolution.x / config.resolution.y);
    if (distance >= nearest) continue;
    nearest = distance;
    position = config.position;
  }

  Transform& transform = GetTransform();
  // Dividing by the parent's scale cancels it: under a parent of 2 the local scale becomes 0.5,
  // and the product is 1.
  const Vector3 above = transform.GetParent() ? transform.GetParent()->GetWorldScale() : Vector3::one;
  transform.SetPosition(position);
  transform.SetLocalScale({1.0f / above.x, 1.0f / above.y, 1.0f / above.z});
}

}  // namespace quillmoor
