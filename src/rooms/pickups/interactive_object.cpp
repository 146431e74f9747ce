/*
 * Offers an object to the local hero while he stands within its radius and angle, and carries a
 * use from start to end. Tick decides when the offer begins and ends; Activate and Deactivate
 * change the flag, the hero's registration and the tip together. Interact stores the caller's
 * delegate and hands over to OnInteracted, and Complete runs that delegate.
 */
#include "rooms/pickups/interactive_object.hpp"

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/physics/physics.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/collider_util.hpp"
#include "foundation/util/math_helper.hpp"
#include "foundation/util/safe_call.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

ENGINE_TYPE(InteractiveObject, Component) {
  type.Field("activeRadius", &InteractiveObject::activeRadius)
      .Field("activeAngle", &InteractiveObject::activeAngle)
      .Field("tipHeightOffset", &InteractiveObject::tipHeightOffset);
}

void InteractiveObject::Created() {
  // Text set before this point is lost, so a tip has to be assigned after creation.
  interactionTip.clear();
  const Ref<Transform> pivot = UtilEx::GetFloatingPivot(GetTransform(), GameConsts::HUD_TEXT_PIVOT, tipHeightOffset);
  Messenger::Broadcast(MessengerEvents::ON_ADD_TIP_TEXT, Ref(&GetObject()), pivot);
  // Worked out once: changing activeRadius or activeAngle later has no effect on IsInRange.
  sqrActiveRadius_ = activeRadius * activeRadius;
  cosActiveAngle_ = MathHelper::CosDegree(activeAngle);
}

void InteractiveObject::Tick() {
  if (!available()) return;
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  if (!hero) return;

  const bool inRange = IsInRange(*hero);
  // When the local hero changes, the old one loses the offer here and the next line can make it to
  // the new one in the same tick.
  if (activated_ && (!inRange || hero != offeredTo_)) Deactivate();
  if (!activated_ && inRange) Activate();
}

bool InteractiveObject::IsInRange(const Player& hero) const {
  const Vector3 toHero = hero.GetTransform().GetPosition() - GetTransform().GetPosition();
  if (toHero.SqrMagnitude() > sqrActiveRadius_) return false;
  // An angle of 180 has the cosine -1 and skips the direction test; 90 has 0 and admits the front
  // half.
  return cosActiveAngle_ <= -1.0f || Dot(GetTransform().Forward(), toHero.Normalized()) >= cosActiveAngle_;
}

void InteractiveObject::Activate() {
  offeredTo_ = RoomStatic::GetSelfPlayer();
  if (offeredTo_) offeredTo_->RegisterInteractiveObject(this);
  activated_ = true;
  ShowTip(interactionTip);
}

void InteractiveObject::Deactivate() {
  if (const Ref<Player> hero = std::exchange(offeredTo_, nullptr)) hero->UnregisterInteractiveObject(this);
  activated_ = false;
  ShowTip("");
}

void InteractiveObject::ShowTip(const std::string& text) const {
  Messenger::Broadcast(MessengerEvents::ON_SHOW_TIP_TEXT, Ref(&GetObject()), text);
}

void InteractiveObject::Interact(Delegate<void()> onCompleted) {
  if (!available()) return;
  // Stored before OnInteracted, whose default calls Complete at once.
  onCompleted_ = onCompleted;
  interacted_ = true;
  OnInteracted(onCompleted);
  // After a single use Tick returns early, so the offer must be withdrawn here.
  if (interactOnce()) Deactivate();
}

void InteractiveObject::Complete() {
  OnCompleted();
  // The member is emptied before the call, so a second Complete runs nothing and the delegate may
  // begin a new interaction.
  CommonExtern::SafeCall(std::exchange(onCompleted_, nullptr));
}

void InteractiveObject::PlaceOnGround() {
  Transform& transform = GetTransform();
  if (const auto hit = Physics::Raycast({transform.GetPosition(), Vector3::down})) transform.SetPosition(hit->point);
}

}  // namespace quillmoor
