/*
 * Breaks a pot once, asking for its reward and changing its state machine to a random break state.
 */
#include "rooms/pickups/pot.hpp"

#include "engine/core/types/describe.hpp"
#include "foundation/collections/list_util.hpp"
#include "rooms/pickups/reward_manager.hpp"
#include "statemachine/runner/ai_behaviors.hpp"

namespace quillmoor {

ENGINE_TYPE(Pot, Component) { type.Field("potID", &Pot::potID).Field("breakStateNames", &Pot::breakStateNames); }

void Pot::Created() { fsm_ = GetComponent<AIBehaviors>(); }

void Pot::TriggerEntered(Collider& other) {
  // Sets the flag and tests its old value in one step; RewardManager would log a second request as
  // an error.
  if (std::exchange(isBroken_, true)) return;
  if (potID > 0) RewardManager::RequestPotReward(*this, potID);
  if (fsm_ && !breakStateNames.empty()) fsm_->ChangeActiveStateByName(CommonExtern::Sample(breakStateNames));
}

}  // namespace quillmoor
