/*
 * Runs small state machines built from YAML through the stock states and triggers: being hit,
 * cooling down, attacking, seeking, calling for help, random choice, noticing speed and crossing a
 * link. The fixture puts an agent and a machine on one object, starts the machine in the first
 * state listed, and steps the world until an expected state is reached. DeadState often serves
 * merely as a recognisable end point.
 */
#include "engine/core/types/describe.hpp"
#include "engine/navigation/mesh_agent.hpp"
#include "engine/navigation/pathfinder.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/stock/stock_combat_states.hpp"
#include "support/content.hpp"
#include "support/near.hpp"
#include "support/scenery.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

class StrikeCounter : public Component {
 public:
  // Adds up the damage, so that the sum tells how many strikes there were.
  void Strike(const AttackData& data) { damage += data.damage; }

  float damage = 0.0f;
};

// Registers the method under the name by which an attack state's `methodName` finds it.
ENGINE_TYPE(StrikeCounter, Component) { type.Message("Strike", &StrikeCounter::Strike); }

class Stock : public WorldTest {
 protected:
  /// It starts in its first state.
  Ref<AIBehaviors> MakeMachine(const std::string& yaml) {
    const auto fsm = MakeObject("MeshAgent:\nAIBehaviors:\n" + yaml)->GetComponent<AIBehaviors>();
    // The states are gathered in the order of the YAML, which must hold at least one, since
    // front() of an empty list is undefined. Both fields are set before the first update so that
    // the machine starts with them.
    fsm->states = fsm->GetComponentsInChildren<BaseState>();
    fsm->initialState = fsm->states.front();
    Step();
    return fsm;
  }

  template <class T>
  [[nodiscard]] bool StepUntilState(Ref<AIBehaviors> fsm, int maxFrames = 1000) {
    return StepUntil([&] { return Cast<T>(fsm->currentState()) != nullptr; }, maxFrames);
  }
};

TEST_F(Stock, HitsWearAMachineDownUntilItDiesAndDisappears) {
  const auto fsm = MakeMachine(R"(
IdleState:
GotHitState: {cooldownTime: 1, triggers: LowHealthTrigger}
LowHealthTrigger: {transitionState: DeadState}
DeadState: {destroyAfterTime: 0.5}
)");
  // Each hit counts double: 20 takes the health from 100 to 60, which is not yet low, and 5 takes
  // it to 50, which is. A hit on the dead machine changes nothing, so 50 remains.
  fsm->damageMultiplier = 2.0f;
  fsm->GotHit(20);
  EXPECT_FALSE(StepUntilState<DeadState>(fsm, 5));
  EXPECT_FALSE(fsm->GetTransform().Find("RotationTarget"));
  fsm->GotHit(5);
  ASSERT_TRUE(StepUntilState<DeadState>(fsm, 1));
  fsm->GotHit(5);
  EXPECT_EQ(fsm->health, 50.0f);
  StepSeconds(0.6f);
  EXPECT_FALSE(fsm);
}

TEST_F(Stock, CoolingStateSendsTheMachineElsewhereButNeverToItself) {
  const auto fsm = MakeMachine(R"(
DefendState: {name: Guard, cooldownTime: 1, initResetsCooldown: false, switchStateIfStillCoolingDown: true, stillCoolingDownState: IdleState}
IdleState: {name: Rest}
)");
  const auto guard = fsm->GetState<DefendState>();
  EXPECT_TRUE(fsm->isDefending);
  // Guard was entered at the start and its cooldown of 1 second is still running, so the machine
  // is sent on to Rest.
  fsm->ChangeActiveState(guard);
  EXPECT_EQ(fsm->currentState()->name, "Rest");
  EXPECT_FALSE(fsm->isDefending);

  // A fallback that points to the state itself would redirect without end. It is reported once and
  // the state is entered despite its cooldown.
  guard->stillCoolingDownState = guard;
  fsm->ChangeActiveState(guard);
  EXPECT_EQ(log.Take("choose another state other than 'Guard' in the state 'Guard'"), 1);
  EXPECT_TRUE(fsm->isDefending);
}

TEST_F(Stock, AnimatorAttackStrikesOnceInEachLoopAndThenReloads) {
  const auto fsm = MakeMachine(R"(
Animator: {layers: [{states: [{name: Swing, clip: {length: 1, wrapMode: Loop}}]}]}
StrikeCounter:
/States:
  AIAnimationState: {name: Swing}
  MecanimAttackState:
    {animationStates: ., scriptWithAttackMethod: "/:StrikeCounter", methodName: Strike, attacksBeforeReload: 2, reloadState: DeadState}
  DeadState:
)");
  // This time holds two full loops of the 1 second clip, and with one strike of 10 in each the sum
  // is 20. Two attacks are also the limit before the reload state.
  StepSeconds(2.2f);
  EXPECT_EQ(fsm->GetComponent<StrikeCounter>()->damage, 20.0f);
  EXPECT_TRUE(StepUntilState<DeadState>(fsm, 20));
}

TEST_F(Stock, SeekerKeepsItsThresholdAndCallsForHelp) {
  const auto helper = MakeMachine(
      "tag: Guard\nIdleState:\nHelpState: {movementSpeed: 5, helpPointReachedState: DeadState}\nDeadState:");
  const auto fsm = MakeMachine(R"(
SeekState: {seekItemsWithTag: Food, movementSpeed: 3, distanceToTargetThreshold: 2, destroyTargetWhenReached: true, seekTargetReachedState: GetHelpState}
GetHelpState: {helpTag: Guard, helpRadius: 10, triggers: TimerTrigger}
TimerTrigger: {duration: 0.1, invertResult: true, transitionState: SeekState}
)");
  // The seeker halts 2 short of the food, at 4 and then at 10. The second round shows that the
  // threshold still holds after the state has been left and entered again.
  for (const float z : {6.0f, 12.0f}) {
    const auto food = MakeObject(Format("{{tag: Food, position: [0, 0, {0}]}}", z));
    ASSERT_TRUE(StepUntil([&] { return !food; }));
    EXPECT_NEAR(fsm->GetTransform().GetPosition().z, z - 2.0f, 0.2f);
    EXPECT_TRUE(StepUntilState<DeadState>(helper));
  }
  // The helper stops about 1 short of the caller, who stands at 10.
  EXPECT_NEAR(helper->GetTransform().GetPosition().z, 9.0f, 0.3f);
}

TEST_F(Stock, RandomStateFollowsItsWeightsAndLeavesTheRestToItsOwn) {
  const auto fsm = MakeMachine(R"(
HelpState#a: {name: A}
HelpState#b: {name: B}
HelpState#c: {name: C}
GoToRandomStateTrigger: {states: [HelpState#a, HelpState#b, ~], weights: [0.6, 0.3], transitionState: HelpState#c}
)");
  const auto trigger = fsm->GetComponent<BaseTrigger>();
  std::map<std::string, int> picks;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(trigger->CheckEvaluate(*fsm));
    trigger->ChangeToTransitionState(*fsm);
    ++picks[fsm->currentState()->name];
  }
  // The given weights add up to 0.9. The missing 0.1 goes to the trigger's own transition state,
  // C, which makes about 100 of 1000.
  EXPECT_NEAR(picks["A"], 600, 50);
  EXPECT_NEAR(picks["B"], 300, 50);
  EXPECT_NEAR(picks["C"], 100, 40);
}

TEST_F(Stock, SpeedingObjectGetsAMarkerThatFollowsItForAWhile) {
  MakeMachine(R"(
IdleState: {triggers: SpeedExceededTrigger}
SpeedExceededTrigger: {speedObjectsTag: Ball, seekObjectTag: Noise, keepSeekObjectAliveDuration: 1, transitionState: DeadState}
DeadState:
)");
  const Ref<Transform> ball = MakeObject("{tag: Ball}")->GetTransform();
  for (const float speed : {0.9f, 0.9f, 0.9f, 1.1f, 1.1f}) {
    // The check precedes the move, so it sees what the earlier moves led to: none of the three at
    // 0.9 may have made a marker.
    EXPECT_TRUE(speed > 1.0f || !SceneObject::FindWithTag("Noise"));
    ball->Translate({speed * kStep, 0, 0});
    Step();
  }
  EXPECT_TRUE(Near(SceneObject::FindWithTag("Noise")->GetTransform().GetPosition(), ball->GetPosition()));
  StepSeconds(1.1f);
  EXPECT_FALSE(SceneObject::FindWithTag("Noise"));
}

TEST_F(Stock, LinkIsCrossedByAJumpToOneAboveItsHigherEnd) {
  MakeFloor(8.0f);
  MakeBox({0, 1, 12}, {8, 2, 8});
  MakeObject("NavigationLink: {start: [0, 0, 3], end: [0, 2, 9]}");
  Make<Pathfinder>();
  const auto fsm = MakeMachine(R"(
HelpState: {helpPoint: [0, 2, 12], movementSpeed: 4, triggers: IsOnOffMeshLinkTrigger}
IsOnOffMeshLinkTrigger: {transitionState: OffMeshLinkState}
OffMeshLinkState: {jumpDelay: 0.1, transitionState: DeadState}
DeadState:
)");
  float peak = 0.0f;
  ASSERT_TRUE(StepUntil([&] {
    peak = std::max(peak, fsm->GetTransform().GetPosition().y);
    return Cast<DeadState>(fsm->currentState()) != nullptr;
  }));
  // The higher end lies at 2, and the jump rises 1 above it.
  EXPECT_NEAR(peak, 3.0f, 0.25f);
  EXPECT_TRUE(Near(fsm->GetTransform().GetPosition(), {0, 2, 9}, 0.4f));
  EXPECT_TRUE(fsm->navMeshAgent->IsEnabled());
}

}  // namespace
}  // namespace quillmoor
