/*
 * Puts a capsule controller through small scenes and compares its final position and contact flags
 * with values worked out by hand. The fixture lays a floor with its top at y = 0 and stands a
 * walker on it; a case adds obstacles with Solid or Slope, places the walker through its
 * transform, and drives it with Move, Walk or SimpleMove. The expected numbers follow from a
 * capsule of radius 0.5 and height 2 with its origin at the feet.
 */
#include "engine/physics/capsule_controller.hpp"

#include "engine/core/math/random.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/physics/physics.hpp"
#include "support/near.hpp"
#include "support/scenery.hpp"
#include "support/world_test.hpp"

namespace engine {
namespace {

// The gap kept between the capsule and what it touches. Feet at rest are at y = 0.02, and a wall
// face at z = 2 stops the centre at 2 - 0.5 - 0.02 = 1.48.
constexpr float kSkin = 0.02f;

enum class Scenery { Boxes, Meshes };

/// Every case runs against box colliders and against the same boxes as triangle meshes.
class ControllerTest : public WorldTest, public testing::WithParamInterface<Scenery> {
 protected:
  Ref<Collider> Solid(Vector3 position, Vector3 size, Vector3 eulerAngles = {}) {
    if (GetParam() == Scenery::Boxes) return MakeBox(position, size, eulerAngles);

    // The mesh is a unit cube, so the requested size goes into the transform's scale.
    // AppendTriangles gives three corners per triangle, hence the plain running indices.
    const auto cube = MakeBox({}, Vector3::one);
    MeshData data;
    cube->AppendTriangles(data.positions);
    for (std::uint32_t i = 0; i < data.positions.size(); ++i) data.indices.push_back(i);
    // Left alive, this helper box would stand at the origin, right where the walker starts.
    DestroyImmediate(cube->GetObject());

    const auto solid = Make<MeshCollider>();
    solid->SetMesh(MakeAsset<Mesh>(std::move(data)));
    solid->GetTransform().SetLocalPose(position, Quaternion::Euler(eulerAngles), size);
    return solid;
  }

  /// A slope that rises along +z from the line z = 2 of the floor.
  void Slope(float degrees) {
    // The box is 1 thick, so its centre goes half a unit down along its own tilted axis. That puts
    // the middle of the top face exactly on z = 2, y = 0, and the lower half of the slab sinks
    // under the floor.
    const Vector3 angles{-degrees, 0, 0};
    Solid(Vector3{0, 0, 2} + Quaternion::Euler(angles) * Vector3{0, -0.5f, 0}, {20, 1, 40}, angles);
  }

  /// As the game does: a step, then gravity as a move of its own. Gives the flags of all the moves.
  CollisionFlags Walk(Vector3 stride, int count) {
    // Flags add up over the whole walk, so a result of exactly Below also proves that no single
    // move touched a side or a ceiling.
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < count; ++i) flags |= walker->Move(stride) | walker->Move({0, -0.2f, 0});
    return flags;
  }

  Vector3 Position() const { return walker->GetTransform().GetPosition(); }

  // Members are initialised in order, so the floor exists before the walker, which starts at its
  // resting height.
  Ref<Collider> floor = Solid({0, -0.5f, 0}, {200, 1, 200});
  Ref<CapsuleController> walker = MakeWalker({0, kSkin, 0});
};

INSTANTIATE_TEST_SUITE_P(, ControllerTest, testing::Values(Scenery::Boxes, Scenery::Meshes),
                         [](const auto& info) { return info.param == Scenery::Boxes ? "Boxes" : "Meshes"; });

// The extra slab is flush with the floor and makes seams at z = 2 and z = 4. A hundred strides
// from (-1, -2) end at x = -1 + 1 = 0 and z = -2 + 10 = 8 only if no seam holds the walker up.
TEST_P(ControllerTest, LandsAndWalksOverSeamsWithoutATouchToItsSides) {
  Solid({0, -0.5f, 3}, {4, 1, 2});
  walker->GetTransform().SetPosition({-1, 1, -2});
  EXPECT_EQ(walker->Move({0, -0.5f, 0}), CollisionFlags::None);
  EXPECT_FALSE(walker->IsGrounded());
  EXPECT_EQ(walker->Move({0, -10, 0}), CollisionFlags::Below);

  EXPECT_EQ(Walk({0.01f, 0, 0.1f}, 100), CollisionFlags::Below);
  EXPECT_TRUE(walker->IsGrounded());
  EXPECT_TRUE(Near(Position(), {0, kSkin, 8}));
}

// The two walls meet flush at x = 3, so the slide also crosses a seam. Sixty strides give the full
// 6 along x while z is held at 1.48; the third box, with its face at x = 8, then stops x at 7.48.
TEST_P(ControllerTest, SlidesAlongAWallAndStopsInACorner) {
  Solid({0, 2, 2.5f}, {6, 4, 1});
  Solid({13, 2, 2.5f}, {20, 4, 1});
  EXPECT_TRUE(HasAny(Walk({0.1f, 0, 0.1f}, 60), CollisionFlags::Sides));
  EXPECT_TRUE(Near(Position(), {6, kSkin, 1.48f}, 5e-3f));

  Solid({8.5f, 2, 0}, {1, 4, 10});
  Walk({0.1f, 0, 0.1f}, 60);
  EXPECT_TRUE(Near(Position(), {7.48f, kSkin, 1.48f}, 5e-3f));
}

// The tops lie at 0.3 and 0.35, on either side of the limit. The stride counts are 600, 60 and 3,
// so each pace covers the same 6 units. At the higher step the round foot meets the edge about
// 0.49 before z = 2, hence a stop short of 1.6.
TEST_P(ControllerTest, ClimbsAStepUpToItsLimitAtAnyPace) {
  Solid({0, 0, 12}, {4, 0.6f, 20});
  Solid({10, 0, 12}, {4, 0.7f, 20});
  for (const float stride : {0.01f, 0.1f, 2.0f}) {
    const int count = Math::RoundToInt(6 / stride);
    walker->GetTransform().SetPosition({0, kSkin, 0});
    Walk({0, 0, stride}, count);
    EXPECT_TRUE(Near(Position(), {0, 0.3f + kSkin, 6}, 0.05f)) << stride;

    walker->GetTransform().SetPosition({10, kSkin, 0});
    Walk({0, 0, stride}, count);
    EXPECT_NEAR(Position().y, kSkin, 2e-3f) << stride;
    EXPECT_LT(Position().z, 1.6f) << stride;
  }
}

TEST_P(ControllerTest, WalksUpAGentleSlopeAndStandsOnIt) {
  Slope(30);
  // Without a step offset the climb has to come from sliding up the slope, not from stepping.
  walker->stepOffset = 0;
  Walk({0, 0, 0.1f}, 100);
  const Vector3 reached = Position();
  EXPECT_GT(reached.z, 8);
  // The round foot rests (r + skin) / cos 30 - r above the slope.
  EXPECT_NEAR(reached.y, (reached.z - 2) * 0.57735f + 0.1f, 0.01f);
  // Gravity alone must not make the walker creep downhill.
  Walk({}, 20);
  EXPECT_TRUE(Near(Position(), reached));
}

TEST_P(ControllerTest, IsStoppedByASteepSlopeAndSlidesOffIt) {
  Slope(55);
  Walk({0, 0, 0.1f}, 100);
  // The foot touches both when it is (r + skin) tan 27.5 short of the slope.
  EXPECT_TRUE(Near(Position(), {0, kSkin, 1.729f}, 0.01f));

  // At z = 4 the slope is 2 tan 55 = 2.86 high, so the walker starts clear of it and has to slide
  // down to the same resting place.
  walker->GetTransform().SetPosition({0, 4, 4});
  Walk({}, 100);
  EXPECT_TRUE(Near(Position(), {0, kSkin, 1.729f}, 0.2f));
}

TEST_P(ControllerTest, ReportsACeiling) {
  Solid({0, 3.5f, 0}, {5, 1, 5});
  EXPECT_EQ(walker->Move({0, 5, 0}), CollisionFlags::Above);
  EXPECT_TRUE(Near(Position(), {0, 0.98f, 0}));
}

// Two radii and one skin keep the centres 1.02 apart, so the first move ends at 3 - 1.02 = 1.98.
// The small sideways stride then leads round the other capsule, which must neither be climbed nor
// pushed.
TEST_P(ControllerTest, IsStoppedByAnotherCapsuleAndSlipsRoundIt) {
  const auto other = MakeWalker({0, kSkin, 3});
  EXPECT_EQ(walker->Move({0, 0, 50}), CollisionFlags::Sides);
  EXPECT_TRUE(Near(Position(), {0, kSkin, 1.98f}));

  Walk({0.02f, 0, 0.1f}, 60);
  EXPECT_GT(Position().z, 4);
  EXPECT_NEAR(Position().y, kSkin, 2e-3f);
  EXPECT_TRUE(Near(other->GetTransform().GetPosition(), {0, kSkin, 3}));
}

// Five thin walls stand 6 from the centre, each 12 wide where a pentagon needs only 8.72, so the
// corners overlap. Their inner faces at 5.99 leave the centre at most 5.47, and the ceiling's
// underside at 5.99 leaves the feet at most 3.97. Dashes alternate between long and short ones, as
// the short ones work the walker into tight spots.
TEST_P(ControllerTest, NeverTunnelsOutOfAClutteredRoomAtDashSpeed) {
  for (int side = 0; side < 5; ++side) {
    const Vector3 angles{0, 72.0f * static_cast<float>(side), 0};
    Solid(Quaternion::Euler(angles) * Vector3{0, 10, 6}, {12, 20, 0.02f}, angles);
  }
  Solid({0, 6, 0}, {30, 0.02f, 30});
  Solid({3, 0, 0}, {2, 2, 2}, {30, 20, 50});
  Solid({-3, 0, 2}, {3, 0.5f, 3}, {0, 15, 0});
  MakeWalker({0, kSkin, -4});

  for (int dash = 0; dash < 3000; ++dash) {
    walker->Move(Random::OnUnitSphere() * Random::Range(0.0f, dash % 2 == 0 ? 50.0f : 1.0f));
    ASSERT_TRUE(Position().y > 0 && Position().y < 4) << dash << ": " << Position().y;
    for (int side = 0; side < 5; ++side) {
      ASSERT_LT(Dot(Position(), Quaternion::Euler(0, 72.0f * static_cast<float>(side), 0) * Vector3::forward), 5.49f);
    }
  }
}

// One round of Walk must be enough to get out of the floor, even from 0.7 deep. Two capsules in
// nearly the same place get ten rounds to part until their centres are about two radii, 1.0, from
// each other.
TEST_P(ControllerTest, WorksItsWayOutOfTheFloorAndOutOfAnotherCapsule) {
  for (const float depth : {0.0f, 0.3f, 0.7f}) {
    walker->GetTransform().SetPosition({5, -depth, 0});
    Walk({}, 1);
    EXPECT_TRUE(Near(Position(), {5, kSkin, 0}, 0.01f)) << depth;
  }
  MakeWalker(Position());
  walker->GetTransform().Translate({0, 0.01f, 0});
  Walk({}, 10);
  EXPECT_NEAR(Distance(Position(), {5, kSkin, 0}), 1.0f, 0.03f);
}

TEST_P(ControllerTest, PassesItsOwnChildrenTriggersAndLayersThatItDoesNotMeet) {
  Make<CapsuleCollider>("Child", walker->GetTransform())->SetHeight(12);
  Solid({0, 1, 2}, {4, 2, 1})->SetTrigger(true);
  Solid({0, 1, 4}, {4, 2, 1})->GetObject().SetLayer(9);
  Physics::SetLayersCollide(9, 8, false);

  // The walker is not yet in layer 8, so it passes the trigger but is stopped by the box in layer
  // 9, at 3.5 - 0.52 = 2.98.
  walker->Move({0, 0, 6});
  EXPECT_TRUE(Near(Position(), {0, kSkin, 2.98f}));
  walker->GetObject().SetLayer(8);
  EXPECT_EQ(walker->Move({0, 0, 3}), CollisionFlags::None);
}

TEST_P(ControllerTest, ARestingCapsuleNoticesWhenItsGroundGoes) {
  const std::function<void(bool)> removals[] = {
      [&](bool gone) { floor->SetEnabled(!gone); },
      [&](bool gone) { floor->SetTrigger(gone); },
      [&](bool gone) { floor->GetTransform().Translate({0, gone ? -5.0f : 5.0f, 0}); },
      [&](bool gone) { Physics::SetLayersCollide(0, 0, !gone); },
      [&](bool gone) { walker->SetCenter({0, gone ? 3.0f : 1.0f, 0}); },
  };
  for (const auto& remove : removals) {
    // The previous removal let the walker sink below the floor's top, so each round starts again
    // from just above it.
    walker->GetTransform().SetPosition({0, 0.1f, 0});
    EXPECT_EQ(Walk({}, 3), CollisionFlags::Below);
    remove(true);
    EXPECT_EQ(walker->Move({0, -0.2f, 0}), CollisionFlags::None);
    remove(false);
  }
}

TEST_P(ControllerTest, TheVelocityMoveFallsEverFaster) {
  // The 99 must have no effect on the height, while x advances by 2 x 50 x 0.02 = 2.
  walker->GetTransform().SetPosition({0, 10, 0});
  for (int frame = 0; frame < 50; ++frame) {
    Step();
    EXPECT_FALSE(walker->SimpleMove({2, 99, 0}));
  }
  // 9.81 x 0.02^2 x (1 + 2 + ... + 50) = 5.003
  EXPECT_TRUE(Near(Position(), {2, 4.997f, 0}, 0.01f));
  // By the same sum the whole drop of 9.98 takes 71 frames, so fifty more are enough to land.
  for (int frame = 0; frame < 50; ++frame) walker->SimpleMove({});
  EXPECT_TRUE(walker->SimpleMove({1, 0, 0}));
}

TEST_P(ControllerTest, RefusesBadMovesAndAllocatesNothingOnceWarm) {
  walker->Move({NAN, 0, 0});
  walker->Move({0, -Math::kInfinity, 0});
  EXPECT_EQ(log.TakeErrors().size(), 2u);
  EXPECT_TRUE(Near(Position(), {0, kSkin, 0}));

  Solid({0, 2, 1.5f}, {40, 4, 1});
  // The first slide along the wall warms things up; only the second one is counted.
  Walk({0.1f, 0, 0.1f}, 20);
  EXPECT_EQ(CountAllocations([&] { Walk({0.1f, 0, 0.1f}, 20); }), 0u);
}

}  // namespace
}  // namespace engine
