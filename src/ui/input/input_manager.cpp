/*
 * Writes battle key events into the state table or queues them, and later applies the queue from
 * the front, one event for each call.
 */
#include "ui/input/input_manager.hpp"

#include "engine/core/time.hpp"

namespace quillmoor {

void InputManager::OnBattleKey(BattleKeyType battleKeyType, BattleKeyState battleKeyState) {
  const Pair event{battleKeyType, battleKeyState};
  if (Time::Scale() != 0.0f && pendingList_.empty()) {
    Apply(event);
  } else {
    pendingList_.push_back(event);
  }
}

void InputManager::HandlePendingList() {
  if (Time::Scale() == 0.0f || pendingList_.empty()) return;
  const Pair event = pendingList_.front();
  pendingList_.pop_front();
  Apply(event);
}

void InputManager::ClearBattleKeys(bool ignoreMove) {
  // Read before the fill, which would erase the state of `Move`.
  const bool keepMoving = ignoreMove && IsDirectionArrowDown();
  keyStates_.fill(BattleKeyState::KeyUp);
  Apply({BattleKeyType::Move, GetBattleKeyState(keepMoving)});
  pendingList_.clear();
}

}  // namespace quillmoor
