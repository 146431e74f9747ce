/*
 * Checks the state machine that chooses which clip moves a figure. The tests set parameters, step
 * whole frames of an eighth of a second and read the state's name, its time and the position of
 * the arm, which tells how clips are blended.
 */
#include "engine/animation/animator.hpp"

#include "animation_test.hpp"

namespace engine {
namespace {

class AnimatorTest : public AnimationTest {
 protected:
  // The first state of a layer is where it starts. A bare condition such as armed asks for true.
  // The second layer has states without clips and a transition without from, which applies in any
  // state.
  Ref<Animator> animator = MakeFigure(R"(
Animator:
  layers:
    - states: {Idle: figure#idle, Swing: figure#swing}
      transitions:
        - {from: Idle, to: Swing, conditions: [armed, [combo, Greater, 1]], duration: 0.25}
        - {from: Swing, to: Idle, exitTime: 1.5, conditions: [[armed, IsFalse]]}
    - states: [Calm, Angry]
      transitions: [{to: Angry, conditions: [[combo, Equals, 9]]}]
)")
                               ->GetComponent<Animator>();
};

TEST_F(AnimatorTest, TakesTransitionsByParametersAndExitTime) {
  animator->SetBool("armed", true);
  // The condition asks for more than 1, so 1 itself must not trigger it.
  animator->SetInteger("combo", 1);
  Step(2);
  EXPECT_EQ(animator->GetCurrentState().name, "Idle");
  animator->SetInteger("combo", 2);
  Step();
  EXPECT_EQ(animator->GetCurrentState().name, "Swing");
  // One frame covers 0.125 of the 0.25 s fade, and Swing has reached x = 1.
  EXPECT_EQ(ArmOf(*animator), -3.5f);  // Halfway between -8 and 1.

  animator->SetBool("armed", false);
  // Twelve frames in Swing make exactly 1.5. The exit time is compared before time advances, so
  // the state is left only in the next frame.
  Step(11);
  EXPECT_EQ(animator->GetCurrentState().normalizedTime, 1.5f);
  EXPECT_EQ(ArmOf(*animator), 8);
  Step();
  EXPECT_EQ(animator->GetCurrentState().name, "Idle");
}

TEST_F(AnimatorTest, LayersRunApartAndAnAnyStateTransitionDoesNotRestartItsTarget) {
  animator->SetInteger("combo", 9);
  animator->speed = 2;
  Step(3);
  EXPECT_EQ(animator->GetCurrentState(0).name, "Idle");
  EXPECT_EQ(animator->GetCurrentState(1).name, "Angry");
  // Three frames at double speed make 0.75. Angry would show 0.25 if its condition, which still
  // holds, restarted it in each frame.
  EXPECT_EQ(animator->GetCurrentState(1).normalizedTime, 0.75f);
  EXPECT_EQ(animator->GetCurrentState(2).name, "");
}

TEST_F(AnimatorTest, FreezesWhenDisabledAndStartsOverWhenReactivated) {
  EXPECT_FALSE(animator->Play("Dance"));
  EXPECT_TRUE(animator->Play("Swing"));
  Step(2);
  animator->SetEnabled(false);
  Step(5);
  animator->SetEnabled(true);
  Step();
  // Two frames before and one after the pause make 0.375 s, so disabling the component keeps the
  // time. Deactivating the object below goes back to Idle.
  EXPECT_EQ(ArmOf(*animator), 3);

  animator->GetObject().SetActive(false);
  animator->GetObject().SetActive(true);
  Step();
  EXPECT_EQ(ArmOf(*animator), -8);
}

}  // namespace
}  // namespace engine
