/*
 * Pins down exact results of the math helpers, with most weight on the inputs where a plain
 * formula would divide by zero, overflow, overshoot or yield NaN. The tests run from scalars
 * through vectors, quaternions and matrices to rays, curves, colors and random draws. Results that
 * are exactly representable are compared with EXPECT_EQ, and rounded ones with a tolerance or
 * Near. Axes are left-handed with y up. The tests of Random seed its shared generator first,
 * because its draws depend on what was drawn before.
 */
#include "engine/core/math/math.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/core/math/color.hpp"
#include "engine/core/math/curve.hpp"
#include "engine/core/math/geometry.hpp"
#include "engine/core/math/matrix.hpp"
#include "engine/core/math/random.hpp"
#include "support/near.hpp"

namespace engine {
namespace {

TEST(Math, ConversionsAreDefinedForEveryFloat) {
  EXPECT_EQ(Math::ToInt(-2.9f), -2);
  // Out-of-range values saturate and NaN becomes 0, where a bare C++ cast would be undefined
  // behavior.
  EXPECT_EQ(Math::ToInt(3e9f), INT_MAX);
  EXPECT_EQ(Math::ToInt(-Math::kInfinity), INT_MIN);
  EXPECT_EQ(Math::FloorToInt(NAN), 0);
  EXPECT_EQ(Math::Truncate<unsigned>(-1.0), 0u);
  // Halves go to the even neighbor, so 2.5 falls to 2 while 3.5 rises to 4.
  EXPECT_EQ(Math::RoundToInt(2.5f), 2);
  EXPECT_EQ(Math::RoundToInt(3.5f), 4);
  // The bit number wraps at 32: 33 acts as 1, and 1 << 1 is 2.
  EXPECT_EQ(Math::Bit(33), 2);
}

TEST(Math, ClampTestsTheMinimumFirst) {
  // With crossed bounds the order of the tests decides: 3 is below 5 and gives 5, while 7 passes
  // that test and is then cut to 1.
  EXPECT_EQ(Math::Clamp(3, 5, 1), 5);
  EXPECT_EQ(Math::Clamp(7, 5, 1), 1);
  // An empty range gives 0 instead of dividing by zero; a descending one works as usual, (2.5 -
  // 10) / (0 - 10) = 0.75.
  EXPECT_EQ(Math::InverseLerp(2, 2, 9), 0.0f);
  EXPECT_EQ(Math::InverseLerp(10, 0, 2.5f), 0.75f);
}

TEST(Math, AnglesTurnTheShortWay) {
  EXPECT_EQ(Math::DeltaAngle(350, 10), 20.0f);
  EXPECT_EQ(Math::DeltaAngle(10, 350), -20.0f);
  EXPECT_EQ(Math::MoveTowardsAngle(350, 10, 5), 355.0f);
  // In float, 360 - 1e-6 rounds to 360 itself, which must still come out as 0 to stay within one
  // turn.
  EXPECT_EQ(Math::NormalizeAngle(-1e-6f), 0.0f);
  EXPECT_EQ(Math::PingPong(5, 2), 1.0f);
}

TEST(Math, SmoothingArrivesWithoutOvershootOrNaN) {
  float velocity = 0;
  // A smooth time and a time step of zero would both end up as divisors, and velocity, which is
  // passed by reference, would carry a NaN into the next call.
  EXPECT_EQ(Math::SmoothDamp(1, 1, velocity, 0, 0), 1.0f);
  EXPECT_EQ(velocity, 0.0f);
  // From rest, one smooth time leaves (1 + 2) / e^2 of the way.
  EXPECT_NEAR(Math::SmoothDamp(1, 0, velocity, 0.5f, 0.5f), 0.406f, 1e-3f);

  // A velocity of 500 would shoot far past the target within 0.1, so the result has to stop
  // exactly on it.
  velocity = 500;
  EXPECT_EQ(Math::SmoothDamp(0, 1, velocity, 1, 0.1f), 1.0f);
  Vector3 spatialVelocity{500, 0, 0};
  EXPECT_TRUE(Near(SmoothDamp({}, Vector3::right, spatialVelocity, 1, 0.1f), Vector3::right));
}

TEST(Vector, DegenerateInputsGiveNeutralResults) {
  // IsExactly is needed here because == forgives small differences: below, 5e-6 equals zero and
  // 2e-5 does not.
  EXPECT_TRUE(Vector3::zero.Normalized().IsExactly({}));
  EXPECT_EQ(Angle(Vector3::zero, Vector3::up), 0.0f);
  EXPECT_EQ(Quaternion::LookRotation({}), Quaternion::identity);
  EXPECT_EQ((Vector3{5e-6f, 0, 0}), Vector3::zero);
  EXPECT_NE((Vector3{2e-5f, 0, 0}), Vector3::zero);
}

TEST(Vector, TurnsByACappedAngle) {
  EXPECT_NEAR(SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90, 1e-3f);
  // Thirty degrees from forward at length 2 gives (2 sin 30, 0, 2 cos 30). The last argument, 0,
  // keeps the length at 2 although the target's is 1.
  EXPECT_TRUE(Near(RotateTowards(Vector3::forward * 2, Vector3::right, Math::kPi / 6, 0), {1, 0, 1.732f}));
  // Opposite vectors leave the side of the turn open, so Abs accepts left as well as right.
  EXPECT_TRUE(Near(Abs(Slerp(Vector3::forward, Vector3::back, 0.5f)), Vector3::right));
}

TEST(Quaternion, IsLeftHandedAndAppliesRollThenPitchThenYaw) {
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down));
  // Roll takes right to up, pitch takes up to forward, yaw takes forward to right.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 90) * Vector3::right, Vector3::right));
}

TEST(Quaternion, EulerAnglesReadBackWithinOneTurn) {
  // Each pair is the angles given and the angles read back. At a pitch of 90 or -90, yaw and roll
  // turn about the same axis, so roll reads 0 and yaw takes up both: 50 - 20 = 30 looking down, 50
  // + 20 = 70 looking up.
  const std::pair<Vector3, Vector3> cases[] = {{{10, 200, 30}, {10, 200, 30}},
                                               {{-30, -90, 0}, {330, 270, 0}},
                                               {{0, 360, 0}, {0, 0, 0}},
                                               {{90, 50, 20}, {90, 30, 0}},
                                               {{-90, 50, 20}, {270, 70, 0}}};
  for (const auto& [given, read] : cases) EXPECT_TRUE(Near(Quaternion::Euler(given).EulerAngles(), read));
}

TEST(Quaternion, LooksAlongEveryDirection) {
  RandomGenerator random(1);
  for (int i = 0; i < 200; ++i) {
    // The first two rounds fix the special cases, forward parallel to up and a half turn; the rest
    // are random but repeatable through the seed.
    const Vector3 forward = i == 0 ? Vector3::up : i == 1 ? Vector3::back : random.OnUnitSphere();
    const Vector3 up = i < 2 ? Vector3::up : random.OnUnitSphere();
    const Quaternion look = Quaternion::LookRotation(forward, up);
    EXPECT_TRUE(Near(look * Vector3::forward, forward));
    EXPECT_NEAR(Dot(look * Vector3::right, up), 0, 1e-3f);
    EXPECT_GE(Dot(look * Vector3::up, up), -1e-3f);
  }
}

TEST(Quaternion, BlendsTheShortWay) {
  // The short way from 350 to 70 is 80 degrees through zero, so half of it ends at 30 and a
  // quarter at 10.
  const Quaternion from = Quaternion::Euler(0, 350, 0), to = Quaternion::Euler(0, 70, 0);
  EXPECT_NEAR(Lerp(from, to, 0.5f).EulerAngles().y, 30, 1e-2f);
  EXPECT_NEAR(Slerp(from, to, 0.25f).EulerAngles().y, 10, 1e-2f);
  EXPECT_NEAR(RotateTowards(from, to, 5).EulerAngles().y, 355, 1e-2f);
  EXPECT_EQ(RotateTowards(from, to, 500), to);
}

TEST(Matrix, ComposesInvertsAndComesApartAgain) {
  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  const Matrix4 matrix = Matrix4::Compose({1, 2, 3}, turn, {-2, 3, 4});
  // Scale applies first, then rotation, then translation: (1, 1, 1) becomes (-2, 3, 4), the yaw
  // makes it (4, 3, 2), and the offset (1, 2, 3) gives (5, 5, 5).
  EXPECT_TRUE(Near(matrix.TransformPoint({1, 1, 1}), {5, 5, 5}));
  EXPECT_TRUE(Near(matrix.Inverse().TransformPoint({5, 5, 5}), {1, 1, 1}));
  EXPECT_TRUE(Near(matrix.ExtractScale(), {-2, 3, 4}));
  EXPECT_EQ(matrix.ExtractRotation(), turn);
  // A matrix that flattens an axis has no inverse and yields the zero matrix.
  EXPECT_EQ(Matrix4::Scaling({1, 0, 1}).Inverse(), Matrix4::zero);
  // View space looks down negative z. At distance 10 a 90 degree field is 10 high and, at aspect
  // 2, 20 wide to each side, so this point is a corner of the far plane.
  EXPECT_TRUE(Near(Matrix4::Perspective(90, 2, 1, 10).ProjectPoint({20, -10, -10}), {1, -1, 1}));
}

TEST(Geometry, RaysMeetOnlyWhatLiesAhead) {
  const Plane floor = Plane::Through({0, 1, 0}, Vector3::up);
  // The answer is a distance in units, not a multiple of the direction's length: 3 from y = 4 to y
  // = 1, despite the 9.
  EXPECT_EQ(floor.Raycast({{0, 4, 0}, {0, -9, 0}}), 3.0f);
  EXPECT_FALSE(floor.Raycast({{0, 4, 0}, Vector3::up}));
  EXPECT_FALSE(floor.Raycast({{0, 4, 0}, Vector3::right}));

  const Bounds box = Bounds::FromMinMax({1, 0, 0}, {3, 1, 1});
  EXPECT_EQ(box.Raycast({{5, 0.5f, 0.5f}, Vector3::left}), 2.0f);
  EXPECT_FALSE(box.Raycast({{5, 0.5f, 0.5f}, Vector3::right}));
  EXPECT_FALSE(box.Raycast({{5, 2, 0.5f}, Vector3::left}));
  // The yaw maps (x, y, z) to (z, y, -x), so x from 1 to 3 becomes z from -3 to -1.
  EXPECT_TRUE(Near(box.Transformed(Matrix4::Rotation(Quaternion::Euler(0, 90, 0))).Max(), {1, 1, -1}));
}

TEST(Curve, InterpolatesByTangentsAndHoldsOutsideItsKeys) {
  EXPECT_EQ(Curve{}.Evaluate(1), 0.0f);
  const Curve line = Curve::Linear(1, 10, 3, 20);
  EXPECT_EQ(line.Evaluate(0), 10.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
  EXPECT_EQ(line.Evaluate(9), 20.0f);
  // With flat ends the curve is 3t² - 2t³, at 0.25 0.1875 - 0.03125.
  EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);

  Curve step{{{2, 7}}};
  // The key is added after a later one yet takes its place by time, and its infinite tangent holds
  // the value 3 until the next key.
  step.AddKey({0, 3, 0, Math::kInfinity});
  EXPECT_EQ(step.Evaluate(1.9f), 3.0f);
}

TEST(Color, ReadsAndWritesHex) {
  EXPECT_EQ(Color::FromHex("#FF8000")->ToHex(true), "FF8000FF");
  EXPECT_EQ(Color::FromHex("0f08")->ToHex(true), "00FF0088");
  // The last text has six characters, but a sign is not a hex digit.
  for (const char* bad : {"", "#12345", "GG0000", "-10000"}) EXPECT_FALSE(Color::FromHex(bad)) << bad;
  EXPECT_EQ(Color::FromHsv(0.5f, 1, 1), Color::cyan);
  EXPECT_EQ(Color32::From({2, -1, 0.5f, NAN}), (Color32{255, 0, 128, 0}));
  // 2.5 and 4.5 steps of 255 fall on a half and go to the even byte, as every rounding does.
  EXPECT_EQ(Color32::From({2.5f / 255.0f, 4.5f / 255.0f, 126.5f / 255.0f, 1}), (Color32{2, 4, 126, 255}));
  EXPECT_EQ((Color{2.5f / 255.0f, 0, 0, 1}).ToHex(false), "020000");
}

TEST(Random, IntegerRangesLeaveOutTheirSecondBound) {
  const auto drawn = [](int min, int max) {
    std::set<int> values;
    for (int i = 0; i < 200; ++i) values.insert(Random::Range(min, max));
    return values;
  };
  // A fixed seed makes the 200 draws repeatable, so whether each expected value turns up is not
  // left to chance.
  Random::Seed(7);
  EXPECT_EQ(drawn(-1, 2), (std::set{-1, 0, 1}));
  // The first bound is included even when it is the larger: 3 can be drawn and 0 cannot.
  EXPECT_EQ(drawn(3, 0), (std::set{1, 2, 3}));
  EXPECT_EQ(drawn(4, 4), std::set{4});
  // The width of this range does not fit an int, and an overflow there would show as few distinct
  // values.
  EXPECT_GT(drawn(INT_MIN, INT_MAX).size(), 190u);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ASeedFixesTheSequence) {
  Random::Seed(42);
  const float first = Random::Range(5.0f, 1.0f);
  EXPECT_TRUE(first >= 1 && first <= 5);
  EXPECT_NE(Random::Range(5.0f, 1.0f), first);
  Random::Seed(42);
  EXPECT_EQ(Random::Range(5.0f, 1.0f), first);
}

}  // namespace
}  // namespace engine
