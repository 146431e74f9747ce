/*
 * Repositions objects tick by tick. Follower::Update does so for a target Transform, and
 * ResetTarget runs it at once; PlayerFollower picks the target anew before that step.
 * UIFollowUIObject works apart from them, with a plane and a UI object.
 */
#include "ui/follow/follower.hpp"

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {

ENGINE_TYPE(Follower, Component) {
  type.Field("target", &Follower::target)
      .Field("offset", &Follower::offset)
      .Field("disableWithTarget", &Follower::disableWithTarget);
}

ENGINE_TYPE(PlayerFollower, Follower) {}

ENGINE_TYPE(UIFollowUIObject, Component) { type.Field("uiObject", &UIFollowUIObject::uiObject); }

void Follower::ResetTarget(Ref<Transform> newTarget) {
  target = newTarget;
  Update();
}

void Follower::ResetTarget(Ref<Transform> newTarget, Vector3 newOffset) {
  // Set first, because the other overload already places the object with it.
  offset = newOffset;
  ResetTarget(newTarget);
}

void Follower::Update() {
  if (!target) return;
  if (disableWithTarget && !target->GetObject().IsActiveInHierarchy()) return GetObject().SetActive(false);
  Transform& transform = GetTransform();
  transform.SetPosition(UIUtils::CalcPosAtSameCameraSpace(*target, transform));
  // The line above sets the position afresh, so the offset does not add up over the ticks.
  transform.Translate(offset, Space::Self);
}

void PlayerFollower::Update() {
  const Ref<Player> player = RoomStatic::GetSelfPlayer();
  // Without a player the target becomes null and the object stays where it is.
  target = player ? &player->GetTransform() : nullptr;
  Follower::Update();
}

void UIFollowUIObject::Tick() {
  if (!uiObject) return;
  // When no position can be found, the last one is kept.
  if (const auto position = UIUtils::TryGetFXPos(GetObject(), fxPlane, *uiObject))
    GetTransform().SetPosition(*position);
}

}  // namespace quillmoor
