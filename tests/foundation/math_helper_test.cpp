/*
 * Pins the arithmetic of the random, direction and turning helpers. Chances are compared with a
 * copy of the shared random generator, and turns with exact Euler angles after one frame of known
 * length.
 */
#include "foundation/util/math_helper.hpp"

#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using MathHelpers = WorldTest;

TEST_F(MathHelpers, ChanceIsOneDrawInAHundredThousandAndNoneWhenHopeless) {
  // The copy starts in the same state, so the two stay in step only if each helper draws exactly
  // as often as the copy does. A ratio of 0 must therefore draw nothing.
  RandomGenerator twin = Random::Shared();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_FALSE(MathHelper::TestRatio(0.0f));
    ASSERT_EQ(MathHelper::TestRatio(0.5f), twin.Range(0, 100000) < 50000);
    ASSERT_FLOAT_EQ(MathHelper::RandomRatio(10.0f), static_cast<float>(twin.Range(0, 100000)) / 10000.0f);
  }
}

TEST_F(MathHelpers, DirectionsStayLevel) {
  EXPECT_EQ(MathHelper::RotateForward(90), Vector3::right);
  // With no level part left there is nothing to normalize, and forward is the fallback.
  EXPECT_EQ(CommonExtern::ClearYAndNormalize({0, 5, 0}), Vector3::forward);
  EXPECT_EQ(CommonExtern::ClearYAndNormalize({3, 7, 4}), (Vector3{0.6f, 0, 0.8f}));
  // Squaring 1e-30 would underflow to zero in a float, so a test of the squared length would not
  // pass here.
  EXPECT_TRUE(MathHelper::IsNotZeroApproximately(Vector3{0, 0, 1e-30f}));
  EXPECT_FALSE(MathHelper::IsNotZeroApproximately(Vector3::zero));
}

TEST_F(MathHelpers, TurnsGoTheShortWayAtTheFramesPace) {
  step = 0.25f;
  Step();
  Transform& body = SceneObject::Create()->GetTransform();
  body.SetEulerAngles({10, 0, 20});

  MathHelper::RotateTowards(body, Vector3::up, 180.0f);
  // The height is ignored, so the target heading is 270. At 180 degrees a second a frame of 0.25 s
  // allows 45, and the short way from 0 leads to 315; pitch and roll stay.
  MathHelper::RotateTowards(body, {-1, 3, 0}, 180.0f);
  EXPECT_EQ(body.GetRotation(), Quaternion::Euler(10, 315, 20));
  // The frame would allow 250 degrees, but the turn stops at the target.
  MathHelper::RotateTowards(body, {-1, 3, 0}, 1000.0f);
  EXPECT_EQ(body.GetRotation(), Quaternion::Euler(10, 270, 20));
  // Adds 120 * 0.25 = 30 degrees to the heading and, unlike RotateTowards, clears the roll.
  MathHelper::RotateByUp(body, 120.0f);
  EXPECT_EQ(body.GetRotation(), Quaternion::Euler(10, 300, 0));
}

}  // namespace
}  // namespace quillmoor
