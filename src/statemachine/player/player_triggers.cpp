/*
 * Decides when a state machine leaves its current state and, for some triggers, where it goes.
 * Init finds the hero or subscribes to a character's commands, Evaluate gives the answer, and
 * ChangeToTransitionState acts on it. The attack-end and status triggers build on the check in
 * PlayerBaseTrigger that the hero exists and is active, while the key and interaction triggers
 * find the hero themselves and fail without one.
 */
#include "statemachine/player/player_triggers.hpp"

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "rooms/pickups/interactive_object.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/runner/animation_based_state.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(PlayerBaseTrigger, BaseTrigger) {}
ENGINE_TYPE(PlayerAttackEndTrigger, PlayerBaseTrigger) {}
ENGINE_TYPE(PlayerStatusTrigger, PlayerBaseTrigger) { type.Field("status", &PlayerStatusTrigger::status); }
ENGINE_TYPE(BattleKeyStateTrigger, BaseTrigger) {
  type.Field("battleKeyType", &BattleKeyStateTrigger::battleKeyType)
      .Field("battleKeyState", &BattleKeyStateTrigger::battleKeyState);
}
ENGINE_TYPE(CharacterCommandTrigger, CharacterBaseTrigger) {
  type.Field("listeningCommand", &CharacterCommandTrigger::listeningCommand)
      .Field("resetMode", &CharacterCommandTrigger::resetMode);
}
ENGINE_TYPE(PlayerInteractTrigger, BaseTrigger) {}

void PlayerBaseTrigger::Init(AIBehaviors& fsm) {
  BaseTrigger::Init(fsm);
  FindRequired(player_, fsm, *this);
}

bool PlayerBaseTrigger::Evaluate(AIBehaviors& fsm) { return player_ && player_->GetObject().IsActiveSelf(); }

int PlayerBaseTrigger::GetCurrentAnmFrame(const AIBehaviors& fsm) {
  const auto state = Cast<AnimationBasedState>(fsm.currentState());
  return state ? state->GetCurrentAnimationFrame() : 0;
}

bool PlayerAttackEndTrigger::Evaluate(AIBehaviors& fsm) {
  const auto state = Cast<GameObjectBaseState>(fsm.currentState());
  return PlayerBaseTrigger::Evaluate(fsm) && state && state->isFinished();
}

// Relies on Evaluate having passed, as player_ is not tested here. If the lookup of AttackIdle
// yields null, a hero with AI goes to the ordinary idle state like one without.
void PlayerAttackEndTrigger::ChangeToTransitionState(AIBehaviors& fsm) {
  const Ref<BaseState> attackIdle = player_->aiEnabled() ? fsm.GetStateByName("AttackIdle") : nullptr;
  attackIdle ? fsm.ChangeActiveState(attackIdle) : player_->ChangeToIdleState();
}

bool PlayerStatusTrigger::HasStatus(Status s) const { return HasAny(status, s); }

// Each bit only adds a demand, so a status of 0 passes for any active hero. IsLocal with
// AIEnabled, 1 | 4 = 5, needs the self player, its AI on and the battle still running.
bool PlayerStatusTrigger::Evaluate(AIBehaviors& fsm) {
  if (!PlayerBaseTrigger::Evaluate(fsm)) return false;
  if (HasStatus(Status::IsLocal) && !player_->isSelf()) return false;
  if (HasStatus(Status::IsSlave) && !player_->IsRemote()) return false;
  return !HasStatus(Status::AIEnabled) || (player_->aiEnabled() && !RoomStatic::status().isBattleEnded);
}

void BattleKeyStateTrigger::Init(AIBehaviors& fsm) {
  BaseTrigger::Init(fsm);
  if (!FindOnce(player_, fsm)) {
    Log::Info("{0} is only available to {1}.", TypeName(typeid(*this)), TypeName(typeid(Player)));
  }
}

bool BattleKeyStateTrigger::Evaluate(AIBehaviors& fsm) {
  return player_ && player_->isSelf() && player_->GetObject().IsActiveSelf() &&
         InputManager::Instance().IsBattkeKeyInState(battleKeyType, battleKeyState);
}

void CharacterCommandTrigger::Init(AIBehaviors& fsm) {
  CharacterBaseTrigger::Init(fsm);
  // Under resetOnUninit the subscription outlives Uninit, so a second Init must not add the
  // handler again. The flag is set only when there is a character, which lets a later Init still
  // subscribe.
  if (character_ && !std::exchange(isListening_, true)) {
    character_->onCharacterCommand += {this, &CharacterCommandTrigger::OnCommand};
  }
  if (resetMode == ResetMode::resetOnInit) triggered_ = false;
}

void CharacterCommandTrigger::Uninit(AIBehaviors& fsm) {
  if (resetMode == ResetMode::resetOnUninit) {
    // Drops the old command but keeps listening, so that one given before the next Init is
    // remembered.
    triggered_ = false;
  } else {
    StopListening();
  }
  CharacterBaseTrigger::Uninit(fsm);
}

void CharacterCommandTrigger::OnCommand(const std::string& command) {
  if (command == listeningCommand) triggered_ = true;
}

void CharacterCommandTrigger::StopListening() {
  // The exchange makes a repeated call do nothing, as when Destroyed follows an Uninit that has
  // already unsubscribed.
  if (std::exchange(isListening_, false) && character_) {
    character_->onCharacterCommand -= {this, &CharacterCommandTrigger::OnCommand};
  }
}

void PlayerInteractTrigger::Init(AIBehaviors& fsm) {
  BaseTrigger::Init(fsm);
  FindOnce(player_, fsm);
}

bool PlayerInteractTrigger::Evaluate(AIBehaviors& fsm) {
  const Ref<InteractiveObject> object = player_ ? player_->GetCurrentInteractiveObject() : nullptr;
  if (!object || !object->IsReadyToInteract()) return false;
  if (!InputManager::Instance().IsBattleKeyDown(BattleKeyType::Attack)) return false;

  const auto& infos = GameGlobalSettings::Instance->characterOptions.interactStateInfos;
  const auto info =
      std::ranges::find(infos, object->GetType().name, &GameGlobalSettings::InteractStateInfo::objectTypeName);
  // Kept for ChangeToTransitionState. A kind of object missing from the settings leaves it empty,
  // and the trigger then fails instead of asking for a state without a name.
  interStateName_ = info != infos.end() ? info->playerStateName : std::string_view();
  return !interStateName_.empty();
}

void PlayerInteractTrigger::ChangeToTransitionState(AIBehaviors& fsm) { fsm.ChangeActiveStateByName(interStateName_); }

}  // namespace quillmoor
