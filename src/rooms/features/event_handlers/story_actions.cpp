/*
 * Opens and closes dialogues and tips, opens the game tip and task aim windows, and broadcasts
 * tutorial events. Dialogues and tips share one path: `Run` waits, then calls `OnClose`, or
 * `OnOpen` if `CheckCondition` agrees, and the derived classes pass this on to `DialogueManager`
 * with their own ID. The two windows are opened through function hooks in `LuaFunctionHelper`.
 */
#include "rooms/features/event_handlers/story_actions.hpp"

#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/story/dialogue_manager.hpp"

namespace quillmoor::EventHandler {

ENGINE_TYPE(ShowDialogueActionBase, BaseAction) {
  type.Field("mode", &ShowDialogueActionBase::mode)
      .Field("openCondition", &ShowDialogueActionBase::openCondition)
      .Field("delay", &ShowDialogueActionBase::delay);
}

// The fields are read through `this` when the coroutine resumes, so the action must live until the
// wait is over. Closing ignores `openCondition`.
Task<> ShowDialogueActionBase::Run() {
  if (delay > 0.0f) co_await Seconds(delay);
  if (mode == Mode::Close) {
    OnClose();
  } else if (CheckCondition()) {
    OnOpen();
  }
}

bool ShowDialogueActionBase::CheckCondition() const {
  switch (openCondition) {
    case CoditionType::None: return true;
    case CoditionType::StageNotCompleted: return !RoomStatic::status().isCompleted;
    case CoditionType::NeverTriggered: return !IsTriggered();
  }
  // Reached only by a value outside the enum, which then opens nothing.
  return false;
}

ENGINE_TYPE(ShowDialogueAction, ShowDialogueActionBase) { type.Field("dialogueID", &ShowDialogueAction::dialogueID); }

// `IsRecorded` goes along so that a dialogue under `NeverTriggered` is remembered, which is what
// `IsTriggered` asks about the next time.
void ShowDialogueAction::OnOpen() { DialogueManager::ShowDialogue(dialogueID, IsRecorded(), nullptr); }

void ShowDialogueAction::OnClose() { DialogueManager::CloseDialogue(dialogueID); }

bool ShowDialogueAction::IsTriggered() const { return DialogueManager::IsDialogueTriggered(dialogueID); }

ENGINE_TYPE(ShowTipAction, ShowDialogueActionBase) {
  type.Field("tipID", &ShowTipAction::tipID).Field("blocked", &ShowTipAction::blocked);
}

void ShowTipAction::OnOpen() { DialogueManager::ShowTip(tipID, blocked, IsRecorded(), nullptr); }

void ShowTipAction::OnClose() { DialogueManager::CloseTip(tipID); }

bool ShowTipAction::IsTriggered() const { return DialogueManager::IsTipTriggered(tipID); }

ENGINE_TYPE(ShowGameTipAction, BaseAction) {
  type.Field("locID", &ShowGameTipAction::locID)
      .Field("duration", &ShowGameTipAction::duration)
      .Field("delay", &ShowGameTipAction::delay);
}

void ShowGameTipAction::Execute(EventHandlerHandler& handler) {
  // Tested before the delay, so a hook that is unset now drops the tip even if it is set by the
  // end of the wait. `Show` reads the hook afresh.
  if (!LuaFunctionHelper::OpenGameTipUI) return;
  if (delay > 0.0f) {
    // Only a delayed tip needs a coroutine; otherwise it opens before `Execute` returns.
    StartTask(ShowLater());
  } else {
    Show();
  }
}

Task<> ShowGameTipAction::ShowLater() {
  co_await Seconds(delay);
  Show();
}

void ShowGameTipAction::Show() const {
  CommonExtern::SafeCall(LuaFunctionHelper::OpenGameTipUI, locID, duration, nullptr);
}

ENGINE_TYPE(ShowTaskAimAction, BaseAction) {
  type.Field("locID", &ShowTaskAimAction::locID).Field("duration", &ShowTaskAimAction::duration);
}

void ShowTaskAimAction::Execute(EventHandlerHandler& handler) {
  CommonExtern::SafeCall(LuaFunctionHelper::OpenTaskAimUI, locID, duration);
}

ENGINE_TYPE(TutorialEventAction, BaseAction) { type.Field("eventID", &TutorialEventAction::eventID); }

void TutorialEventAction::Execute(EventHandlerHandler& handler) {
  Messenger::Broadcast(MessengerEvents::TUTORIAL_EVENT, eventID);
}

}  // namespace quillmoor::EventHandler
