/*
 * Runs small stages written as YAML and checks what their behaviours do to the room, its
 * characters, the camera and the scripts' slots. Begin() builds the room with a hero and starts
 * it, after which tests switch behaviours on and off by object name and step time forward. Most
 * results are read from the shared list of notes, whose order matters as much as its content; the
 * rest come from the room's lock count, the camera and the monsters.
 */
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/behaviours/stage_behaviors.hpp"
#include "rooms/spawning/room_command_handler.hpp"
#include "support/room_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// What the behaviours and the scripts' slots have done, in order.
std::vector<std::string> story;

// Empties the list as it returns it, so the next expectation sees only later entries.
std::vector<std::string> TakeStory() { return std::exchange(story, {}); }

// Notes "+name" when it activates and "-name" when it finishes. With endsItself it finishes inside
// its own activation, which puts both notes next to each other before any follow-up action runs.
class NotedBehavior : public RoomBehaviorRepeatable {
 public:
  bool endsItself = false;

 private:
  void OnActivatedInternal() override {
    story.push_back("+" + GetName());
    if (endsItself) End();
  }
  void OnFinishedInternal() override {
    story.push_back("-" + GetName());
    // While the finish callback runs, the behaviour still counts as running, but a nested End() is
    // refused. Without that refusal a finish could recurse.
    EXPECT_TRUE(isRunning());
    EXPECT_FALSE(End());
  }
};

ENGINE_TYPE(NotedBehavior, RoomBehaviorRepeatable) { type.Field("endsItself", &NotedBehavior::endsItself); }

class Behaviours : public RoomTest {
 protected:
  // The list lives at namespace scope and outlasts a fixture, so notes of an earlier test have to
  // be dropped.
  Behaviours() { story.clear(); }

  // The hero exists and loading is reported done before the room begins, so behaviours start in a
  // room that is ready.
  void Begin(std::string_view stage) {
    InitRoom(stage);
    hero = MakeHero(kSelf, 1);
    Messenger::Broadcast("LoadingTasksAllDone");
    room->Begin();
  }

  void Activate(std::string_view name) const { At<RoomBehavior>(name)->SetActivated(true); }
  void Deactivate(std::string_view name) const { At<RoomBehavior>(name)->SetActivated(false); }
  bool IsRunning(std::string_view name) const { return At<RoomBehavior>(name)->isRunning(); }

  // Steps the camera after the game in each frame, so it follows positions of the same frame.
  // Tests that only call Step() leave out this explicit late step.
  void Film(float seconds) {
    for (float time = 0; time < seconds; time += kStep) {
      Step();
      camera.LateStep();
    }
  }

  Ref<Player> hero;
  GameMainCamera& camera = GameMainCamera::Instance();
};

TEST_F(Behaviours, ConditionsAreTestedAtTheEndOfTheFrameAndActionsCascade) {
  Begin(R"(/A:
  RbcProbability:
  NotedBehavior: {endsItself: true, actionsOnActivated: [{behavoirs: [C, ~]}], actionsOnFinished: [{behavoirs: B}]}
/B: {NotedBehavior: {}}
/C: {NotedBehavior: {actionsOnActivated: [{type: Deactivate, behavoirs: [B, Any]}]}}
/Any: {RbcListenEvent: {eventID: Bell}, RbcBossValue: {bossValue: 1}, NotedBehavior: {}}
/All: {RbcListenEvent: {eventID: Bell}, RbcBossValue: {bossValue: 1}, NotedBehavior: {conditionCheckType: All}})");
  EXPECT_THAT(story, IsEmpty());
  // A activates and ends itself, and its finish action starts B before its activation action
  // starts C. C then deactivates B, which gives the final "-B". C also deactivates Any, which is
  // not running and so leaves no note. The null entry in A's list is passed over.
  Step();
  EXPECT_THAT(TakeStory(), ElementsAre("+A", "-A", "+B", "+C", "-B"));

  // The bell meets one of two conditions. That is enough for Any, while All waits for the boss
  // value too.
  Messenger::Broadcast("Bell");
  Step(3);
  EXPECT_THAT(TakeStory(), ElementsAre("+Any"));
  room->SetTotalBossValue(1);
  // Both conditions of All are met now, but a disabled behaviour does not start. The bell is not
  // rung again, so the run after enabling shows that it was remembered.
  At<RoomBehavior>("All")->SetEnabled(false);
  Step(3);
  EXPECT_THAT(story, IsEmpty());
  At<RoomBehavior>("All")->SetEnabled(true);
  Step();
  EXPECT_THAT(story, ElementsAre("+All"));
}

TEST_F(Behaviours, AnEndDuringTheDelayCancelsTheActivation) {
  Begin(
      "/A: {NotedBehavior: {activeDelay: 1}}\n/B: {NotedBehavior: {activeDelay: 1}}\n/C: {NotedBehavior: {activeDelay: "
      "1}}");
  for (const char* name : {"A", "B", "C"}) Activate(name);
  // At 0.9 seconds all three are still waiting out their delay of 1. A is deactivated and B ended,
  // so at 1.1 seconds only C activates. The other two still get their finish callback, hence "-A"
  // and "-B" without a "+".
  StepSeconds(0.9f);
  Deactivate("A");
  At<RoomBehavior>("B")->End();
  StepSeconds(0.2f);
  EXPECT_THAT(story, ElementsAre("-A", "-B", "+C"));
}

TEST_F(Behaviours, ARepeatableOneBeginsItsNumberOfTimesWithItsCooldownBetween) {
  Begin("/A: {RbcProbability: {}, NotedBehavior: {endsItself: true, maxExecutionTimes: 3, executionCooldown: 2}}");
  // A run leaves two notes. With a cooldown of 2 the runs fall at about 0, 2 and 4 seconds, so 3.9
  // seconds hold two runs and four notes. The third run brings six, and the maximum of 3 stops it
  // there.
  StepSeconds(3.9f);
  EXPECT_EQ(story.size(), 4u);
  StepSeconds(10);
  EXPECT_EQ(story.size(), 6u);
  // Reactivating grants the full three runs again, so six more notes follow.
  At<RoomBehavior>("A")->Reactivate();
  StepSeconds(10);
  EXPECT_EQ(story.size(), 12u);
}

TEST_F(Behaviours, AWaveThatIsCalledOffDiesAndRunsItsFinishActionsOnce) {
  Begin(
      R"(/Wave: {RoomCommandBehavoir: {actionsOnFinished: [{behavoirs: Next}]}, /Pack: {RoomCommandHandler: {commandID: 1}}}
/Hide: {RoomEnableCharacterBehavior: {mode: Disable, monsterSpawnerHandlers: Pack, includeSelfPlayer: true}}
/Empty: {RoomCommandBehavoir: {}}
/Next: {NotedBehavior: {}})");
  Activate("Wave");
  ASSERT_TRUE(WaitUntil([] { return Monsters().size() == 2; }));
  Activate("Hide");
  // The command handler names the whole pack, so the second monster is checked as well as the
  // hero, who is included by a flag of his own.
  EXPECT_TRUE(Monsters()[1]->locked());
  EXPECT_FALSE(Monsters()[1]->visible() || Monsters()[1]->collidable() || hero->visible());

  // Calling the wave off removes its monsters at once, with no step in between, and the finish
  // action must run a single time although the monsters go as well.
  Deactivate("Wave");
  EXPECT_THAT(Monsters(), IsEmpty());
  EXPECT_THAT(story, ElementsAre("+Next"));
  Activate("Empty");
  // With no command handler below it there is nothing to wait for, so the behaviour is over as
  // soon as it is activated.
  EXPECT_FALSE(IsRunning("Empty"));
}

TEST_F(Behaviours, ObjectsAndTheLookAtModeAreChangedAndPutBack) {
  Begin(R"(/Rock: {}
/Stage1: {RoomTriggerStageEventBehavoir: {eventID: quake}}
/Lesson: {RoomTutorialEventBehavior: {eventID: dodge}}
/Hide: {RoomEnableObjectBehavior: {mode: Disable, resetOnEnd: true, objects: [Rock, ~]}}
/Look: {RoomLookAtTargetBehavoir: {lookAtTargetOnRunning: MultiOpponent, resetOnEnd: true}})");
  for (const char* event : {"OnTriggerSpecialStageEvent", "TutorialEvent"}) {
    Messenger::AddListener(event, Callback<std::string>([event](auto id) { story.push_back(event + (" " + id)); }));
  }
  // Starts from 1 because the behaviour sets 2. A reset to 1 therefore shows that the earlier
  // value was kept and not replaced by a default.
  room->SetLookAtTargetOnRunning(1);
  for (const char* name : {"Stage1", "Lesson", "Hide", "Look"}) Activate(name);
  EXPECT_THAT(story, ElementsAre("OnTriggerSpecialStageEvent quake", "TutorialEvent dodge"));
  // The search with this flag does not return the disabled rock, so its result tells whether the
  // object is active. The null entry in the list must not stop the rock from being handled.
  EXPECT_FALSE(room->FindSceneObject("Rock", true));
  EXPECT_EQ(room->status.lookAtTargetOnRunning, 2);

  for (const char* name : {"Hide", "Look"}) Deactivate(name);
  EXPECT_TRUE(room->FindSceneObject("Rock", true));
  EXPECT_EQ(room->status.lookAtTargetOnRunning, 1);
}

TEST_F(Behaviours, TipsGoThroughTheScriptsSlotsAfterTheirDelay) {
  Begin(R"(/Game: {RoomShowGameTipBehavoir: {locID: run, delay: 1}}
/Late: {RoomShowGameTipBehavoir: {locID: never, delay: 1}}
/Monster: {RoomShowMonsterTipBehavior: {monsterID: 11, duration: 2}}
/Aim: {RoomShowTaskAimBehavoir: {locID: win, delay: 2}}
/Close: {RoomCloseGameTipBehavoir: {delay: 3}})");
  // Gives the Lua slots below a way to write into the same list as the C++ side.
  SetGlobal("note", Delegate<void(std::string)>([](std::string text) { story.push_back(text); }));
  // The game tip's slot keeps its closing callback for later, while the monster tip's slot calls
  // it before returning. This covers a tip that stays open and one that closes while it is being
  // opened.
  RunLua(R"(
    LuaFunctionHelper.OpenGameTipUI = function(id, time, closed) note(id .. " " .. time) closeTip = closed end
    LuaFunctionHelper.CloseGameTipUI = function() note("close") end
    LuaFunctionHelper.OpenMonsterTipUI = function(id, time, closed) note(id .. " " .. time) closed() end
    LuaFunctionHelper.CloseMonsterTipUI = function() note("close monster") end
    LuaFunctionHelper.OpenTaskAimUI = function(id, time) note(id .. " " .. time) end
  )");
  for (const char* name : {"Game", "Late", "Monster", "Aim", "Close"}) Activate(name);
  // The aim does not stay running through its delay of 2, yet its text still appears later.
  EXPECT_FALSE(IsRunning("Aim"));
  Deactivate("Late");
  StepSeconds(3.5f);
  // The first "close" comes from deactivating Late, whose own text never shows. The rest follows
  // the delays: the monster tip without one, "run" after 1 second, "win" after 2 and the closing
  // call after 3. The number after a text is not its delay, since the aim waits 2 and notes 1.
  EXPECT_THAT(TakeStory(), ElementsAre("close", "11 2", "close monster", "run 1", "win 1", "close"));
  EXPECT_FALSE(IsRunning("Monster") || IsRunning("Close"));

  EXPECT_TRUE(IsRunning("Game"));
  // Only the tip's own callback ends the Game behaviour; the closing call at 3 seconds left it
  // running. The second call finds it finished and must not close anything again.
  RunLua("closeTip() closeTip()");
  EXPECT_THAT(story, ElementsAre("close"));
}

TEST_F(Behaviours, ARobotLeavesWithItsBehaviourUnlessItDied) {
  Begin(R"(/A: {position: [3, 0, 4], RoomRobotBehavior: {localRobotID: 21}}
/B: {RoomRobotBehavior: {localRobotID: 22}}
/None: {RoomRobotBehavior: {}})");
  Activate("None");
  EXPECT_FALSE(IsRunning("None"));

  // Builds the robot and hands it over within the call, so both robots are in the room as soon as
  // their behaviours are activated.
  LuaFunctionHelper::CreateLocalRobot = [&](int id, auto built) {
    built(MakeHero(id, 1, 1, "isLocalRobot = true")->GetObject());
  };
  Activate("A");
  Activate("B");
  const Ref<Player> dismissed = room->GetPlayer(21), fallen = room->GetPlayer(22);
  EXPECT_EQ(dismissed->GetTransform().GetPosition(), Vector3(3, 0, 4));

  Deactivate("A");
  // A fallen robot ends its behaviour but keeps its object, while deactivating a behaviour
  // destroys a living one. The step lets both take effect before the references are tested.
  fallen->Kill();
  fallen->onDeadStateEnd();
  Step();
  EXPECT_FALSE(dismissed || IsRunning("B"));
  EXPECT_TRUE(fallen);
}

TEST_F(Behaviours, ACameraTripPausesTheBattleAndAlwaysComesBack) {
  Begin(R"(/Far: {position: [30, 0, 0]}
/Trip: {RoomMoveCameraBehavior: {target: Far, keepOffset: false, maxExecutionTimes: 2}}
/Nowhere: {RoomMoveCameraBehavior: {}})");
  // Has no target, so it must leave no lock behind; the count of 1 below belongs to Trip alone.
  Activate("Nowhere");
  Activate("Trip");
  Film(1.5f);
  EXPECT_EQ(room->lockingTimes(), 1);
  // Since keepOffset is off, the camera stands exactly on the target's position.
  EXPECT_EQ(camera.camera()->GetTransform().GetPosition(), Vector3(30, 0, 0));
  Film(1.7f);
  EXPECT_EQ(room->lockingTimes(), 0);
  EXPECT_FALSE(camera.isInFreeMoveMode());

  // A second activation works because maxExecutionTimes is 2. It is cut short on the way out, and
  // the camera must still travel back and release its lock.
  Activate("Trip");
  Film(0.5f);
  EXPECT_TRUE(camera.isInFreeMoveMode());
  Deactivate("Trip");
  Film(1.1f);
  EXPECT_FALSE(camera.isInFreeMoveMode());
  EXPECT_EQ(room->lockingTimes(), 0);
}

TEST_F(Behaviours, AnEntranceShotHoldsOneLockOfItsOwn) {
  Begin(R"(/Entrance:
  RoomPlayMonsterEnterCameraBehavoir: {cameraAnimName: sweep}
  /Rig: {active: false, RoomCamera: {}, ClipPlayer: {defaultClip: {name: sweep, length: 2}}})");
  LuaFunctionHelper::FadeInBlackScreen = [](Delegate<void()> then) { then(); };
  LuaFunctionHelper::FadeOutBlackScreen = [](Delegate<void()>) {};
  // Takes a lock that is not the shot's. The count therefore reads 2 during the shot and must fall
  // to 1, not 0, after it.
  room->Pause();
  Activate("Entrance");
  StepTimers(1.3f);
  EXPECT_EQ(room->lockingTimes(), 2);
  // At 1.5 seconds the shot is over although its clip lasts 2, so it does not wait for the clip's
  // last moment.
  StepTimers(0.2f);
  EXPECT_EQ(room->lockingTimes(), 1);
  EXPECT_FALSE(IsRunning("Entrance"));
}

TEST_F(Behaviours, TheCameraTakesAStagesOwnRangeAndTurnsToAPlace) {
  Begin(R"(/East: {position: [30, 0, 0]}
/Look: {RoomCameraLookAtBehavior: {target: East}}
/Wide: {RoomCameraStateBehavoir: {restoreOnEnd: true, cameraState: {range: {rotXInit: 45, disMin: 40, disMax: 40}}}})");
  const Transform& eye = camera.camera()->GetTransform();
  Activate("Wide");
  Activate("Look");
  Film(3);
  // The least and greatest distance are both 40, which leaves the camera one distance to settle
  // at. The tolerance of 2 allows for the rest of its motion.
  EXPECT_NEAR(Distance(eye.GetPosition(), hero->GetTransform().GetPosition()), 40, 2);
  EXPECT_GT(eye.Forward().Flat().Normalized().x, 0.9f);

  Deactivate("Wide");
  Film(3);
  // Ending Wide restores the former range, which brings the camera well inside the 40 it was held
  // at.
  EXPECT_LT(Distance(eye.GetPosition(), hero->GetTransform().GetPosition()), 25);
}

}  // namespace
}  // namespace quillmoor
