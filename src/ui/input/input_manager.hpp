#pragma once

#include <array>
#include <deque>

#include "engine/core/math/vector.hpp"
#include "foundation/util/singleton.hpp"
#include "foundation/vocabulary/battle_key_type.hpp"

namespace quillmoor {

enum class BattleKeyState { KeyDown = 1, KeyUp = 2 };
ENGINE_ENUM(BattleKeyState, KeyDown, KeyUp)

/// The table through which touch controls hand battle input to the characters, who poll it. A key is a level: it stays
/// as it was last written, and reading never consumes it.
class InputManager : public Singleton<InputManager> {
 public:
  InputManager() { ClearBattleKeys(false); }

  static constexpr BattleKeyState GetBattleKeyState(bool isPressed) {
    return isPressed ? BattleKeyState::KeyDown : BattleKeyState::KeyUp;
  }

  /// Takes effect at once, unless time is frozen or earlier events still wait: then it queues behind them.
  void OnBattleKey(BattleKeyType battleKeyType, BattleKeyState battleKeyState);
  /// Applies one waiting event, so that a tap made in frozen time is down for a frame. The battle room calls it.
  void HandlePendingList();
  /// Releases the keys and drops every waiting event, those of `Move` too.
  void ClearBattleKeys(bool ignoreMove);

  bool IsBattkeKeyInState(BattleKeyType battleKey, BattleKeyState keyState) const {
    return keyStates_.at(static_cast<std::size_t>(battleKey)) == keyState;
  }
  bool IsBattleKeyDown(BattleKeyType battleKey) const { return IsBattkeKeyInState(battleKey, BattleKeyState::KeyDown); }
  bool IsBattleKeyUp(BattleKeyType battleKey) const { return !IsBattleKeyDown(battleKey); }
  bool IsDirectionArrowDown() const { return IsBattleKeyDown(BattleKeyType::Move); }

  Vector2 moveAxis;  ///< The joystick's axis; zero while it rests.
  Vector3 MoveDir;   ///< The horizontal unit direction in the world that the joystick points to, or zero.

 private:
  struct Pair {
    BattleKeyType type;
    BattleKeyState state;
  };

  void Apply(Pair event) { keyStates_.at(static_cast<std::size_t>(event.type)) = event.state; }

  std::array<BattleKeyState, static_cast<std::size_t>(BattleKeyType::KeyCount)> keyStates_{};
  std::deque<Pair> pendingList_;
};

}  // namespace quillmoor
