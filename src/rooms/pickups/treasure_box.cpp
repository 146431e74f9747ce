/*
 * Turns an interaction with a box into a state change, and the end of that state into a reward
 * request. The interaction switches the box's state machine to the state named by `openStateName`.
 * When the open state's clip has finished, it calls back into the box, which asks for the rewards,
 * completes the interaction and then calls its owner's delegate. `Init` must come before the
 * opening, because it supplies the ids that the request sends.
 */
#include "rooms/pickups/treasure_box.hpp"

#include "content/tables/row_reader.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/text/localization.hpp"
#include "foundation/util/safe_call.hpp"
#include "rooms/pickups/reward_manager.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

void TreasureBoxInfo::From(const ScriptTable& table) {
  const RowReader row(table);
  treasureBoxID = row.Int("treasureBoxID");
  treasureBoxGuid = row.Int("treasureBoxGuid");
}

ENGINE_TYPE(TreasureBox, InteractiveObject) { type.Field("openStateName", &TreasureBox::openStateName); }

void TreasureBox::Created() {
  InteractiveObject::Created();
  interactionTip = Localization::Get("UIBattle_TreasureBoxTip_Openable");
}

void TreasureBox::Init(const TreasureBoxInfo& info, Delegate<void()> onOpenCompleted) {
  treBoxInfo = info;
  onOpenCompleted_ = std::move(onOpenCompleted);
  PlaceOnGround();
}

// Only starts the opening. `onCompleted` is not called here, as completion is reported from
// `OnOpenCompleted` through `Complete`.
void TreasureBox::OnInteracted(const Delegate<void()>& onCompleted) {
  if (const auto fsm = GetComponent<AIBehaviors>()) fsm->ChangeActiveStateByName(openStateName);
}

void TreasureBox::OnOpenCompleted() {
  RequestRewards();
  Complete();
  CommonExtern::SafeCall(onOpenCompleted_);
}

void TreasureBox::RequestRewards() {
  RewardManager::RequestTreasureBoxReward(*this, treBoxInfo.treasureBoxID, treBoxInfo.treasureBoxGuid);
}

ENGINE_TYPE(TreasureBoxIdleState, AnimationBasedState) {}
ENGINE_TYPE(TreasureBoxOpenState, AnimationBasedState) {}

void TreasureBoxOpenState::Init(AIBehaviors& fsm, const InitParam* param) {
  AnimationBasedState::Init(fsm, param);
  FindRequired(treasureBox_, fsm, *this);
}

void TreasureBoxOpenState::OnStateFinished(AIBehaviors& fsm) {
  AnimationBasedState::OnStateFinished(fsm);
  if (treasureBox_) treasureBox_->OnOpenCompleted();
}

}  // namespace quillmoor
