#pragma once

#include "foundation/vocabulary/battle_key_type.hpp"
#include "statemachine/triggers/character_base_trigger.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {

class Player;

/// A trigger about the hero of its machine; without one, every arming logs an error. By itself it passes while the
/// hero's object is switched on. Its result cannot be inverted.
class PlayerBaseTrigger : public BaseTrigger {
 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;
  bool CanInvertResult() override { return false; }

  /// 0 in a state that plays no clip.
  static int GetCurrentAnmFrame(const AIBehaviors& fsm);

  Ref<Player> player_;
};

/// Leaves a finished attack for the idle state; a hero that the AI drives prefers "AttackIdle".
class PlayerAttackEndTrigger : public PlayerBaseTrigger {
 public:
  void ChangeToTransitionState(AIBehaviors& fsm) override;

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};

/// Passes when all that `status` asks of the hero holds.
class PlayerStatusTrigger : public PlayerBaseTrigger {
 public:
  enum class Status {
    IsLocal = 1,    ///< The local user's.
    IsSlave = 2,    ///< Someone else's.
    AIEnabled = 4,  ///< Driven by the AI, in a battle that has not ended.
  };

  /// Any of the bits.
  bool HasStatus(Status s) const;

  Status status = {};

 protected:
  bool Evaluate(AIBehaviors& fsm) override;
};
ENGINE_ENUM(PlayerStatusTrigger::Status, IsLocal, IsSlave, AIEnabled)
ENGINE_FLAGS(PlayerStatusTrigger::Status)

/// Passes, for the self player only, while a battle key is in a state.
class BattleKeyStateTrigger : public BaseTrigger {
 public:
  BattleKeyType battleKeyType = BattleKeyType::Attack;
  BattleKeyState battleKeyState = BattleKeyState::KeyDown;

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  Ref<Player> player_;
};

/// Passes once the character has been given a command.
class CharacterCommandTrigger : public CharacterBaseTrigger {
 public:
  enum class ResetMode {
    resetOnInit,    ///< Only a command that comes while the trigger is armed counts.
    resetOnUninit,  ///< After the first arming, one that comes in between counts too.
  };

  void Destroyed() override { StopListening(); }

  std::string listeningCommand;
  ResetMode resetMode = ResetMode::resetOnInit;

 protected:
  void Init(AIBehaviors& fsm) override;
  void Uninit(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override { return triggered_; }

 private:
  void OnCommand(const std::string& command);
  void StopListening();

  bool isListening_ = false;
  bool triggered_ = false;
};
ENGINE_ENUM(CharacterCommandTrigger::ResetMode, resetOnInit, resetOnUninit)

/// On the attack key, enters the state that the settings name for the kind of object within the hero's reach.
class PlayerInteractTrigger : public BaseTrigger {
 public:
  void ChangeToTransitionState(AIBehaviors& fsm) override;

 protected:
  void Init(AIBehaviors& fsm) override;
  bool Evaluate(AIBehaviors& fsm) override;

 private:
  Ref<Player> player_;
  std::string interStateName_;
};

}  // namespace quillmoor
