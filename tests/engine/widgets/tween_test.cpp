/*
 * Starts tweens on a bare widget, moves time on in whole frames and compares the widget's values
 * with hand-worked ones. The fixture's widget is 100 by 100, and a frame lasts 0.02 seconds, so a
 * 0.2 second tween takes ten frames. Settings made on the object that Begin returns still count,
 * because nothing is finished until a later step.
 */
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/tweens/tweens.hpp"
#include "support/near.hpp"
#include "support/world_test.hpp"

namespace engine {
namespace {

TEST(Easing, RunsFromZeroToOneWithoutJumps) {
  for (const auto& member : EnumInfoOf<Easing>().members) {
    float previous = 0;
    for (int i = 0; i <= 1000; ++i) {
      const float factor = Ease(static_cast<Easing>(member.value), static_cast<float>(i) / 1000);
      // Neighbouring samples are 0.001 apart, so this bounds the slope at about 10 and catches a
      // jump between pieces of a curve.
      ASSERT_NEAR(factor, previous, 0.01f) << member.name << " at " << i;
      ASSERT_TRUE(factor >= -1e-6f && factor <= 1 + 1e-6f) << member.name;
      previous = factor;
    }
    EXPECT_EQ(previous, 1);
  }
  EXPECT_LT(Ease(Easing::EaseIn, 0.5f), 0.3f);
  EXPECT_GT(Ease(Easing::EaseOut, 0.5f), 0.7f);
}

class TweenTest : public WorldTest {
 protected:
  Ref<Widget> widget = Make<Widget>();
  SceneObject& object = widget->GetObject();
};

TEST_F(TweenTest, EachKindRunsFromTheCurrentValue) {
  PositionTween::Begin(object, 1, {100, 0, 0});
  // 400 degrees must read 200 halfway: the angle is blended as a plain number, not along the
  // shortest turn.
  RotationTween::Begin(object, 1, {0, 0, 400});
  ScaleTween::Begin(object, 1, {3, 3, 1});
  AlphaTween::Begin(object, 1, 0);
  WidthTween::Begin(object, 1, 200);
  HeightTween::Begin(object, 1, 0);
  StepSeconds(0.5f);

  const Transform& transform = object.GetTransform();
  EXPECT_TRUE(Near(transform.GetLocalPosition(), {50, 0, 0}));
  EXPECT_TRUE(Near(transform.GetLocalEulerAngles(), {0, 0, 200}));
  EXPECT_TRUE(Near(transform.GetLocalScale(), {2, 2, 1}));
  EXPECT_NEAR(widget->GetAlpha(), 0.5f, 1e-5f);
  EXPECT_EQ(widget->GetWidth(), 150);
  EXPECT_EQ(widget->GetHeight(), 50);
}

TEST_F(TweenTest, FieldsSetAfterBeginningCountEvenWithNoDuration) {
  const auto tween = AlphaTween::Begin(object, 0, 0.9f);
  int finishes = 0;
  tween->from = 0.1f;
  tween->delay = 0.09f;
  tween->ignoreTimeScale = false;
  // Adds 100 if the tween is still enabled when called, so a total of 1 means one call, made after
  // it was switched off.
  tween->SetOnFinished([&] { finishes += tween->IsEnabled() ? 100 : 1; });

  // Twenty frames at scale zero must use up none of the delay. The next four give 0.08 seconds,
  // short of 0.09, and the fifth passes it.
  Time::SetScale(0);
  Step(20);
  Time::SetScale(1);
  Step(4);
  EXPECT_EQ(widget->GetAlpha(), 0.1f);
  Step(1);
  EXPECT_EQ(widget->GetAlpha(), 0.9f);
  EXPECT_EQ(finishes, 1);
}

TEST_F(TweenTest, ACallbackMayPlayItAgainAndAOneShotIsCalledOnce) {
  const auto tween = WidthTween::Begin(object, 0.2f, 200);
  std::string calls;
  tween->SetOnFinishedOnce([&] {
    calls += "out ";
    tween->PlayReverse();
    // Registering from inside the callback must survive the end of that call. The later
    // PlayForward then finds no callback left.
    tween->SetOnFinishedOnce([&] { calls += "back "; });
  });
  Step(10);
  EXPECT_EQ(calls, "out ");
  Step(10);
  EXPECT_EQ(widget->GetWidth(), 100);
  tween->PlayForward();
  Step(15);
  EXPECT_EQ(calls, "out back ");
}

TEST_F(TweenTest, AfterAResetItRunsTheWholeWayInEitherDirection) {
  const auto tween = WidthTween::Begin(object, 0.2f, 200);
  Step(3);
  for (const bool forward : {false, true, true}) {
    tween->ResetToBeginning();
    tween->Play(forward);
    EXPECT_EQ(widget->GetWidth(), forward ? 100 : 200);
    Step(2);
    EXPECT_EQ(widget->GetWidth(), forward ? 120 : 180);
  }
}

TEST_F(TweenTest, RepeatingStylesNeverFinish) {
  WidthTween::Begin(object, 0.2f, 200)->style = TweenStyle::Loop;
  HeightTween::Begin(object, 0.2f, 200)->style = TweenStyle::PingPong;
  // 33 frames are 3.3 durations. Loop is 0.3 into a new run, giving 130; PingPong is 0.3 into a
  // way back, giving 170.
  Step(33);
  EXPECT_EQ(widget->GetWidth(), 130);
  EXPECT_EQ(widget->GetHeight(), 170);
}

}  // namespace
}  // namespace engine
