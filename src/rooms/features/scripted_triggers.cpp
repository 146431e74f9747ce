/*
 * Lets places in a stage react to players in two ways. `EventTrigger` broadcasts its ID when a
 * player's collider enters or leaves. `ProximityTrigger` instead measures the distance to the
 * local hero each tick and opens or closes a prompt when the radius is crossed; the derived
 * classes choose the prompt in `ShowPrompt` and pass on the delegate for its use.
 */
#include "rooms/features/scripted_triggers.hpp"

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

// Other players' heroes count too, not just the local one; only NPCs are left out.
bool IsHero(const Collider& collider) {
  const Ref<Player> player = collider.GetComponent<Player>();
  return player && !player->playerData.isNPC;
}

}  // namespace

ENGINE_TYPE(EventTrigger, Component) { type.Field("triggerID", &EventTrigger::triggerID); }

void EventTrigger::TriggerEntered(Collider& other) {
  if (IsHero(other)) Messenger::Broadcast(MessengerEvents::ON_TRIGGER_ENTER, triggerID);
}

void EventTrigger::TriggerExited(Collider& other) {
  if (IsHero(other)) Messenger::Broadcast(MessengerEvents::ON_TRIGGER_EXIT, triggerID);
}

ENGINE_TYPE(ProximityTrigger, Component) { type.Field("checkRadius", &ProximityTrigger::checkRadius); }

void ProximityTrigger::Tick() {
  if (isTriggered_) return;
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  if (!hero) return;

  const bool inside = (hero->GetTransform().GetPosition() - GetTransform().GetPosition()).Magnitude() <= checkRadius;
  // `exchange` stores the new value and returns the old one, so the prompt changes on a crossing
  // and not every tick. With a radius of 3, going from 4 to 3 shows it, and moving on to 2 does
  // nothing.
  if (std::exchange(isInRange_, inside) == inside) return;
  if (inside) {
    ShowPrompt({this, &ProximityTrigger::OnTriggered});
  } else {
    CommonExtern::SafeCall(LuaFunctionHelper::CloseInteraction);
  }
}

ENGINE_TYPE(EventActionTrigger, ProximityTrigger) { type.Field("eventID", &EventActionTrigger::eventID); }

void EventActionTrigger::OnTriggered() {
  // Drops a repeated use of the prompt, so the event is not sent again.
  if (isTriggered()) return;
  ProximityTrigger::OnTriggered();
  // Here the field names the event itself, whereas `EventTrigger` sends its ID as the argument of
  // a fixed event.
  Messenger::Broadcast(eventID);
}

void EventActionTrigger::ShowPrompt(Delegate<void()> onUsed) const {
  CommonExtern::SafeCall(LuaFunctionHelper::ShowInteractionCustom, std::move(onUsed));
}

ENGINE_TYPE(TipActionTrigger, ProximityTrigger) {
  type.Field("tipID", &TipActionTrigger::tipID).Field("blocked", &TipActionTrigger::blocked);
}

void TipActionTrigger::ShowPrompt(Delegate<void()> onUsed) const {
  CommonExtern::SafeCall(LuaFunctionHelper::ShowInteractionTip, tipID, blocked, std::move(onUsed));
}

ENGINE_TYPE(DialogueActionTrigger, ProximityTrigger) { type.Field("dialogueID", &DialogueActionTrigger::dialogueID); }

void DialogueActionTrigger::ShowPrompt(Delegate<void()> onUsed) const {
  CommonExtern::SafeCall(LuaFunctionHelper::ShowInteractionDialogue, dialogueID, std::move(onUsed));
}

}  // namespace quillmoor
