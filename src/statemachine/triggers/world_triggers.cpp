/*
 * Lets a machine react to conditions outside its own states: loading, the battle and stage clock
 * of the room, a picked reward, marks on an object, or a message. Nearly all of these triggers
 * read the condition afresh at each evaluation and keep no result. The event trigger is the
 * exception, since a message is gone once it has been sent: its listener sets a flag that lasts
 * until the next arming.
 */
#include "statemachine/triggers/world_triggers.hpp"

#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "framework/game_status_manager.hpp"
#include "rooms/pickups/reward.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

ENGINE_TYPE(EventReceivedTrigger, BaseTrigger) { type.Field("eventName", &EventReceivedTrigger::eventName); }
ENGINE_TYPE(LoadingCompletedTrigger, BaseTrigger) {}
ENGINE_TYPE(FullMapBattleTrigger, BaseTrigger) {}
ENGINE_TYPE(InBattleStageTrigger, BaseTrigger) {}
ENGINE_TYPE(IsRewardPickedTrigger, BaseTrigger) {}

ENGINE_TYPE(StageTimeTrigger, BaseTrigger) {
  type.Field("minTimeInclusive", &StageTimeTrigger::minTimeInclusive)
      .Field("maxTimeExclusive", &StageTimeTrigger::maxTimeExclusive);
}

ENGINE_TYPE(GlobalMarkTrigger, BaseTrigger) {
  type.Field("markScope", &GlobalMarkTrigger::markScope)
      .Field("checkType", &GlobalMarkTrigger::checkType)
      .Field("marks", &GlobalMarkTrigger::marks);
}

void EventReceivedTrigger::Created() {
  BaseTrigger::Created();
  // The listener stays registered from creation to destruction, armed or not; Init drops whatever
  // came in before the arming. Destroyed removes it by the same `eventName`, so the name must not
  // change in between.
  Messenger::AddListener(eventName, this, &EventReceivedTrigger::OnEvent);
}

void EventReceivedTrigger::Destroyed() { Messenger::RemoveListener(eventName, this, &EventReceivedTrigger::OnEvent); }

bool LoadingCompletedTrigger::Evaluate(AIBehaviors& fsm) {
  return GameStatusManager::Instance && GameStatusManager::Instance->isLoadingCompleted;
}

bool FullMapBattleTrigger::Evaluate(AIBehaviors& fsm) { return RoomStatic::status().isFullMapBattle; }

bool InBattleStageTrigger::Evaluate(AIBehaviors& fsm) { return RoomStatic::IsInBattleRoom(); }

bool StageTimeTrigger::Evaluate(AIBehaviors& fsm) {
  const float time = RoomStatic::status().stageTime;
  // The first check matters when the minimum is 0. With limits of 0 and 30, a time of 0 fails, 0.5
  // passes and 30 fails. With both limits left at 0, nothing passes.
  return time > 0.0f && time >= minTimeInclusive && time < maxTimeExclusive;
}

void IsRewardPickedTrigger::Init(AIBehaviors& fsm) { FindOnce(reward_, fsm); }

bool IsRewardPickedTrigger::Evaluate(AIBehaviors& fsm) { return reward_ && reward_->isPicked(); }

void GlobalMarkTrigger::Init(AIBehaviors& fsm) { FindRequired(go_, fsm, *this); }

bool GlobalMarkTrigger::Evaluate(AIBehaviors& fsm) {
  // An empty list needs its own answer: `all_of` would pass it, but `any_of` would not.
  if (!go_ || marks.empty()) return true;
  const auto isPresent = [this](const std::string& mark) { return go_->ContainsStateGlobalMark(mark, markScope); };
  return checkType == CheckType::ContainsAll ? std::ranges::all_of(marks, isPresent)
                                             : std::ranges::any_of(marks, isPresent);
}

}  // namespace quillmoor
