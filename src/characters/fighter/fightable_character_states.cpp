/*
 * Decides which states a fighter may enter and tidies up after each change. ChangeStateHandler
 * judges a requested change: the base class comes first, then death, then the lock, whose
 * exceptions are the state names listed in the global character options. OnStateChanged runs after
 * a change and resets what was tied to the state just left. LockCharacterAI sends a fighter to
 * idle unless NeedToBeIdleOnJustLock finds a reason to let the current state go on.
 */
#include "characters/combat/damage.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/ai/follow_state_ex.hpp"
#include "statemachine/ai/patrol_state_ex.hpp"
#include "statemachine/fighting/attack_state_ex.hpp"
#include "statemachine/reactions/dead_state_ex.hpp"
#include "statemachine/reactions/got_hit_state_ex.hpp"
#include "statemachine/reactions/hit_base_state.hpp"
#include "statemachine/states/idle_states.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "statuseffects/states/status_effect_state.hpp"

namespace quillmoor {
namespace {

template <class... States>
bool IsAnyOf(Ref<BaseState> state) {
  return (Cast<States>(state.Get()) || ...);
}

/// What an AI asks for in the ordinary course of things, and a dead character must not do.
bool IsAutoDeathState(Ref<BaseState> state) {
  return !state || IsAnyOf<IdleStateEx, IdleStateAI, AttackStateEx, PatrolStateEx, FollowStateEx>(state);
}

bool IsLockExceptionState(Ref<BaseState> state) {
  return state &&
         std::ranges::count(GameGlobalSettings::Instance->characterOptions.allowedStatesOnLock, state->name) > 0;
}

}  // namespace

// The verdict has three forms: nullopt raises no objection, a null state keeps the current one,
// and any other state is entered instead of the requested one.
AIBehaviors::StateChangeVerdict FightableCharacter::ChangeStateHandler(Ref<BaseState> curState,
                                                                       Ref<BaseState> newState) {
  if (const auto verdict = Character::ChangeStateHandler(curState, newState)) return verdict;
  const Ref<BaseState> stay;

  if (isDead && interactive() && IsAutoDeathState(newState)) {
    // `||` binds tighter than `?:`, so a fighter already in its dead state, or without a damage
    // component, stays as it is.
    return IsAnyOf<DeadStateEx>(curState) || !damageCom ? stay : damageCom->GetDefualtDeadState();
  }
  // A locked fighter that asks to attack while patrolling is sent to idle, if neither state is on
  // the exception list.
  if (!locked_ || isDead || IsLockExceptionState(newState)) return std::nullopt;
  return IsLockExceptionState(curState) ? stay : GetIdleState();
}

void FightableCharacter::OnStateChanged(Ref<BaseState> newState, Ref<BaseState> previousState) {
  Character::OnStateChanged(newState, previousState);
  // Runs before the callback, so a bonus that a listener adds for the new state is not wiped.
  attackingEnhancement_->Reset();
  if (onNewState) {
    static const std::string none;
    onNewState(GetCurrentStateName(), weaponType(),
               IsAnyOf<AttackStateEx>(newState) ? StateFlag::AttackState : StateFlag{},
               previousState ? previousState->name : none);
  }
  if (!IsAnyOf<HitBaseState>(newState)) ClearComboHitEffect();
}

Ref<BaseState> FightableCharacter::GetIdleState() { return GetStateByName(GameConsts::StateNames::Idle); }

void FightableCharacter::ChangeToIdleState(bool force) {
  force ? ForceChangeState(GetIdleState()) : ChangeActiveState(GetIdleState());
}

void FightableCharacter::LockCharacterAI(bool lock) {
  Character::LockCharacterAI(lock);
  if (lock && NeedToBeIdleOnJustLock()) ChangeToIdleState();
}

bool FightableCharacter::NeedToBeIdleOnJustLock() const {
  const Ref<BaseState> state = GetCurrentState();
  if (isDead || !GetObject().IsActiveSelf() || !state || IsLockExceptionState(state)) return false;
  // The blow that ends a battle is played out.
  return !RoomStatic::status().isBattleEnded ||
         !IsAnyOf<AttackStateEx, StatusEffectState, GotHitStateEx, HitBaseState>(state);
}

}  // namespace quillmoor
