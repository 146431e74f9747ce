/*
 * Moves a gate between its states by room messages, and plays an effect when the local hero runs
 * into it. `Open` and `Close` leave the state machine alone: they send the gate's name and the
 * wanted state to the room, and `OnCustomRoomMessage` changes the state when such a message
 * arrives. The trigger methods are a separate path that sends no message.
 */
#include "rooms/features/gate.hpp"

#include "characters/player/player.hpp"
#include "engine/core/format.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/text_util.hpp"
#include "render/designer_options.hpp"
#include "render/effects/fx_manager.hpp"
#include "replication/custom_room_message.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kGateCommand = "GateCommand";

// These must match the names of the machine's states, since both the tests and the changes go by
// name.
constexpr std::string_view kClosed = "Closed";
constexpr std::string_view kOpening = "Opening";
constexpr std::string_view kOpened = "Opened";
constexpr std::string_view kClosing = "Closing";

/// On the front of the capsule, half way up.
Vector3 PushPoint(const CapsuleController& capsule) {
  // For a hero with radius 0.5 and height 2 the point lies 0.5 ahead of the position and 1 above
  // it, which takes the position to be at the feet.
  const Transform& body = capsule.GetTransform();
  return body.GetPosition() + body.Forward() * capsule.GetRadius() + Vector3::up * (capsule.GetHeight() / 2.0f);
}

}  // namespace

ENGINE_TYPE(Gate, Component) {}

void Gate::Enabled() {
  fsm_ = GetComponent<AIBehaviors>();
  Messenger::AddListener(MessengerEvents::ON_RECEIVE_CUSTOM_ROOM_MESSAGE, this, &Gate::OnCustomRoomMessage);
}

void Gate::Disabled() {
  Messenger::RemoveListener(MessengerEvents::ON_RECEIVE_CUSTOM_ROOM_MESSAGE, this, &Gate::OnCustomRoomMessage);
}

void Gate::Open() {
  // A closing gate can be turned back half way. Without a machine both state tests are false, so
  // nothing is sent.
  if (IsInCloseStates()) SendCommand(kOpening);
}

void Gate::Close() {
  if (IsInOpenStates()) SendCommand(kClosing);
}

bool Gate::IsInOpenStates() const { return IsInState(kOpened) || IsInState(kOpening); }

bool Gate::IsInCloseStates() const { return IsInState(kClosed) || IsInState(kClosing); }

bool Gate::IsInState(std::string_view stateName) const {
  return fsm_ && fsm_->currentState() && fsm_->currentState()->name == stateName;
}

void Gate::SendCommand(std::string_view stateName) const {
  // A gate named "North" sends "North|Opening". A name with a "|" in it would give the receiver
  // more than two parts, and it would drop the command.
  RoomStatic::SendCustomRoomMessage(kGateCommand, Format("{0}|{1}", GetName(), stateName));
}

void Gate::OnCustomRoomMessage(const CustomRoomMessage& message) {
  if (message.type != kGateCommand || !fsm_) return;
  const auto parts = Split(message.message, '|');
  if (parts.size() == 2 && parts[0] == GetName()) fsm_->ChangeActiveStateByName(parts[1]);
}

void Gate::TriggerEntered(Collider& other) {
  const Ref<Player> hero = other.GetComponent<Player>();
  if (!hero || !hero->isSelf() || hero->GetCurrentStateName() != "Run" || !hero->characterController) return;

  const auto& options = DesignerOptions(&GameGlobalSettings::playerOptions);
  // Set with the request and not in the callback, so `TriggerStayed` does not ask again while the
  // effect is on its way.
  nextTriggerTime_ = options.hitGateEffectPlayInterval;
  FXRequest request;
  request->name = options.hitGateEffectName;
  FXManager::Instance().Play(std::move(request), Guarded(this, [this, hero](Ref<SceneObject> effect) {
                               if (!effect || !hero) return;
                               effect->GetTransform().SetPose(PushPoint(*hero->characterController),
                                                              GetTransform().GetRotation());
                               lastHitPos_ = hero->GetTransform().GetPosition();
                             }));
}

void Gate::TriggerStayed(Collider& other) {
  // Standing exactly where the last effect played pauses the countdown.
  if (other.GetTransform().GetPosition() == lastHitPos_) return;
  nextTriggerTime_ -= Time::Delta();
  // `TriggerEntered` repeats its tests and resets the time only if they pass, so a hero who starts
  // to run after the countdown gets the effect at once.
  if (nextTriggerTime_ <= 0.0f) TriggerEntered(other);
}

}  // namespace quillmoor
