/*
 * Shows dialogues, tips and task aims, and ties their closing to the life of the behaviour. Most
 * wait out a delay in a task of their own after being activated, then open the display through the
 * dialogue manager or a script function. A display that closes by itself ends the behaviour
 * through a callback, and for the tips an end from elsewhere cancels the wait and closes the
 * display. The script functions may be absent, so they are tested before use.
 */
#include "rooms/behaviours/tip_behaviors.hpp"

#include "engine/core/types/describe.hpp"
#include "framework/lua_function_helper.hpp"
#include "rooms/story/dialogue_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(RoomDialogueBehavior, RoomBehavior) { type.Field("dialogueID", &RoomDialogueBehavior::dialogueID); }

void RoomDialogueBehavior::OnActivatedInternal() {
  // The dialogue's completion ends the behaviour.
  DialogueManager::ShowDialogue(dialogueID, /*record=*/false, EndCallback());
}

ENGINE_TYPE(RoomShowTipBehavoir, RoomBehaviorRepeatable) {
  type.Field("tipID", &RoomShowTipBehavoir::tipID)
      .Field("blocked", &RoomShowTipBehavoir::blocked)
      .Field("delay", &RoomShowTipBehavoir::delay);
}

void RoomShowTipBehavoir::OnActivatedInternal() {
  // Reset before the task starts, since the tip could be shown and closed again before this method
  // returns.
  closed_ = false;
  showing_ = StartTask(ShowTip());
}

void RoomShowTipBehavoir::OnFinishedInternal() {
  showing_.Stop();
  // `closed_` tells who came first. If the player closed the tip, it is already set and nothing is
  // closed twice. If the end came from elsewhere, it is set before the call, so that `OnClosed`
  // does not ask for another end.
  if (!std::exchange(closed_, true)) DialogueManager::CloseTip(tipID);
}

Task<> RoomShowTipBehavoir::ShowTip() {
  if (delay > 0.0f) co_await Seconds(delay);
  DialogueManager::ShowTip(tipID, blocked, /*record=*/false, {this, &RoomShowTipBehavoir::OnClosed});
}

void RoomShowTipBehavoir::OnClosed() {
  if (!std::exchange(closed_, true)) End();
}

ENGINE_TYPE(RoomShowGameTipBehavoir, RoomBehaviorRepeatable) {
  type.Field("locID", &RoomShowGameTipBehavoir::locID)
      .Field("duration", &RoomShowGameTipBehavoir::duration)
      .Field("delay", &RoomShowGameTipBehavoir::delay);
}

void RoomShowGameTipBehavoir::OnActivatedInternal() {
  if (LuaFunctionHelper::OpenGameTipUI) showing_ = StartTask(ShowTip());
}

void RoomShowGameTipBehavoir::OnFinishedInternal() {
  // Stopped first, or a tip still waiting out its delay would open after the behaviour has ended.
  showing_.Stop();
  if (LuaFunctionHelper::CloseGameTipUI) LuaFunctionHelper::CloseGameTipUI();
}

Task<> RoomShowGameTipBehavoir::ShowTip() {
  co_await Seconds(delay);
  // Tested again, because the scripts may have withdrawn the function during the delay.
  if (LuaFunctionHelper::OpenGameTipUI) LuaFunctionHelper::OpenGameTipUI(locID, duration, EndCallback());
}

ENGINE_TYPE(RoomCloseGameTipBehavoir, RoomBehaviorRepeatable) { type.Field("delay", &RoomCloseGameTipBehavoir::delay); }

void RoomCloseGameTipBehavoir::OnActivatedInternal() {
  if (LuaFunctionHelper::CloseGameTipUI) closing_ = StartTask(CloseTip());
}

Task<> RoomCloseGameTipBehavoir::CloseTip() {
  co_await Seconds(delay);
  if (LuaFunctionHelper::CloseGameTipUI) LuaFunctionHelper::CloseGameTipUI();
  // Ending after the close keeps the delay inside the run, and the cooldown counts from here.
  End();
}

ENGINE_TYPE(RoomShowMonsterTipBehavior, RoomBehaviorRepeatable) {
  type.Field("monsterID", &RoomShowMonsterTipBehavior::monsterID)
      .Field("duration", &RoomShowMonsterTipBehavior::duration)
      .Field("delay", &RoomShowMonsterTipBehavior::delay);
}

void RoomShowMonsterTipBehavior::OnActivatedInternal() {
  if (LuaFunctionHelper::OpenMonsterTipUI) showing_ = StartTask(ShowTip());
}

void RoomShowMonsterTipBehavior::OnFinishedInternal() {
  // Calls off a tip that is still waiting, before the close below.
  showing_.Stop();
  if (LuaFunctionHelper::CloseMonsterTipUI) LuaFunctionHelper::CloseMonsterTipUI();
}

Task<> RoomShowMonsterTipBehavior::ShowTip() {
  co_await Seconds(delay);
  if (LuaFunctionHelper::OpenMonsterTipUI) LuaFunctionHelper::OpenMonsterTipUI(monsterID, duration, EndCallback());
}

ENGINE_TYPE(RoomShowTaskAimBehavoir, RoomBehaviorRepeatable) {
  type.Field("locID", &RoomShowTaskAimBehavoir::locID)
      .Field("duration", &RoomShowTaskAimBehavoir::duration)
      .Field("delay", &RoomShowTaskAimBehavoir::delay);
}

void RoomShowTaskAimBehavoir::OnActivatedInternal() {
  // No handle is kept, so the end that follows leaves the wait alone and the aim appears after the
  // run is over. The cooldown therefore counts from the activation and not from the aim's
  // appearance.
  if (LuaFunctionHelper::OpenTaskAimUI) StartTask(ShowAim());
  End();
}

Task<> RoomShowTaskAimBehavoir::ShowAim() {
  if (delay > 0.0f) co_await Seconds(delay);
  if (LuaFunctionHelper::OpenTaskAimUI) LuaFunctionHelper::OpenTaskAimUI(locID, duration);
}

}  // namespace quillmoor
