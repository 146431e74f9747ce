/*
 * Builds small scenes from inline YAML and checks how gates, transfer platforms, dialogue and tip
 * behaviours, speech bubbles, cutscenes, the map arrow and interaction prompts react. A test
 * drives its scene by activation, broadcasts, hero moves or Lua calls, lets time pass in steps,
 * then reads the resulting state. Lua functions that would open a screen are replaced by stubs
 * that write a note and keep the completion callback in a global, so the test decides when the
 * screen ends. TakeNotes hands over the notes since the previous call, so the order of the checks
 * matters.
 */
#include "characters/npc/puppet.hpp"
#include "engine/animation/cutscene.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/widgets/text/label.hpp"
#include "engine/widgets/text/rich_text.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/camera/game_main_camera.hpp"
#include "replication/character_sync_manager.hpp"
#include "replication/custom_room_message.hpp"
#include "rooms/behaviours/room_behavior.hpp"
#include "rooms/features/gate.hpp"
#include "rooms/features/map_indicator.hpp"
#include "rooms/features/transfer_platform.hpp"
#include "rooms/story/cutscene_manager.hpp"
#include "rooms/story/dialogue_3d_handler.hpp"
#include "rooms/story/dialogue_manager.hpp"
#include "support/near.hpp"
#include "support/stage_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Features : public StageTest {
 protected:
  Features()
      : StageTest(
            {{"resources/Effect/Star/Star.yaml", "{active: false, /Ray: {}}"}, {"effect/Push.yaml", "{tag: Push}"}}) {
    // The stubs store their callback in the globals close and faded, which a test calls to end a
    // dialogue, tip or fade. The fade stubs sit inside useFades, so a test has to ask for them;
    // once it has, nothing behind a black screen goes on until faded() is called.
    RunLua(R"(
      DialogueManager.showDialogueAction = function(id, done) close = done; return note('show', id) end
      DialogueManager.showTipAction = function(id, blocked, done) close = done; return note('tip', id, blocked) end
      DialogueManager.closeTipAction = function(id) return note('close', id) end
      function useFades()
        LuaFunctionHelper.FadeInBlackScreen = function(done) faded = done; note('fade in') end
        LuaFunctionHelper.FadeOutBlackScreen = function() note('fade out') end
      end)");
  }

  void SetActivated(std::string_view name, bool activated) const { At<RoomBehavior>(name)->SetActivated(activated); }
  bool IsRunning(std::string_view name) const { return At<RoomBehavior>(name)->isRunning(); }

  CutsceneManager& cutscenes = CutsceneManager::Instance();
};

// The gate's machine starts in BlankState#1, which is Closed. With revertOnFinish, ending the
// opener sends the gate back towards Closed instead of leaving it open.
constexpr char kGate[] = R"(/Opener:
  RoomGateBehavoir: {revertOnFinish: true}
  /North:
    Gate:
    ClipPlayer: {clips: [{name: still, length: 1}]}
    AIAnimationState: {name: still}
    AIBehaviors: {initialState: BlankState#1, states: [BlankState#1, BlankState#2, BlankState#3, BlankState#4]}
    BlankState#1: {name: Closed, animationStates: .}
    BlankState#2: {name: Opening, animationStates: .}
    BlankState#3: {name: Opened, animationStates: .}
    BlankState#4: {name: Closing, animationStates: .})";

TEST_F(Features, AGateMovesOnlyOnTheHostsCommandsThatNameIt) {
  Begin(kGate);
  const auto state = [&] { return At<AIBehaviors>("North")->currentState()->name; };
  // Broadcasts a room message as if player kSelf had sent it. The checks follow without a step in
  // between, so commands must take effect during the broadcast itself.
  const auto receive = [](std::string type, std::string text) {
    Messenger::Broadcast("OnReceiveCustomRoomMessage", CustomRoomMessage{kSelf, type, text});
  };

  SetActivated("Opener", true);
  EXPECT_EQ(state(), "Opening");
  // Each of these must be ignored: the first has a third field, the second names another gate, and
  // the third has the wrong message type.
  receive("GateCommand", "North|Closed|x");
  receive("GateCommand", "South|Closed");
  receive("Other", "North|Closed");
  EXPECT_EQ(state(), "Opening");
  // A well-formed command moves the gate to Opened. The Open() after it must not restart the
  // opening.
  receive("GateCommand", "North|Opened");
  At<Gate>("North")->Open();
  EXPECT_EQ(state(), "Opened");
  SetActivated("Opener", false);
  EXPECT_EQ(state(), "Closing");

  // Without the host role, a local Open() must leave the gate's state as it is.
  CharacterSyncManager::Instance().SetHost(false);
  At<Gate>("North")->Open();
  EXPECT_EQ(state(), "Closing");
}

TEST_F(Features, RunningAgainstAGatePlaysItsEffectAtIntervals) {
  GameSettings::playFX = true;
  GameGlobalSettings::Instance->playerOptions.hitGateEffectName = "Push";
  Load("Push", ResourceType::Effect);
  Begin("/Gate: {position: [0, 1, 5], BoxCollider: {isTrigger: true, size: [20, 1, 2]}, Gate: {}}");
  const auto effects = [] { return SceneObject::FindAllWithTag("Push"); };
  // The hero enters the trigger, which spans z 4 to 6, and leaves it again. It is not in the Run
  // state yet, so no effect may appear.
  PutHero({0, 0, 5});
  PutHero({0, 0, 0});
  EXPECT_THAT(effects(), IsEmpty());

  // Renaming the current state is enough to make the hero count as running, without playing a real
  // run. Gravity is off so that the steps do not pull the hero down.
  hero->GetCurrentState()->name = "Run";
  hero->moveAgent->EnableGravity(false);
  PutHero({0, 0, 5});
  ASSERT_EQ(effects().size(), 1u);
  // With the hero at z 5, the effect belongs half a unit further along z and at height 1.
  EXPECT_TRUE(Near(effects()[0]->GetTransform().GetPosition(), {0, 1, 5.5f}, 0.05f));

  // The hero's two colliders both count the half second down. Once it has played there, standing still is silent.
  PutHero({1, 0, 5});
  // Two colliders use up the half second twice as fast. After 0.1 s they have counted about 0.2 s,
  // which is too little; after 0.3 s at least 0.6 s, so the second effect falls between the two
  // checks.
  StepSeconds(0.1f);
  EXPECT_EQ(effects().size(), 1u);
  StepSeconds(0.2f);
  EXPECT_EQ(effects().size(), 2u);
  StepSeconds(1);
  EXPECT_EQ(effects().size(), 2u);
}

// The children of Far are the places to arrive at, in order. They differ in x, and only Second is
// turned, so position and direction both tell which place a hero got.
constexpr char kPlatform[] = R"(/Travel:
  RoomTransferBehaviour:
  /Far:
    TransferPlatform: {currentScene: .}
    /First: {position: [10, 0, 0]}
    /Second: {position: [20, 0, 0], rotation: [0, 90, 0]})";

// The replica has the lower ID and takes First, although this client does not move it. The own
// hero is therefore next in line and lands on Second, at x 20.
TEST_F(Features, ATransferMovesTheOwnHeroesInOrderOfIDBehindTheBlackScreen) {
  Begin(kPlatform);
  // Single player mode goes off before the second hero is made, and the assertion makes sure that
  // this hero really is a replica. Otherwise the check that it stays put would prove nothing.
  CharacterSyncManager::Instance().isSinglePlayerMode = false;
  const Ref<Player> replica = MakeHero(3, 1);
  ASSERT_TRUE(replica->syncAgent.isSlave());
  GameGlobalSettings::Instance->sceneManagementOptions.transferCompletedDelay = 0.5f;
  RunLua("useFades()");
  Ref<SceneObject> arrivedIn;
  Messenger::AddListener("OnTransferCompleted", Callback<Ref<SceneObject>>([&](auto scene) { arrivedIn = scene; }));

  // Until the fade has finished, the characters are locked and free picking is on, but nobody has
  // been moved yet.
  SetActivated("Travel", true);
  Step(5);
  EXPECT_TRUE(room->IsLockingCharactersAI() && room->status.freePicking);
  EXPECT_LT(hero->GetTransform().GetPosition().x, 5);

  // The end of the fade moves the hero within the same call. The fade out has to wait for
  // transferCompletedDelay, so at 0.4 s of 0.5 s the transfer is still running.
  RunLua("faded()");
  EXPECT_NEAR(hero->GetTransform().GetPosition().x, 20, 0.01);
  EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vector3::right));
  EXPECT_LT(replica->GetTransform().GetPosition().x, 5);
  StepSeconds(0.4f);
  EXPECT_THAT(TakeNotes(), ElementsAre("fade in"));
  EXPECT_TRUE(IsRunning("Travel"));

  // By 0.6 s the delay is over: the screen fades out, the lock and free picking are undone, and
  // the message carries the scene object that currentScene names, here Far itself.
  StepSeconds(0.2f);
  EXPECT_THAT(TakeNotes(), ElementsAre("fade out"));
  EXPECT_FALSE(IsRunning("Travel") || room->IsLockingCharactersAI() || room->status.freePicking);
  EXPECT_EQ(arrivedIn, &At<Transform>("Far")->GetObject());
}

TEST_F(Features, ALoneTransferNeedsNoHostOrFadeAndClampsItsPlace) {
  InitRoom(kPlatform);
  // Heroes 1, 2 and 3 come before the own hero in order of ID, which gives it index 3. There are
  // only two places, so the index is clamped to the last one, at x 20.
  for (const int id : {1, 2, 3}) MakeHero(id, 1);
  hero = MakeHero(kSelf, 1);
  CharacterSyncManager::Instance().SetHost(false);
  room->OnReceivePuppetRequest(Table(Format("{{ownerNetworkID = {0}, puppetID = 1}}", hero->networkID())));
  // The puppet does not appear at once after the request, so the test waits until it is listed
  // among the fightable characters.
  ASSERT_TRUE(WaitUntil([] { return !RoomStatic::GetFightableCharacters<Puppet>().empty(); }));
  const Ref<Puppet> puppet = RoomStatic::GetFightableCharacters<Puppet>().front();

  bool finished = false;
  // The platform is run directly, without its room behaviour. The callback has to come before
  // OnActive returns, as no time is stepped, and the puppet is killed instead of being taken
  // along.
  At<TransferPlatform>("Far")->OnActive(false, [&] { finished = true; });
  EXPECT_TRUE(puppet->isDead);
  EXPECT_TRUE(finished);
  EXPECT_NEAR(hero->GetTransform().GetPosition().x, 20, 0.01);
}

TEST_F(Features, DialogueAndTipBehavioursFollowTheirScreens) {
  Begin(R"(/Talk: {RoomDialogueBehavior: {dialogueID: hello}}
/Hint: {RoomShowTipBehavoir: {tipID: run, blocked: true}}
/Cut: {RoomShowTipBehavoir: {tipID: cut}}
/Late: {RoomShowTipBehavoir: {tipID: late, delay: 1}})");

  for (const char* name : {"Talk", "Hint"}) {
    SetActivated(name, true);
    EXPECT_TRUE(IsRunning(name));
    // The screen's callback is called twice; the behaviour must simply end and stay ended.
    RunLua("close() close()");
    EXPECT_FALSE(IsRunning(name));
  }
  EXPECT_THAT(TakeNotes(), ElementsAre("show hello", "tip run true"));

  // Ending a behaviour whose tip is up has to close that tip. Late is ended at 0.5 s of its 1 s
  // delay: it still asks for a close, but the second that follows must not bring up the tip after
  // all.
  SetActivated("Cut", true);
  SetActivated("Cut", false);
  SetActivated("Late", true);
  StepSeconds(0.5f);
  SetActivated("Late", false);
  StepSeconds(1);
  EXPECT_THAT(TakeNotes(), ElementsAre("tip cut false", "close cut", "close late"));
}

// Texts are read from text1 upwards until a number is missing, so text3 is lost when there is no
// text2. A repeated ID is logged and dropped, and a row without texts is not valid.
TEST_F(Features, BubbleRowsEndAtTheFirstGapAndTheFirstRowWins) {
  RunLua(
      R"(DialogueManager.InitDialogue3D{{dialogueID = 'gap', text1 = 'a', text3 = 'c'}, {dialogueID = 'gap', text1 = 'z'},
            {dialogueID = 'any', randomly = true, text1 = 'a', text2 = 'b'}, {dialogueID = 'mute'}}
            assert(not DialogueManager.GetDialogue3DData('mute').valid))");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Duplicated dialogue 3D data [gap]"));
  EXPECT_THAT(DialogueManager::GetDialogue3DData("gap")->texts(), ElementsAre("a"));

  // A random row yields one text per call. The set collects the different results in sorted order,
  // and with even odds 20 draws miss one of the two only about once in 500,000 runs.
  std::set<std::vector<std::string>> picks;
  for (int i = 0; i < 20; ++i) picks.insert(DialogueManager::GetDialogue3DData("any")->texts());
  EXPECT_THAT(picks, ElementsAre(ElementsAre("a"), ElementsAre("b")));
  DialogueManager::ClearData();
  EXPECT_FALSE(DialogueManager::GetDialogue3DData("gap"));
}

// Each text lasts two seconds, so three of them end at 6 s. Distance only hides the text; the
// clock behind it runs on.
TEST_F(Features, ABubbleCyclesItsTextsAlsoWhileTheHeroIsTooFarToSeeThem) {
  Begin(R"(/Speaker: {position: [14, 0, 0]}
/Bubble:
  active: false
  Dialogue3DHandler: {plainTextRoot: Plain, richTextRoot: Rich}
  /Plain: {Label: {}}
  /Rich: {RichText: {}})");
  const auto bubble = At<Dialogue3DHandler>("Bubble");
  const std::vector<std::string> texts = {"one", "two", "three"};
  bubble->Begin(texts, false, At<Transform>("Speaker"));
  EXPECT_EQ(At<Label>("Plain")->GetText(), "one");
  EXPECT_TRUE(IsOn("Plain") && !IsOn("Rich"));

  // Moving the speaker from x 14 to 16 takes it out of sight range. The label still changes to the
  // second text while its root is off.
  At<Transform>("Speaker")->SetPosition({16, 0, 0});
  StepSeconds(2.1f);
  EXPECT_EQ(At<Label>("Plain")->GetText(), "two");
  EXPECT_FALSE(IsOn("Plain"));
  // The total is now 5.9 s, just short of the end, and the next 0.2 s go past it.
  StepSeconds(3.8f);
  EXPECT_TRUE(IsOn("Bubble"));
  StepSeconds(0.2f);
  EXPECT_FALSE(IsOn("Bubble"));

  // A bubble that has ended can be begun again. The second argument selects the rich text root,
  // and a speaker is not required.
  bubble->Begin(texts, true, nullptr);
  EXPECT_EQ(At<RichText>("Rich")->GetText(), "one");
  EXPECT_TRUE(IsOn("Rich") && !IsOn("Plain"));
}

constexpr char kCutscenes[] =
    R"(/Intro: {tag: Intro, Cutscene: {duration: 1}, CutsceneTrigger: {startOn: CutsceneEvent, eventID: go}}
/Outro: {tag: Outro, Cutscene: {duration: 1}, CutsceneTrigger: {startOn: StageComplete}})";

TEST_F(Features, TheStagesCutsceneHoldsTheRoomAndOnlyTheLastWaiterHearsItsEnd) {
  Begin("/CutsceneRoot: {tag: Dawn, Cutscene: {duration: 1}}");
  NoteEvents({"OnStageEvent", "TutorialEvent"});
  // The first waiter runs at once because no cutscene is pending. The other two come after
  // PlayCutscene, and the later one replaces the earlier, so "first" never shows up in the notes.
  RunLua(R"(useFades()
            RoomStatic.WaitCutscene(function() note('idle') end)
            RoomStatic.PlayCutscene()
            RoomStatic.WaitCutscene(function() note('first') end)
            RoomStatic.WaitCutscene(function() note('second') end))");
  // Asking for the cutscene only starts the fade. The room is locked and the main camera switched
  // off when the fade is over.
  EXPECT_FALSE(room->IsLockingCharactersAI());
  RunLua("faded()");
  EXPECT_TRUE(room->IsLockingCharactersAI());
  EXPECT_FALSE(GameMainCamera::Instance().camera()->IsEnabled());

  StepSeconds(1.1f);
  EXPECT_FALSE(room->IsLockingCharactersAI());
  EXPECT_TRUE(GameMainCamera::Instance().camera()->IsEnabled());
  EXPECT_THAT(TakeNotes(),
              ElementsAre("idle", "fade in", "OnStageEvent CutsceneStarted:Dawn", "fade out",
                          "OnStageEvent CutsceneCompleted:Dawn", "TutorialEvent CutsceneCompleted:Dawn", "second"));

  // A stop during the fade must cancel the start. The late faded() may neither play the cutscene
  // nor send its events, which would show up as further notes.
  RoomStatic::PlayCutscene();
  cutscenes.Stop();
  RunLua("faded()");
  EXPECT_THAT(TakeNotes(), ElementsAre("fade in"));
}

TEST_F(Features, CutscenesThatReplaceOrFollowEachOtherLeaveTheRoomRunning) {
  Begin("", kCutscenes);
  NoteEvents({"OnStageEvent"});
  Messenger::Broadcast("CutsceneEvent", std::string("other"));
  EXPECT_THAT(TakeNotes(), IsEmpty());
  // Finishing the room starts Outro while Intro still plays. One lock instead of two shows that
  // the replaced cutscene gave its own back.
  Messenger::Broadcast("CutsceneEvent", std::string("go"));
  room->Finish();
  EXPECT_EQ(room->lockingTimes(), 1);

  // This listener starts Intro from within Outro's completion message, so a new cutscene begins
  // while the old one is still being wound up.
  RunLua(R"(MessengerLuaHelper.AddListener('TutorialEvent', 1, function(id)
              if id == 'CutsceneCompleted:Outro' then MessengerLuaHelper.Broadcast('CutsceneEvent', 'go') end
            end))");
  // Outro and the second Intro take one second each, so 2.5 s cover both. A count of zero then
  // means that each lock was matched by a release.
  StepSeconds(2.5f);
  EXPECT_EQ(room->lockingTimes(), 0);
  EXPECT_THAT(TakeNotes(), ElementsAre("OnStageEvent CutsceneStarted:Intro", "OnStageEvent CutsceneCompleted:Intro",
                                       "OnStageEvent CutsceneStarted:Outro", "OnStageEvent CutsceneCompleted:Outro",
                                       "OnStageEvent CutsceneStarted:Intro", "OnStageEvent CutsceneCompleted:Intro"));
}

TEST_F(Features, ACutsceneEffectFollowsItsObjectUntilItsActionEnds) {
  const auto actor = MakeObject("{/Hand: {position: [1, 2, 3]}}");
  actor->SetName("Actor");
  // Only the first action is complete. The second follows a path that does not exist and the third
  // names a missing resource; both must be logged without stopping the first.
  const auto cutscene = MakeObject(R"(
Cutscene:
CGPlayEffect#held: {effectRes: Star, followPosition: Actor/Hand, duration: 1}
CGPlayEffect#lost: {effectRes: Star, followPosition: Actor/Tail, duration: 1}
CGPlayEffect#unknown: {effectRes: Moon})");
  cutscene->GetComponent<Cutscene>()->Play();
  Step();
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Can not find follow position object: Actor/Tail"));
  EXPECT_EQ(log.Take("Can not find res Effect/Moon/Moon"), 1);

  const Ref<SceneObject> ray = SceneObject::Find("Ray");
  // Ray is a child inside the effect, so the layer has to be set on the whole hierarchy and not
  // just on its root.
  EXPECT_EQ(ray->GetLayer(), 8);
  // Hand sits at (1, 2, 3) below the actor, so moving the actor to x 4 puts both the hand and the
  // effect at (5, 2, 3).
  actor->GetTransform().SetPosition({4, 0, 0});
  Step();
  EXPECT_TRUE(Near(ray->GetTransform().GetPosition(), {5, 2, 3}));
  StepSeconds(1);
  EXPECT_FALSE(ray);
}

TEST_F(Features, TheArrowPointsToADistantWaveAndChangesAtMostEveryTwoSeconds) {
  Begin(R"(/Wave: {position: [12, 3, 0], RoomCommandHandler: {commandID: 1, canBeMapIndicated: true}}
/Indicator: {MapIndicator: {}, /Arrow: {active: false}})");
  At<MapIndicator>("Indicator")->Setup(hero, true);
  // The player's setting alone does not show the arrow; the room's status has to enable it as
  // well.
  GameSettings::mapIndicator = true;
  Step();
  EXPECT_FALSE(IsOn("Arrow"));
  room->status.mapIndicatorEnabled = true;
  Step();
  EXPECT_TRUE(IsOn("Arrow"));
  // The wave lies 3 units higher, yet the arrow points exactly along x, so the height is left out
  // of the direction.
  EXPECT_TRUE(Near(At<Transform>("Arrow")->Forward(), Vector3::right));

  // The wave is now 8 units away instead of 12, which is too near for an arrow. The arrow still
  // stays for the rest of its two seconds: it is on at 1.8 s and off at 2.1 s.
  PutHero({4, 0, 0});
  StepSeconds(1.8f);
  EXPECT_TRUE(IsOn("Arrow"));
  StepSeconds(0.3f);
  EXPECT_FALSE(IsOn("Arrow"));

  PutHero({-4, 0, 0});
  // After a new Setup, one step is enough to show the arrow; the two seconds are not waited out
  // again.
  At<MapIndicator>("Indicator")->Setup(hero, false);
  Step();
  EXPECT_TRUE(IsOn("Arrow"));

  // The opponent stands 2 units from the hero, which hides the arrow although the wave is 16 units
  // away.
  MakeHero(kSelf + 1, 1, 1, "faction = 2")->SetPosition({-6, 0, 0});
  StepSeconds(2.1f);
  EXPECT_FALSE(IsOn("Arrow")) << "an opponent is near";
}

TEST_F(Features, PromptsFollowTheHeroUntilTheyAreUsed) {
  Begin(R"(/Lever: {EventActionTrigger: {eventID: Pulled}}
/Sign: {position: [5, 0, 0], TipActionTrigger: {tipID: read, blocked: true}}
/Elder: {position: [10, 0, 0], DialogueActionTrigger: {dialogueID: chat, checkRadius: 2}})");
  RunLua(R"(LuaFunctionHelper.ShowInteractionCustom = function(done) use = done; note('custom') end
            LuaFunctionHelper.ShowInteractionTip = function(id, blocked) note(id, blocked) end
            LuaFunctionHelper.ShowInteractionDialogue = function(id) note(id) end
            LuaFunctionHelper.CloseInteraction = function() note('close') end)");
  // The hero starts at the lever, whose prompt came up before the stubs were in place. It leaves
  // it (close), reaches the sign (read), comes within 1.8 of the elder's radius of 2 (close,
  // chat), leaves (close) and returns to the lever (custom).
  for (const float x : {3.0f, 5.0f, 8.2f, -3.0f, 0.0f}) PutHero({x, 0, 0});
  EXPECT_THAT(TakeNotes(), ElementsAre("close", "read true", "close", "chat", "close", "custom"));

  const auto pulls = Count("Pulled");
  // The second use() must not pull the lever again. Once used, the lever offers no prompt when the
  // hero leaves and comes back.
  RunLua("use() use()");
  for (const float x : {3.0f, 0.0f}) PutHero({x, 0, 0});
  EXPECT_EQ(*pulls, 1);
  EXPECT_THAT(TakeNotes(), IsEmpty());
}

}  // namespace
}  // namespace quillmoor
