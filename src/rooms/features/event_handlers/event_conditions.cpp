/*
 * Turns broadcast events into flags that the rule handlers can poll. Each condition subscribes in
 * Created through Listen, which also stores the matching removal for Destroyed to run. The
 * listeners only record what they heard; the result is read later, when a handler evaluates the
 * condition.
 */
#include "rooms/features/event_handlers/event_conditions.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/component_util.hpp"
#include "rooms/spawning/monster_spawn_info.hpp"
#include "rooms/spawning/monster_spawner.hpp"

namespace quillmoor::EventHandler {

using namespace MessengerEvents;

ENGINE_TYPE(ListeningCondition, BaseCondition) {}

template <class Self, class... Args>
void ListeningCondition::Listen(const char* event, void (Self::*listener)(Args...)) {
  // Self must be the condition's own class, as the cast is not checked at run time.
  auto* self = static_cast<Self*>(this);
  Messenger::AddListener(event, self, listener);
  // The capture holds the event name as a bare pointer, so pass a constant that outlives the
  // condition.
  stopListening_ += [=] { Messenger::RemoveListener(event, self, listener); };
}

ENGINE_TYPE(BattleEndCondition, ListeningCondition) { type.Field("battleResult", &BattleEndCondition::battleResult); }

void BattleEndCondition::Created() { Listen(ON_BATTLE_END, &BattleEndCondition::OnBattleEnd); }

void BattleEndCondition::OnBattleEnd(double result) {
  // The result arrives as a double and loses its fraction before the comparison, so 1.0 and 1.7
  // both match the enum value 1.
  triggered_ |= std::trunc(result) == static_cast<int>(battleResult);
}

ENGINE_TYPE(CustomizedCameraOverCondition, ListeningCondition) {}

void CustomizedCameraOverCondition::Created() {
  Listen(ON_CUSTOMIZED_CAMERA_OVER, &CustomizedCameraOverCondition::OnCameraOver);
}

ENGINE_TYPE(DialogueFinishCondition, ListeningCondition) {
  type.Field("dialogueID", &DialogueFinishCondition::dialogueID);
}

// Listening starts here, but Init clears the flag, so a dialogue finished before the handler is
// initialised does not count.
void DialogueFinishCondition::Created() { Listen(ON_FINISH_DIALOGUE, &DialogueFinishCondition::OnFinishDialogue); }

ENGINE_TYPE(TipFinishCondition, ListeningCondition) { type.Field("tipID", &TipFinishCondition::tipID); }

void TipFinishCondition::Created() { Listen(ON_FINISH_TIP, &TipFinishCondition::OnFinishTip); }

ENGINE_TYPE(StageEventConditon, ListeningCondition) { type.Field("eventID", &StageEventConditon::eventID); }

void StageEventConditon::Created() { Listen(ON_STAGE_EVENT, &StageEventConditon::OnStageEvent); }

ENGINE_TYPE(MonsterDeadCondition, ListeningCondition) {
  type.Field("monsterSpawner", &MonsterDeadCondition::monsterSpawner)
      .Field("deadMonsterCount", &MonsterDeadCondition::deadMonsterCount);
}

void MonsterDeadCondition::Created() {
  UtilEx::GetComponentAndAssignOnce(monsterSpawner, spawner_);
  Listen(ON_MONSTER_DEAD, &MonsterDeadCondition::OnMonsterDead);
}

void MonsterDeadCondition::OnMonsterDead(Ref<MonsterSpawner> spawner, Ref<FightableCharacter> attacker,
                                         std::shared_ptr<MonsterSpawnInfo> spawnInfo) {
  // The null check keeps an unset spawner from matching an event that carries none. The count must
  // be equal, not just reached: with deadMonsterCount 3, the event seen at 3 deaths sets the flag,
  // those at 2 or 4 do not.
  triggered_ |= spawner_ && spawner == spawner_ && spawner->deathCount() == deadMonsterCount;
}

ENGINE_TYPE(TriggerCondition, ListeningCondition) {
  type.Field("triggerID", &TriggerCondition::triggerID).Field("triggerFlag", &TriggerCondition::triggerFlag);
}

void TriggerCondition::Created() {
  Listen(ON_TRIGGER_ENTER, &TriggerCondition::OnEnter);
  Listen(ON_TRIGGER_EXIT, &TriggerCondition::OnExit);
}

bool TriggerCondition::Evaluate() {
  // Reading clears the flag, so one entry is reported once. It is used up even if the
  // sub-conditions then fail, but not while the condition is disabled, since HandleEvaluate stops
  // before this call.
  return std::exchange(triggerFlag == TriggerFlag::Enter ? enterTrigger_ : exitTrigger_, false);
}

ENGINE_TYPE(ViewSwitchCondition, ListeningCondition) {
  type.Field("loadView", &ViewSwitchCondition::loadView).Field("unloadView", &ViewSwitchCondition::unloadView);
}

// Both listeners are attached whatever the flags say; loadView and unloadView are looked at when
// an event arrives.
void ViewSwitchCondition::Created() {
  Listen(ON_VIEW_LOADED, &ViewSwitchCondition::OnViewLoaded);
  Listen(ON_VIEW_UNLOADED, &ViewSwitchCondition::OnClearView);
}

}  // namespace quillmoor::EventHandler
