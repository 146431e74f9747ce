/*
 * Shows one child of a root at a time, chosen by name, and puts an avatar at that point; a second
 * component starts the login animation and passes its events to a script. Both publish themselves
 * through a static `current` on creation. Showing a point also renews the animator and camera
 * references that the later calls use.
 */
#include "app/lobby/lobby.hpp"

#include "characters/entity/character.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/host/input/gyroscope.hpp"
#include "foundation/util/safe_call.hpp"
#include "statemachine/animation/animation_listeners.hpp"

namespace quillmoor {

ENGINE_TYPE(Lobby, Component) {
  type.Field("pointRoot", &Lobby::pointRoot).Field("avatarScaleMode", &Lobby::avatarScaleMode);
}

void Lobby::Created() {
  current = this;
  EnablePoint(DefaultPoint);
}

void Lobby::Destroyed() {
  // Another lobby may have registered since; its reference must stay.
  if (current == this) current = nullptr;
}

Ref<Transform> Lobby::EnablePoint(std::string_view pointName) {
  Ref<Transform> point;
  if (pointRoot) {
    CommonExtern::ForEachChild(*pointRoot, [&](Transform& child) {
      // Every child is switched, not just the wanted one. If two share the name both are shown,
      // and the one visited last is used.
      const bool isWanted = child.GetName() == pointName;
      child.GetObject().SetActive(isWanted);
      if (isWanted) point = &child;
    });
  }
  if (!point) {
    Log::Error("Cannot find lobby point with name: {0}", pointName);
    // The fallback goes one level deep at most: when the default point is itself missing, the
    // result is null.
    return pointName == DefaultPoint ? nullptr : EnablePoint(DefaultPoint);
  }

  // Looked up again after the switch, since the references held until now date from the earlier
  // point.
  animator_ = GetComponentInChildren<Animator>();
  EnableAnimator(false);
  lobbyCam_ = GetComponentInChildren<Camera>();

  const Ref<Transform> avatarPos = point->Find("AvatarPos");
  if (!avatarPos) Log::Error("No 'AvatarPos' is found under point: {0}", pointName);
  return avatarPos;
}

void Lobby::EnableGyro(bool enabled) { Gyroscope::enabled = enabled; }

void Lobby::EnableAnimator(bool enabled) {
  if (animator_) animator_->SetEnabled(enabled);
}

void Lobby::ShowAvatar(Ref<SceneObject> avatar, std::string_view pointName) {
  if (!avatar) return Log::Error("No avatar to show");
  Ref<Transform> parent = EnablePoint(pointName);
  // With no "AvatarPos" to hold it, the avatar hangs on the lobby's own transform and takes its
  // layer from there.
  if (!parent) parent = &GetTransform();

  CommonExtern::AttachToParent(avatar->GetTransform(), parent, avatarScaleMode);
  CommonExtern::SetLayerIncludeChildren(*avatar, parent->GetObject().GetLayer());
  if (const auto character = avatar->GetComponent<Character>()) character->HandleSpringMangers();
}

Ref<Transform> Lobby::GetCameraRoot() const { return lobbyCam_ ? &lobbyCam_->GetTransform() : nullptr; }

ENGINE_TYPE(Login, Component) { type.Field("animator", &Login::animator); }

void Login::Created() {
  current = this;
  if (animator) animator->SetEnabled(false);
}

void Login::PlayAnimation(const ScriptFunction& onCompleted) const {
  const auto listener = animator ? animator->GetComponent<AnimationEventListener>() : nullptr;
  if (!listener) return CommonExtern::SafeCall(onCompleted);

  // Clearing first leaves a single callback: a second call replaces the function of the first, and
  // would otherwise run both at each event.
  listener->onEvent.Clear();
  listener->onEvent += [onCompleted](const std::string&) { CommonExtern::SafeCall(onCompleted); };
  animator->SetEnabled(true);
}

}  // namespace quillmoor
