/*
 * Runs one server-decided piece of a stage as a small state machine driven by `Tick`. An activated
 * handler sends a request, waits for `OnReceiveRoomCommandData`, lets the assigned implementer
 * work, and then finishes or asks again. Repeating needs both the server's `repeatable` flag and a
 * `repeatMode` that allows it.
 */
#include "rooms/spawning/room_command_handler.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/safe_call.hpp"
#include "rooms/room/room.hpp"
#include "rooms/spawning/room_command_implementer_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(RoomCommandHandler, AIMoveTargetBase) {
  type.Field("commandID", &RoomCommandHandler::commandID)
      .Field("repeatMode", &RoomCommandHandler::repeatMode)
      .Field("cooldownMode", &RoomCommandHandler::cooldownMode)
      .Field("repeatCooldownTime", &RoomCommandHandler::repeatCooldownTime)
      .Field("canBeMapIndicated", &RoomCommandHandler::canBeMapIndicated)
      .Field("canBeAutoFightNavigated", &RoomCommandHandler::canBeAutoFightNavigated);
}

bool RoomCommandHandler::IsAvaiable() {
  return AIMoveTargetBase::IsAvaiable() && !isFinished_ && canBeAutoFightNavigated;
}

void RoomCommandHandler::Activate() {
  if (!isActivated_ && !isFinished_) ActivateInternal();
}

void RoomCommandHandler::Reactivate() {
  if (!isActivated_ || isFinished_) ActivateInternal();
}

void RoomCommandHandler::ActivateInternal() {
  Reset();
  isActivated_ = true;
}

// Clears just the progress flags. The old implementer and cooldown are cleared by the next
// request, which `Tick` sends once the handler is active.
void RoomCommandHandler::Reset() { isActivated_ = isHandled_ = isFinished_ = false; }

void RoomCommandHandler::Tick() {
  if (!isActivated_ || isFinished_) return;
  if (!isHandled_) return RequestRoomCommand();
  if (isRequesting_) return;
  if (commandType_ == RoomCommandType::None) return Finish();

  if (IsImplementerDone()) {
    if (!repeatable_ || repeatMode == RepeatMode::NoRepeat) return Finish();
    // Called on every tick while the implementer is done; `ResetCooldown` ignores the call if a
    // cooldown has already been started.
    ResetCooldown(true);
  } else if (!repeatable_) {
    return;
  }

  if (isInCooldown_ && remainCooldownTime_ > 0.0f) remainCooldownTime_ -= Time::Delta();
  if (CanRepeat()) RequestRoomCommand();
}

bool RoomCommandHandler::IsImplementerDone() const { return !implementer_ || implementer_->IsFinished(); }

// Having no cooldown counts as cooled. With `RepeatOnFinishAndCooldown` and 10 seconds counted
// from the answer, a wave done after 4 seconds is followed by a request at 10, and one done after
// 12 by a request at 12.
bool RoomCommandHandler::CanRepeat() const {
  const bool cooled = !isInCooldown_ || remainCooldownTime_ <= 0.0f;
  switch (repeatMode) {
    case RepeatMode::RepeatOnFinish: return IsImplementerDone();
    case RepeatMode::RepeatOnCooldown: return cooled;
    case RepeatMode::RepeatOnFinishAndCooldown: return IsImplementerDone() && cooled;
    case RepeatMode::RepeatOnFinishOrCooldown: return IsImplementerDone() || cooled;
    default: return false;
  }
}

void RoomCommandHandler::ResetCooldown(bool finished) {
  // Starts the cooldown only at the moment that `cooldownMode` names. `isInCooldown_` stays set
  // after the time has run out, until the next request, so it is not started twice for one answer.
  if (isInCooldown_ || finished != (cooldownMode == CooldownMode::CooldownOnFinish)) return;
  isInCooldown_ = true;
  remainCooldownTime_ = repeatCooldownTime;
}

void RoomCommandHandler::RequestRoomCommand() {
  // The last implementer goes on by itself until the manager collects it.
  implementer_ = nullptr;
  isInCooldown_ = false;
  isHandled_ = true;
  isRequesting_ = true;
  repeatable_ = false;
  // Comes last, so that an answer arriving during the call is not overwritten by the flags above.
  if (Room::current) Room::current->RequestRoomCommand(*this);
}

void RoomCommandHandler::OnReceiveRoomCommandData(const ScriptTable& table) {
  RoomCommandData data;
  data.From(table);

  isRequesting_ = false;
  // An answer also activates a handler that was not activated here.
  isActivated_ = true;
  isHandled_ = true;
  commandType_ = data.commandType;
  repeatable_ = data.repeatable;
  ResetCooldown(false);

  implementer_ = RoomCommandImplementerManager::Instance->AssignImplementer(data, *this);
  onImplementerCreated(implementer_);
}

void RoomCommandHandler::Stop() {
  if (!isActivated_ || isFinished_) return;
  // Must precede `Finish`, which lets go of the implementer.
  if (implementer_) implementer_->Stop();
  Finish();
}

void RoomCommandHandler::Finish() {
  // Set before the callback, so that a `Reactivate` from there is not undone.
  isFinished_ = true;
  implementer_ = nullptr;
  CommonExtern::SafeCall(onFinished);
}

}  // namespace quillmoor
