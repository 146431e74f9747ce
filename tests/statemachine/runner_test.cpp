/*
 * Drives a small state machine through changes, loops, triggers and cooldowns, and checks the
 * tables and helpers around it: curves, state numbers, transition times, common states and timed
 * memory. The first fixture instantiates one YAML machine made of test types that count their
 * entries, exits, firings and armings; a test flips a switch or asks for a change, steps the world
 * and reads the counters. The tests of the second fixture build the objects they need themselves.
 * Curves and state numbers sit in static data that outlives a single object, so what was loaded
 * first matters there.
 */
#include "app/game_manager.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/json.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "statemachine/animation/anim_curve_manager.hpp"
#include "statemachine/animation/animation_transition_manager.hpp"
#include "statemachine/runner/ai_animation_state.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/runner/basic_triggers.hpp"
#include "statemachine/runner/cooldown_base_state.hpp"
#include "statemachine/states/character_base_state.hpp"
#include "statemachine/support/blackboard.hpp"
#include "statemachine/support/character_states_manager.hpp"
#include "support/content.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Counts in the hooks that the machine calls, and hands each call on to the base class, whose
// cooldown and animation work must still be done.
class CountingState : public CooldownBaseState {
 public:
  int entries = 0;
  int exits = 0;
  int firings = 0;  ///< Of an action at frame 7.

 private:
  void Init(AIBehaviors& fsm, const InitParam* param) override {
    CooldownBaseState::Init(fsm, param);
    ++entries;
  }
  void DoAction(AIBehaviors& fsm) override {
    CooldownBaseState::DoAction(fsm);
    // The result is added as 0 or 1, so a frame that matched in two updates would show up as 2.
    firings += IsFrameJustMatched(7);
  }
  void StateEnded(AIBehaviors& fsm) override {
    ++exits;
    CooldownBaseState::StateEnded(fsm);
  }
};

// A trigger worked by hand: a test sets the switch, and armings tells how often the machine has
// initialized the trigger.
class SwitchTrigger : public BaseTrigger {
 public:
  bool on = false;
  int armings = 0;

 private:
  void Init(AIBehaviors&) override { ++armings; }
  bool Evaluate(AIBehaviors&) override { return on; }
};

// Both types are declared to the engine because the YAML below refers to them by name. Their
// counters are not listed, as just the tests read them.
ENGINE_TYPE(CountingState, CooldownBaseState) {}
ENGINE_TYPE(SwitchTrigger, BaseTrigger) {}

/// Idles on a looping clip; a trigger starts a swing of 15 frames, whose end leads back.
constexpr char kMachine[] = R"(
ClipPlayer:
  clips: [{name: idle, length: 1}, {name: swing, length: 0.5}]
LegacyAnimationCallback:
AIBehaviors:
  initialState: Idle
  states: [Idle, ~, Swing, Stun]
  triggers: Stun:SwitchTrigger
  animationCallbackComponent: LegacyAnimationCallback
  animationCallbackMethodName: OnAnimationState
/Idle:
  CountingState: {name: Idle, animationStates: ., triggers: [~, .]}
  AIAnimationState: {name: idle, animationWrapMode: Loop}
  SwitchTrigger: {transitionState: Swing}
/Swing:
  CountingState: {name: Swing, animationStates: ., triggers: .}
  AIAnimationState: {name: swing, animationWrapMode: Once}
  StateEndTrigger: {transitionState: Idle}
/Stun:
  CountingState: {name: Stun, animationStates: ../Idle}
  SwitchTrigger: {transitionState: .}
)";

// A swing of 0.5 seconds has 15 frames, so the clips run at 30 frames a second. attackKey belongs
// to Idle and leads to Swing, while stunned is listed on the machine itself and can lead to Stun
// without Idle or Swing naming it.
class Runner : public WorldTest {
 protected:
  Runner() {
    Make<GameGlobalSettings>();
    fsm = MakeObject(kMachine)->GetComponent<AIBehaviors>();
    idle = Cast<CountingState>(fsm->GetStateByName("Idle"));
    swing = Cast<CountingState>(fsm->GetStateByName("Swing"));
    stun = Cast<CountingState>(fsm->GetStateByName("Stun"));
    attackKey = idle->GetComponent<SwitchTrigger>();
    stunned = stun->GetComponent<SwitchTrigger>();
    // This step brings the machine into Idle, from which the tests start.
    Step();
  }

  Ref<AIBehaviors> fsm;
  Ref<CountingState> idle, swing, stun;
  Ref<SwitchTrigger> attackKey, stunned;
};

// The three step lengths move the clip by 0.125, about 0.67 and 4.5 frames. The last one can jump
// from frame 4 to frame 9, so the action has to fire when frame 7 is passed, not just when it is
// met.
TEST_F(Runner, FrameActionFiresOnceAtAnyFrameRateAndAcrossHitStop) {
  for (const float frameTime : {1 / 240.0f, 1 / 45.0f, 0.15f}) {
    step = frameTime;
    swing->firings = 0;
    attackKey->on = true;
    Step();
    // The switch is on for a single update, or Idle would start another swing as soon as it was
    // back.
    attackKey->on = false;
    ASSERT_TRUE(StepUntil([&] { return swing->GetCurrentAnimationFrame() >= 7; }));
    // The pause comes right after the firing. One second is twice the length of the clip, so a
    // machine that is still in Swing shows that the pause holds, and the standing frame must not
    // fire again.
    swing->PauseAnim(5);
    StepSeconds(1.0f);
    EXPECT_EQ(fsm->currentState(), swing);
    swing->ResumeAnim();

    ASSERT_TRUE(StepUntil([&] { return fsm->currentState() == idle; }));
    EXPECT_EQ(swing->firings, 1) << frameTime;
    EXPECT_EQ(swing->GetCurrentAnimationFrame(), 15);
  }
}

TEST_F(Runner, LoopsCountOnlyFromInsideTheRangeAndResumeAtItsStart) {
  swing->allowLoop = true;
  swing->loopBeginFrame = 3;
  swing->loopEndFrame = 10;
  swing->maxLoopTimes = 2;
  // Waits until the clip has come to the given frame, enters Swing anew and returns the loop count
  // after that entry. The very first call comes from Idle and merely starts the swing.
  const auto enterFrom = [&](int frame) {
    EXPECT_TRUE(StepUntil([&] { return swing->GetCurrentAnimationFrame() >= frame; }));
    fsm->ChangeActiveState(swing);
    return swing->stateLoopedTimes();
  };
  // A braced list is evaluated from left to right, so the entries happen in the order written.
  // Frame 8 lies within the range of 3 to 10 and counts as loop 1, then 2, and the limit of 2
  // keeps the third at 2.
  EXPECT_THAT((std::array{enterFrom(0), enterFrom(8), enterFrom(8), enterFrom(8)}), ElementsAre(0, 1, 2, 2));
  // The begin frame 3 at 30 frames a second is 0.1 seconds, so the clip resumes there even when
  // the limit has been reached.
  EXPECT_FLOAT_EQ(fsm->GetComponent<ClipPlayer>()->GetState("swing")->time, 0.1f);
  swing->modeOnReachMax = AnimationBasedState::MaxLoopTimesMode::Repeat;
  // In this mode the count starts over at 0 instead of staying at the limit. Frame 12 is behind
  // the range, so entering from there is no loop and gives 0 again.
  EXPECT_THAT((std::array{enterFrom(8), enterFrom(8), enterFrom(12)}), ElementsAre(0, 1, 0));
  // Six of the seven entries waited until frame 7 had passed, and each of these runs fired once.
  EXPECT_EQ(swing->firings, 6);
}

TEST_F(Runner, RulesAndTheHandlerRefuseOrRedirectAChange) {
  // The rule admits changes from any state to Stun, so while it is there the change to Swing is
  // refused.
  fsm->transitionRules.push_back(
      std::make_shared<AIBehaviors::TransitionRule>(AIBehaviors::TransitionRule{{"*"}, {"Stun"}}));
  fsm->ChangeActiveState(swing);
  fsm->transitionRules.clear();
  fsm->ChangeActiveState(nullptr);
  fsm->stateChangeHandler = [](auto, auto) { return Ref<BaseState>(); };
  fsm->ChangeActiveState(swing);
  // A rule that does not fit, a null state and a handler that answers null have each left the
  // machine in Idle.
  EXPECT_EQ(idle->exits, 0);

  std::vector<std::string> changes;
  fsm->onStateChanged +=
      [&](Ref<BaseState> now, Ref<BaseState> before) { changes.push_back(before->name + ">" + now->name); };
  // The handler's answer takes the place of the state asked for. The second request thus leads
  // from Stun to Stun, which is a full change: the state is left, entered again and reported.
  fsm->stateChangeHandler = [&](auto, auto) { return stun; };
  fsm->ChangeActiveState(swing);
  fsm->ChangeActiveState(swing);
  EXPECT_THAT(changes, ElementsAre("Idle>Stun", "Stun>Stun"));
  EXPECT_EQ(stun->exits, 1);
}

TEST_F(Runner, RefusedGlobalTriggerTriesTwiceAndEveryChangeArmsItAgain) {
  int attempts = 0;
  // The comma counts the attempt first and then answers with no state, which refuses the change.
  fsm->stateChangeHandler = [&](auto, auto) { return ++attempts, Ref<BaseState>(); };
  stunned->on = true;
  Step();
  // After the refusal the trigger is still on, and it asks a second time within the same update.
  EXPECT_EQ(attempts, 2);

  fsm->stateChangeHandler = nullptr;
  const int armings = stunned->armings;
  // Now the change is accepted. Although the switch stays on, Stun is entered once in this update,
  // and the change initializes the global trigger once more.
  Step();
  EXPECT_EQ(stun->entries, 1);
  EXPECT_EQ(stunned->armings, armings + 1);
}

TEST_F(Runner, TriggerNeedsItsConditionASubTriggerAndAnAvailableState) {
  const auto first = Make<SwitchTrigger>(), second = Make<SwitchTrigger>();
  // The switch is off, so inverting its result makes the trigger pass.
  attackKey->invertResult = true;
  EXPECT_TRUE(attackKey->CheckEvaluate(*fsm));
  attackKey->AddSubTrigger(first);
  attackKey->AddSubTrigger(second);
  // With sub-triggers present its own condition is no longer enough: at least one of them has to
  // pass too, and both are off.
  EXPECT_FALSE(attackKey->CheckEvaluate(*fsm));
  second->on = true;
  // The condition and one sub-trigger are met now, so the refusal is due to the trigger being
  // disabled.
  attackKey->SetEnabled(false);
  EXPECT_FALSE(attackKey->CheckEvaluate(*fsm));
  attackKey->SetEnabled(true);

  // The trigger keeps passing from here on, so it is the cooldown that holds Swing back. Its 2
  // seconds run from the end of the swing: no new entry after 1.9 seconds, but one by 2.1. Counted
  // from the start, they would have been over about half a second earlier.
  swing->cooldownable = true;
  swing->cooldownTime = 2.0f;
  ASSERT_TRUE(StepUntil([&] { return swing->exits == 1; }));
  StepSeconds(1.9f);
  EXPECT_EQ(swing->entries, 1);
  StepSeconds(0.2f);
  EXPECT_EQ(swing->entries, 2);
}

TEST_F(Runner, StateMayBeEnteredAgainWithItsOwnParameters) {
  const BaseState::InitParam param = {{"hitIntensity", 2}, {"moveDir", Vector3::up}};
  fsm->ChangeActiveState(swing, &param);
  // The argument is the state's own initParam, which this entry sets anew, so clearing it before
  // reading the argument would lose the values.
  fsm->ChangeActiveState(swing, &swing->initParam);
  EXPECT_EQ(swing->initParam.Get("hitIntensity"), Value(2));
  // An entry without parameters must not see those of the entry before.
  fsm->ChangeActiveState(swing);
  EXPECT_TRUE(swing->initParam.empty());
}

TEST_F(Runner, FrozenMachineKeepsItsStateTime) {
  // The switch stays on throughout, so a machine that still evaluated its triggers would move on
  // to Swing.
  attackKey->on = true;
  const float time = idle->stateTime();
  Time::SetScale(0.0f);
  Step(3);
  // Time runs again before the machine is deactivated, so the second half tests the inactive
  // object by itself.
  Time::SetScale(1.0f);
  fsm->SetActive(false);
  Step(3);
  EXPECT_EQ(fsm->currentState(), idle);
  EXPECT_EQ(idle->stateTime(), time);
}

TEST_F(Runner, FramesAndChangesWithParametersAllocateNothing) {
  const BaseState::InitParam param = {{"hitIntensity", 2}};
  // One second is longer than the swing, so a round covers the entry, the frames, the end and the
  // way back to Idle.
  const auto fight = [&] {
    fsm->ChangeActiveState(swing, &param);
    StepSeconds(1.0f);
  };
  // The first round is not measured, because buffers may still grow to their working size in it.
  fight();
  EXPECT_EQ(CountAllocations(fight), 0u);
}

TEST_F(Runner, MissingStatesClipsAndRecordsAreLoggedAndTheStateFinishes) {
  fsm->ChangeActiveStateByName("Fly");
  // The four listed entries, the empty one included, take the indices 0 to 3.
  EXPECT_FALSE(fsm->GetStateByIndex(4));
  swing->animationStates[0]->name = "gone";
  fsm->ChangeActiveState(swing);
  // Without a clip to play, the state finishes early and its end trigger leads back to Idle, which
  // counts as the first exit. The null entry below brings the second.
  Step(2);
  swing->animationStates = {nullptr};
  fsm->ChangeActiveState(swing);
  Step(2);
  EXPECT_EQ(swing->exits, 2);
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Cannot find state [Fly] on game object [Template(Clone)]", "State Index: 4 is out of range.",
                          HasSubstr("Cannot find the animation [gone] when running in the state [Swing]"),
                          HasSubstr("No animation state is found for [CountingState]")));
}

class MachineSupport : public WorldTest {
 protected:
  /// The curves that the models of an earlier test in this process brought, as a restart forgets them.
  MachineSupport() { AnimCurveManager::ClearSharedCurves(); }
};

TEST_F(MachineSupport, CurvesAreSampledByFrameOrFractionAndSharedByName) {
  // The id dash comes twice, and the first curve, which has no points, must not hide the second.
  const auto source = MakeTemplate("{AnimCurveManager: {curveItemsJsonData: moves.json}}", {{"moves.json", R"(
      {"curveItems": [{"id": "dash", "points": []}, {"id": "dash", "points": [{"z": 0}, {"z": 1}, {"z": 3}]}]})"}});
  const auto owner = Instantiate(source)->GetComponent<AnimCurveManager>();
  const auto curves = Instantiate(source)->GetComponent<AnimCurveManager>();
  // At 30 frames a second, 1/60 second is frame 0.5, halfway from z = 0 to 1. From frame 1 to 1.5
  // z goes from 1 to 2, and from there to the last point at 3, where any later time is held. As
  // fractions, -1 counts as 0, and 0.75 of the two intervals is 1.5, so z = 2.
  EXPECT_EQ(curves->GetDeltaMoveByFrame("dash", 0, 1 / 60.0f, 30), (Vector3{0, 0, 0.5f}));
  EXPECT_EQ(curves->GetDeltaMoveByFrame("dash", 1 / 30.0f, 0.05f, 30), (Vector3{0, 0, 1}));
  EXPECT_EQ(curves->GetDeltaMoveByFrame("dash", 0.05f, 1e30f, 30), (Vector3{0, 0, 1}));
  EXPECT_EQ(curves->GetDeltaMoveByNormalizedTime("dash", -1, 0.75f), (Vector3{0, 0, 2}));
  // No move comes from two equal times, nor from a time that is not a number.
  EXPECT_FALSE(curves->GetDeltaMoveByFrame("dash", 0.1f, 0.1f, 30) ||
               curves->GetDeltaMoveByNormalizedTime("dash", 0, NAN));

  const auto other = MakeAsset<TextAsset>();
  other->bytes = R"({"curveItems": [{"id": "hop", "points": [{"x": 3, "y": 4}]}]})";
  // Both models read one shared table, so what is merged through one is found through the other;
  // the point (3, 4) is 5 away. A reset gives that one model a table of its own without dash,
  // while the owner keeps the shared one.
  owner->MergeCurveData(other);
  EXPECT_EQ(curves->GetMaxDistanceByCurveID("hop"), 5.0f);
  curves->ResetCurveData(other);
  EXPECT_EQ(curves->GetMaxDistanceByCurveID("dash"), 0.0f);
  EXPECT_EQ(owner->GetMaxDistanceByCurveID("dash"), 3.0f);
}

TEST_F(MachineSupport, AfterARestartTheModelsOfANameReadTheirCurvesAgain) {
  const auto distanceOf = [](float z) {
    const auto source =
        MakeTemplate("{AnimCurveManager: {curveItemsJsonData: moves.json}}",
                     {{"moves.json", Format(R"({{"curveItems": [{{"id": "dash", "points": [{{"z": {0}}}]}}]}})", z)}});
    const Ref<SceneObject> model = Instantiate(source);
    const float distance = model->GetComponent<AnimCurveManager>()->GetMaxDistanceByCurveID("dash");
    // The curves stay behind under the model's name when the model is destroyed, so the second
    // call gets 1 although its file says 2.
    DestroyImmediate(model);
    return distance;
  };
  EXPECT_EQ(distanceOf(1), 1.0f);
  EXPECT_EQ(distanceOf(2), 1.0f) << "All of one name share the curves of the first";
  // What a restart does once the earlier run's objects are gone, as when an update has brought new files.
  GameManager::ClearStaticData();
  EXPECT_EQ(distanceOf(4), 4.0f);
}

TEST_F(MachineSupport, RepeatedStateNameKeepsItsFirstNumber) {
  CharacterStatesManager::MergeStatesSet(
      ParseJson(R"({"states": [{"stateName": "Run", "stateIndex": 3}, {"stateName": "Run", "stateIndex": 7}]})"));
  // The entry with number 7 is dropped as a whole, so this number leads to no name and the table
  // holds a single state.
  EXPECT_EQ(CharacterStatesManager::GetStateIndexByName("Run"), 3);
  EXPECT_EQ(CharacterStatesManager::GetStateNameByIndex(7), "");
  EXPECT_TRUE(log.Contains("[Network] invalid state index: 7, db size:1"));
}

TEST_F(MachineSupport, TransitionTimeIsThatOfTheFirstEntryWhoseGroupsHoldBothStates) {
  MakeObject(R"(
    CharacterStatesManager: {stateGroupJsonData: groups.json}
    AnimationTransitionManager: {animationTransitionJsonData: times.json})",
             {{"groups.json", R"({"stateGroupItems": [
                {"stateGroupName": "calm", "stateItems": [{"stateName": "Dead"}]},
                {"stateGroupName": "calm", "stateItems": [{"stateName": "Idle"}]},
                {"stateGroupName": "any", "stateItems": [{"stateName": "Idle"}, {"stateName": "Run"}]}]})"},
              {"times.json", R"({"transitions": [
                {"prevStateGroup": "any", "curStateGroup": "calm", "transitionTime": 0.5},
                {"prevStateGroup": "any", "curStateGroup": "any", "transitionTime": 0.25}]})"}});
  const AnimationTransitionManager& table = *AnimationTransitionManager::Instance;
  // From Run to Idle both entries fit, as any holds both states and calm holds Idle, and the
  // earlier one gives 0.5. From Idle to Run just the second fits, because calm does not hold Run.
  EXPECT_EQ(table.GetAnimationTransitionTime("Run", "Idle"), 0.5f);
  EXPECT_EQ(table.GetAnimationTransitionTime("Idle", "Run"), 0.25f);
  EXPECT_FALSE(table.GetAnimationTransitionTime("Run", "Dead"));  // The later group of that name has replaced its own.
}

TEST_F(MachineSupport, CommonStatesJoinTheMachineUnlessItHasTheirName) {
  const auto fsm = MakeObject(R"(
    CharacterCommonStates: {commonStatesPrefab: _common}
    ClipPlayer:
    AIBehaviors: {states: States, statesGameObject: States}
    /States: {BlankState: {name: Idle}})",
                              {{"_common.yaml", R"(
    ClipPlayer: {clips: [{name: cheer, length: 1}]}
    AIBehaviors: {statesGameObject: States}
    /States: {BlankState#1: {name: Idle, maxLoopTimes: 9}, BlankState#2: {name: Cheer}})"}})
                       ->GetComponent<AIBehaviors>();
  // The machine keeps its own Idle, whose maxLoopTimes is 0 and not the 9 of the common one. Cheer
  // is added to the machine's own states object, and its clip is added to a player that had none.
  ASSERT_EQ(fsm->stateCount(), 2);
  EXPECT_EQ(fsm->GetState<BlankState>()->maxLoopTimes, 0);
  EXPECT_EQ(&fsm->GetStateByName("Cheer")->GetObject(), fsm->statesGameObject);
  EXPECT_TRUE(fsm->GetComponent<ClipPlayer>()->GetState("cheer"));
}

TEST_F(MachineSupport, CommonStateIsCreatedWithItsSettings) {
  const auto fsm = MakeObject(R"(
    CharacterCommonStates: {commonStatesPrefab: _common}
    AIBehaviors: {statesGameObject: States}
    /States: {})",
                              {{"_common.yaml", R"(
    AIBehaviors: {statesGameObject: States}
    /States: {IdleStateAI: {name: Rest, movementSpeed: 5, cooldownable: true, cooldownTime: 9}})"}})
                       ->GetComponent<AIBehaviors>();
  // The speed and the cooldown must both have come over from the common state. With its cooldown
  // of 9 seconds it is not available right after its creation, even though it was never entered.
  const auto rest = fsm->GetState<CharacterBaseState>();
  EXPECT_EQ(rest->GetRealTimeSpeed(), 5.0f);
  EXPECT_FALSE(rest->Available());
  EXPECT_TRUE(fsm->statesGameObject->IsActiveInHierarchy());
}

TEST_F(MachineSupport, BlackboardValuesExpireByGameTime) {
  BlackboardMemory memory;
  memory.SetValue(1, true, 0.5f);
  // A lifetime of 0 is over at once, whereas a value set without a lifetime stays.
  memory.SetValue(2, true, 0.0f);
  memory.SetValue(3, true);
  EXPECT_TRUE(memory.GetValue(1, false) && !memory.HasValue(2));
  StepSeconds(0.52f);
  EXPECT_TRUE(!memory.GetValue(1, false) && memory.HasValue(3));
}

}  // namespace
}  // namespace quillmoor
