/*
 * Answers the polling of a behaviour in two ways. Some conditions read the room, the hero or the
 * game status afresh at each evaluation, and others remember that an event has come and report it
 * until they are cleared. The listeners subscribe when created and unsubscribe when destroyed, so
 * they hear events whether or not their behaviour is running. The HP condition also keeps a value
 * between evaluations, which makes evaluating it a change of state.
 */
#include "rooms/behaviours/state_conditions.hpp"

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/math_helper.hpp"
#include "framework/game_status_manager.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

ENGINE_TYPE(RbcBossValue, RoomBehaviorCondition) { type.Field("bossValue", &RbcBossValue::bossValue); }

bool RbcBossValue::Evaluate() { return RoomStatic::GetTotalBossValue() >= bossValue; }

ENGINE_TYPE(RbcEnterSceneCondition, RoomBehaviorCondition) {}

bool RbcEnterSceneCondition::Evaluate() {
  // Polling may come before the manager exists, and that counts as not entered.
  return GameStatusManager::Instance && GameStatusManager::Instance->isEnteredScene;
}

ENGINE_TYPE(RbcLoadingCompleted, RoomBehaviorCondition) {}

bool RbcLoadingCompleted::Evaluate() {
  return GameStatusManager::Instance && GameStatusManager::Instance->isLoadingCompleted;
}

ENGINE_TYPE(RbcProbability, RoomBehaviorCondition) { type.Field("probability", &RbcProbability::probability); }

// Drawn here and not in `Evaluate`, because a new draw at each poll would sooner or later let
// almost any probability pass. With a draw of 0.3, a probability of 0.5 holds and one of 0.3 does
// not.
void RbcProbability::Created() { ratio_ = MathHelper::RandomRatio(1.0f); }

ENGINE_TYPE(RbcStageTime, RoomBehaviorCondition) {
  type.Field("mode", &RbcStageTime::mode)
      .Field("minTimeInclusive", &RbcStageTime::minTimeInclusive)
      .Field("maxTimeExclusive", &RbcStageTime::maxTimeExclusive);
}

bool RbcStageTime::Evaluate() {
  const float time = RoomStatic::status().stageTime;
  // Zero stands for a clock that has not started. Without this test a minimum of 0 would pass at
  // once. With limits of 10 and 20, a time of 10 passes and 20 does not.
  if (time == 0.0f || time < minTimeInclusive) return false;
  return mode == Mode::GreaterThanMin || time < maxTimeExclusive;
}

ENGINE_TYPE(RbcSelfPlayerHP, RoomBehaviorCondition) {
  type.Field("targetType", &RbcSelfPlayerHP::targetType)
      .Field("compareType", &RbcSelfPlayerHP::compareType)
      .Field("valueType", &RbcSelfPlayerHP::valueType)
      .Field("value", &RbcSelfPlayerHP::value);
}

bool RbcSelfPlayerHP::Evaluate() {
  if (!RoomStatic::IsInBattleRoom()) return false;
  const Ref<Player> player = RoomStatic::GetSelfPlayer();
  // Leaving before `SetValues` keeps the remembered HP as it was, so the next loss is measured
  // from the last evaluation that got through.
  if (!player || player->isDead) return false;
  SetValues(*player);
  // Healing makes the change negative. It is refused here, or it would meet a comparison that asks
  // for a small loss.
  return targetValue_ >= 0.0 && Compare(targetValue_, compareType, compareValue_);
}

void RbcSelfPlayerHP::SetValues(const Player& player) {
  double whole = player.maxHP();
  if (targetType == TargetType::CurrentHP) {
    targetValue_ = player.curHP();
  } else {
    // The first evaluation measures from the maximum. With 1000 at most and 900 left, the loss is
    // 100. At 850 next time, the loss is 900 - 850 = 50, and a `Rate` of 0.25 compares it with
    // 225. Small losses spread over several polls do not add up.
    if (sourceValue_ != 0.0) whole = sourceValue_;
    targetValue_ = whole - player.curHP();
    sourceValue_ = player.curHP();
  }
  compareValue_ = valueType == ValueType::Rate ? whole * value : value;
}

ENGINE_TYPE(LatchedEventCondition, RoomBehaviorCondition) {}

ENGINE_TYPE(RbcListenEvent, LatchedEventCondition) {
  type.Field("eventType", &RbcListenEvent::eventType).Field("eventID", &RbcListenEvent::eventID);
}

// The event name is worked out again for the removal, so `eventType` and `eventID` must not change
// in between.
void RbcListenEvent::Created() { Messenger::AddListener(GetEventID(), this, &RbcListenEvent::OnTriggered); }
void RbcListenEvent::Destroyed() { Messenger::RemoveListener(GetEventID(), this, &RbcListenEvent::OnTriggered); }

std::string_view RbcListenEvent::GetEventID() const {
  switch (eventType) {
    case EventType::CustomizedEventID: return eventID;
    case EventType::PlayerBornCompleted: return MessengerEvents::ON_SELF_PLAYER_BORN_COMPLETED;
  }
  return {};
}

ENGINE_TYPE(RbcListenDialogueEvent, LatchedEventCondition) {
  type.Field("eventType", &RbcListenDialogueEvent::eventType).Field("dialogueID", &RbcListenDialogueEvent::dialogueID);
}

void RbcListenDialogueEvent::Created() {
  // The event is shared by all dialogues. `OnTriggered` compares the ID, and a later event for
  // another dialogue does not undo a match.
  Messenger::AddListener(GetEventID(), this, &RbcListenDialogueEvent::OnTriggered);
}

void RbcListenDialogueEvent::Destroyed() {
  Messenger::RemoveListener(GetEventID(), this, &RbcListenDialogueEvent::OnTriggered);
}

std::string_view RbcListenDialogueEvent::GetEventID() const {
  return eventType == EventType::Start ? MessengerEvents::ON_START_DIALOGUE : MessengerEvents::ON_FINISH_DIALOGUE;
}

ENGINE_TYPE(RbcListenTipEvent, LatchedEventCondition) {
  type.Field("eventType", &RbcListenTipEvent::eventType).Field("tipID", &RbcListenTipEvent::tipID);
}

// This event carries a second argument, which the handler has to accept although the ID alone
// decides.
void RbcListenTipEvent::Created() { Messenger::AddListener(GetEventID(), this, &RbcListenTipEvent::OnTriggered); }
void RbcListenTipEvent::Destroyed() { Messenger::RemoveListener(GetEventID(), this, &RbcListenTipEvent::OnTriggered); }

std::string_view RbcListenTipEvent::GetEventID() const {
  return eventType == EventType::Start ? MessengerEvents::ON_START_TIP : MessengerEvents::ON_FINISH_TIP;
}

}  // namespace quillmoor
