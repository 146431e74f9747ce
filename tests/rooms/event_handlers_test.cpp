/*
 * Builds event handlers from YAML, feeds them room state, messages and hero movement, and checks
 * which actions run and how often. A rule ties conditions to actions and lives in an object of its
 * own; AddRule() makes one, Watch() makes one that leaves a note in each frame its condition
 * holds, and Run() makes one that fires once in the next frame. Results come mostly from the noted
 * events, which are emptied as they are read. Several rules can be alive at once, and their notes
 * then add up.
 */
#include "engine/graphics/render_settings.hpp"
#include "framework/game_status_manager.hpp"
#include "rooms/features/event_handlers/event_conditions.hpp"
#include "rooms/features/event_handlers/stage_actions.hpp"
#include "rooms/features/event_handlers/state_conditions.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "rooms/spawning/room_command_handler.hpp"
#include "support/stage_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class EventHandlers : public StageTest {
 protected:
  /// One handler with these fields and components, in a scene of its own. Its `TutorialEventAction`s are noted.
  Ref<SceneObject> AddRule(std::string_view fields, std::string_view components) {
    // Subscribes on the first rule of a test only, so that further rules do not add the listener
    // again.
    if (!std::exchange(listening_, true)) NoteEvents({"TutorialEvent"});
    // Doubled braces are literal for the formatter. The dot makes the manager take the handler on
    // its own object.
    return MakeObject(Format("{{EventHandlerManager: {{eventHandlers: .}}, EventHandlerHandlerEx: {{{0}}}, {1}}}",
                             fields, components));
  }

  /// A rule that notes every frame in which the condition holds.
  Ref<SceneObject> Watch(std::string_view type, std::string_view fields) {
    // Zero repeats means no limit here, so the rule goes on noting for as long as its condition
    // holds.
    return AddRule(Format("repeatTimes: 0, condtions: {0}, actions: .", type),
                   Format("{0}: {{{1}}}, TutorialEventAction: {{eventID: held}}", type, fields));
  }

  int FramesHeld(int frames = 3) {
    Step(frames);
    // Counts notes, not frames: two rules that hold in one frame give 2. Reading also discards the
    // notes, so a later call starts from nothing.
    return static_cast<int>(TakeNotes().size());
  }

  /// Runs the action once, in the next frame.
  void Run(std::string_view type, std::string_view fields) {
    // A stage time of 1 makes the condition below 9 hold, so the action is due in the next step.
    // This overwrites a stage time the test set earlier.
    room->OnStageTimeChanged(1);
    AddRule(Format("condtions: ., actions: {0}", type),
            Format("StageTimeConditon: {{maxTimeExclusive: 9}}, {0}: {{{1}}}", type, fields));
    Step();
  }

 private:
  bool listening_ = false;
};

// The first condition and action are in the default group and the second pair in group 1, so the
// letter noted tells which condition fired.
constexpr char kTwoGroups[] =
    R"(StageTimeConditon#a: {maxTimeExclusive: 9}, StageTimeConditon#b: {maxTimeExclusive: 9, group: 1},
  TutorialEventAction#a: {eventID: a}, TutorialEventAction#b: {eventID: b, group: 1})";
constexpr char kBoth[] =
    "condtions: [StageTimeConditon#a, ~, StageTimeConditon#b], actions: [TutorialEventAction#a, ~, "
    "TutorialEventAction#b]";

TEST_F(EventHandlers, EachConditionThatHoldsUsesARepeatAndRunsItsOwnGroup) {
  Begin("");
  NoteEvents({"OnEventExecute"});
  AddRule(Format("name: rule, repeatTimes: 3, {0}", kBoth), kTwoGroups);
  // No stage time has been reported, so neither condition holds and no repeat is used up.
  EXPECT_EQ(FramesHeld(), 0);
  room->OnStageTimeChanged(1);
  Step(5);
  // Both conditions hold in the first frame and use two of the three repeats. The third goes to
  // the first condition in the next frame, and nothing follows in the remaining frames.
  EXPECT_THAT(TakeNotes(), ElementsAre("TutorialEvent a", "OnEventExecute rule", "TutorialEvent b",
                                       "OnEventExecute rule", "TutorialEvent a", "OnEventExecute rule"));
}

TEST_F(EventHandlers, DelayedActionsOutliveTheHandlerAndAFailedDrawStillFinishesIt) {
  Begin("");
  room->OnStageTimeChanged(1);
  AddRule(Format("actionDelay: 1, {0}", kBoth), kTwoGroups);
  AddRule(Format("isEnabled: false, {0}", kBoth), kTwoGroups);
  // The draw is all but certain to fail. It must still finish the handler, otherwise it would draw
  // again in later frames until it succeeded.
  const auto unlucky = AddRule(Format("probability: 0.00001, {0}", kBoth), kTwoGroups);
  EXPECT_EQ(FramesHeld(45), 0);
  EXPECT_TRUE(unlucky->GetComponent<EventHandler::EventHandlerHandlerEx>()->isFinished);
  // Only the delayed rule notes anything, and only once, since one repeat is the default. The
  // disabled rule stays silent throughout.
  EXPECT_EQ(FramesHeld(100), 1);
}

TEST_F(EventHandlers, AConditionNeedsItselfAndOneEnabledSubCondition) {
  Begin("");
  room->OnStageTimeChanged(1);
  AddRule("repeatTimes: 0, condtions: StageTimeConditon, actions: .", R"(TutorialEventAction: {eventID: held},
    StageTimeConditon: {maxTimeExclusive: 2, subConditions: [TestCondition, ViewSwitchCondition, StageEventConditon]},
    TestCondition: {}, ViewSwitchCondition: {enabled: false}, StageEventConditon: {eventID: go})");
  // Would satisfy the view condition, but that one is disabled and so cannot stand in for a
  // sub-condition that holds.
  Messenger::Broadcast("ViewLoaded", std::string("view"));
  EXPECT_EQ(FramesHeld(), 0);
  Messenger::Broadcast("OnStageEvent", std::string("go"));
  // The stage event is the one sub-condition that holds, and one is enough. When the time reaches
  // the exclusive maximum of 2, the main condition fails and the event no longer helps.
  EXPECT_EQ(FramesHeld(), 3);
  room->OnStageTimeChanged(2);
  EXPECT_EQ(FramesHeld(), 0);
}

TEST_F(EventHandlers, ListeningConditionsHearOnlyTheirOwnEvent) {
  // The miss is a near one, such as the right event with another argument. Both are Lua arguments,
  // since the messages are sent from a script, as the game's scripts would send them.
  const struct {
    const char *type, *fields, *miss, *hit;
  } cases[] = {
      {"BattleEndCondition", "battleResult: Win", "'OnBattleEnd', 3", "'OnBattleEnd', 2"},
      {"CustomizedCameraOverCondition", "", "'OnStageFail'", "'OnCustomizedCameraOver'"},
      {"DialogueFinishCondition", "dialogueID: a", "'OnFinishDialogue', 'b'", "'OnFinishDialogue', 'a'"},
      {"TipFinishCondition", "tipID: a", "'OnFinishTip', 'b', false", "'OnFinishTip', 'a', false"},
      {"ViewSwitchCondition", "loadView: false, unloadView: true", "'ViewLoaded', 'x'", "'ClearView', 'x'"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.type);
    const auto rule = Watch(each.type, each.fields);
    // Lets the condition begin listening before anything is broadcast.
    Step();
    RunLua(Format("MessengerLuaHelper.Broadcast({0})", each.miss));
    EXPECT_EQ(FramesHeld(), 0);
    RunLua(Format("MessengerLuaHelper.Broadcast({0})", each.hit));
    EXPECT_EQ(FramesHeld(), 3);
    // A condition that has heard its event goes on holding, so the rule must go before the next
    // case counts its notes.
    DestroyImmediate(rule);
  }
}

TEST_F(EventHandlers, AVolumeReportsEachEntryOfAHeroButNotOfAnNpc) {
  Begin("/Zone: {position: [6, 1, 0], BoxCollider: {isTrigger: true}, EventTrigger: {triggerID: 4}}");
  Watch("TriggerCondition", "triggerID: 4");
  Watch("TriggerCondition", "triggerID: 5");
  PutHero({6, 0, 0});
  // The hero stays inside for three frames, but only the entry counts. The rule for volume 5 adds
  // nothing.
  EXPECT_EQ(FramesHeld(), 1);
  Watch("TriggerCondition", "triggerID: 4, triggerFlag: Exit");
  PutHero({0, 0, 0});
  // Leaving is noted by the new rule alone, since the first one waits for entries.
  EXPECT_EQ(FramesHeld(), 1);

  // Turns the same hero into an NPC, so the volume and the way in are unchanged and only this flag
  // can make the difference.
  hero->playerData.isNPC = true;
  PutHero({6, 0, 0});
  EXPECT_EQ(FramesHeld(), 0);
}

TEST_F(EventHandlers, AGuildQuestCountsOnlyWhileStarted) {
  InitRoom();
  // Made before the hero exists, this rule finds no quest and does not pick it up later. That is
  // why the same condition, added again below, gives 3 notes and not 6.
  Watch("GuildQuestCondition", "guildQuestID: 1");
  // Quest 1 is in state 1, which the condition takes as started; quest 2, in state 2, does not
  // count.
  MakeHero(kSelf, 1, 1, "guildQuests = {{questID = 1, questState = 1}, {questID = 2, questState = 2}}");
  Watch("GuildQuestCondition", "guildQuestID: 2");
  EXPECT_EQ(FramesHeld(), 0);
  Watch("GuildQuestCondition", "guildQuestID: 1");
  EXPECT_EQ(FramesHeld(), 3);
}

TEST_F(EventHandlers, StateConditionsFollowTheGamesLoading) {
  const auto game = Make<GameStatusManager>();
  Begin("");
  game->isEnteredScene = game->isLoadingCompleted = false;
  Watch("EnterSceneCondition", "");
  Watch("LoadingCompletedCondition", "");
  // The list holds a null and an object without a treasure box. That must not pass as all opened,
  // or the counts below would be one higher.
  Watch("TreasureBoxOpenCondition", "checkType: AllOpened, treasureBoxes: [~, .]");
  EXPECT_EQ(FramesHeld(1), 0);
  game->isEnteredScene = true;
  EXPECT_EQ(FramesHeld(1), 1);
  game->isLoadingCompleted = true;
  EXPECT_EQ(FramesHeld(1), 2);
}

TEST_F(EventHandlers, MonsterRulesFollowTheirSpawner) {
  Begin("/Wave: {RoomCommandHandler: {commandID: 1}}");
  At<RoomCommandHandler>("Wave")->Activate();
  ASSERT_TRUE(WaitUntil([] { return Monsters().size() == 2; }));
  NoteEvents({"OnEventExecute"});

  // The spawner exists only now, so the rules get it before they wake.
  const auto rules = MakeObject(R"(
active: false
EventHandlerManager: {eventHandlers: [All, First, Weak]}
/Weak: {EventHandlerHandlerEx: {name: weak, condtions: .}, MonsterHPCondition: {hpLessThan: 0.5}}
/First:
  EventHandlerHandlerEx: {name: first, repeatTimes: 0, condtions: ., actions: .}
  MonsterDeadCondition:
  KillMonsterAction:
/All: {EventHandlerHandlerEx: {name: all, condtions: .}, MonsterAllDeadCondition: {}})");
  const Ref<SceneObject> spawner = SceneObject::GetComponentInScenes<MonsterSpawner>()->GetObject();
  using namespace EventHandler;
  rules->GetComponentInChildren<MonsterHPCondition>()->monsterSpawner = spawner;
  rules->GetComponentInChildren<MonsterDeadCondition>()->monsterSpawner = spawner;
  rules->GetComponentInChildren<KillMonsterAction>()->monsterSpawners = {nullptr, spawner};
  rules->GetComponentInChildren<MonsterAllDeadCondition>()->monsterSpawners = {nullptr, spawner};
  // Wakes the rules only after their spawner references are set.
  rules->SetActive(true);

  // One wounded monster is not enough; the rule for weak monsters needs both below half.
  Monsters()[0]->ChangeHP(-60);
  EXPECT_EQ(FramesHeld(), 0);
  Monsters()[1]->ChangeHP(-60);
  Step(3);
  EXPECT_THAT(TakeNotes(), ElementsAre("OnEventExecute weak"));
  // One death triggers the first rule, whose action kills the other monster, and that in turn
  // meets the rule for all dead. The first rule is noted once although its repeats are unlimited.
  Monsters()[0]->Kill();
  StepSeconds(2);
  EXPECT_THAT(Monsters(), IsEmpty());
  EXPECT_THAT(TakeNotes(), ElementsAre("OnEventExecute first", "OnEventExecute all"));
}

TEST_F(EventHandlers, DialogueActionsAskAndRecordOnlyWhenTheyMust) {
  Begin("");
  // The show and record slots use what note() returns, so it has to be a true value: it makes a
  // dialogue count as shown and marks it as seen.
  RunLua(R"(seen = {}
    DialogueManager.showDialogueAction = function(id) return note('show', id) and id ~= 'refused' end
    DialogueManager.isDialogueTriggeredAction = function(id) return seen[id] end
    DialogueManager.recordTriggeredDialogueAction = function(id) seen[id] = note('record', id) end
    DialogueManager.closeTipAction = function(id) note('close', id) end)");

  // The second "once" finds its record and is not shown. "refused" is shown but turned down by the
  // slot, so it must not be recorded.
  for (const char* id : {"once", "once", "refused"}) {
    Run("ShowDialogueAction", Format("dialogueID: {0}, openCondition: NeverTriggered", id));
  }
  Run("ShowDialogueAction", "dialogueID: new, openCondition: StageNotCompleted");
  room->status.isCompleted = true;
  Run("ShowDialogueAction", "dialogueID: old, openCondition: StageNotCompleted");
  // No slot for showing tips is set, so this has no effect and must not fail.
  Run("ShowTipAction", "tipID: unheard");
  Run("ShowTipAction", "tipID: late, mode: Close, delay: 1");
  // "new" is not recorded because its condition asks about the stage and not about earlier
  // showings. "old" stays away since the stage is completed by then.
  EXPECT_THAT(TakeNotes(), ElementsAre("show once", "record once", "show refused", "show new"));
  StepSeconds(1.1f);
  EXPECT_THAT(TakeNotes(), ElementsAre("close late"));
}

TEST_F(EventHandlers, ActionsReachTheRoomAndSkipWhatIsMissing) {
  Begin("");
  // Runs these actions with no fields at all, so their targets and names are absent and they have
  // to cope without them.
  for (const char* type : {"GateAction", "KillMonsterAction", "ShowGameTipAction", "ShowTaskAimAction",
                           "FadeOutAudioAction", "PlayAudioAction", "ClosePortalBlockAction"}) {
    Run(type, "");
  }
  // The list holds a null and an object that has no gate.
  Run("GateAction", "gates: [~, .]");
  Run("LockCharactersAction", "");
  EXPECT_TRUE(room->IsLockingCharactersAI());
  Run("LockCharactersAction", "locked: false");
  EXPECT_FALSE(room->IsLockingCharactersAI());

  const auto completions = Count("OnStageComplete");
  Run("StageCompleteAction", "");
  EXPECT_EQ(*completions, 1);
  Run("EnableObjectAction", "mode: Disable, objects: [~, .]");
  // The dot names the action's own object, so disabling it hides the action from this search,
  // which shows that the null before it did not end the loop.
  EXPECT_FALSE(SceneObject::GetComponentInScenes<EventHandler::EnableObjectAction>());

  Run("RenderSettingsAction", "fog: true, fogStartDistance: 3, fogEndDistance: 30");
  EXPECT_TRUE(RenderSettings::Current().fog);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 30);

  RunLua("LuaFunctionHelper.OpenGameTipUI = note; LuaFunctionHelper.OpenTaskAimUI = note");
  Run("ShowGameTipAction", "locID: tip, delay: 0.5");
  Run("ShowTaskAimAction", "locID: aim, duration: 4");
  StepSeconds(0.6f);
  // The tip is requested first but waits 0.5 seconds, so the aim comes before it.
  EXPECT_THAT(TakeNotes(), ElementsAre("aim 4", "tip 1"));
}

}  // namespace
}  // namespace quillmoor
