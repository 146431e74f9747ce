/*
 * Lets a Player move for as long as the state runs. Init opens movable on a master or simulateMove
 * on a replica, StateEnded closes both, and a skill run puts status effects around the same span.
 * DoAction drops the locked target once the run has lasted the configured time.
 */
#include "statemachine/states/movement/run_state.hpp"

#include <limits>

#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/type_name.hpp"

namespace quillmoor {
namespace {

// The two bounds are the widest int range, so the effects are not tied to a frame of the clip.
constexpr int kFirstFrame = std::numeric_limits<int>::min();
constexpr int kLastFrame = std::numeric_limits<int>::max();

}  // namespace

ENGINE_TYPE(RunState, CharacterBaseState) { type.Field("isSkill", &RunState::isSkill); }

void RunState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  player_ = Cast<Player>(character_);
  if (!player_) {
    return Log::Error("{0} is needed for {1} of object {2}", TypeName(typeid(Player)), TypeName(typeid(*this)),
                      fsm.GetName());
  }
  (isReplica() ? player_->simulateMove : player_->movable) = true;
  if (isSkill) player_->GenerateStatusEffectByStateName(name, kFirstFrame, kLastFrame, player_);
}

// Fails for a character that is no Player, which keeps DoAction from using a null player_.
bool RunState::PreAction(AIBehaviors& fsm) { return CharacterBaseState::PreAction(fsm) && player_; }

void RunState::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  if (player_->GetLockingTarget() &&
      stateTime_ >= GameGlobalSettings::Instance->playerOptions.clearLockingTargetTimeOnRun) {
    player_->ClearLastAttackingContext();
  }
}

void RunState::StateEnded(AIBehaviors& fsm) {
  if (player_) {
    if (isSkill) player_->RemoveStatusEffectByStateName(name, kLastFrame, player_);
    // Both are cleared, since the role may have changed during the run.
    player_->simulateMove = player_->movable = false;
  }
  CharacterBaseState::StateEnded(fsm);
}

}  // namespace quillmoor
