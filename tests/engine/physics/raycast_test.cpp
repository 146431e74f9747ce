/*
 * Casts rays at boxes, spheres, capsules, a walker and meshes, and compares the hits with points
 * and normals worked out by hand. A case builds its colliders and queries them straight away,
 * without stepping the world, so a change of size, layer, pose or parent has to show in the very
 * next query. Rejected sizes, meshes and rays are checked through the number of errors in the log.
 */
#include "engine/graphics/mesh.hpp"
#include "engine/physics/physics.hpp"
#include "support/near.hpp"
#include "support/scenery.hpp"
#include "support/world_test.hpp"

namespace engine {
namespace {

using RaycastTest = WorldTest;

TEST_F(RaycastTest, HitsEachShapeOnItsSurfaceButNotFromInside) {
  struct Case {
    Ref<Collider> collider;
    Ray ray;
    Vector3 point;
    Vector3 normal;
  };
  // At x = 0.2 the turned box has its edge at z = -(1.414 - 0.2) = -1.214. A sphere of radius 0.5
  // hit at x = 0.3 gives y = 0.4, and the capsule's upper cap, centred at y = 0.5, gives 0.9. The
  // walker has its origin at the feet, so y = -1 brings its middle to the origin like the others.
  const Case cases[] = {
      {MakeBox({}, {2, 2, 2}, {0, 45, 0}), {{0.2f, 0, -5}, Vector3::forward}, {0.2f, 0, -1.214f}, {0.707f, 0, -0.707f}},
      {Make<SphereCollider>(), {{0.3f, 5, 0}, Vector3::down}, {0.3f, 0.4f, 0}, {0.6f, 0.8f, 0}},
      {Make<CapsuleCollider>(), {{0.3f, 5, 0}, Vector3::down}, {0.3f, 0.9f, 0}, {0.6f, 0.8f, 0}},
      {MakeWalker({0, -1, 0}), {{-5, 0.2f, 0.3f}, Vector3::right}, {-0.4f, 0.2f, 0.3f}, {-0.8f, 0, 0.6f}},
  };
  // The shapes overlap at the origin, so they are switched on one at a time.
  for (const Case& each : cases) each.collider->SetEnabled(false);
  for (const auto& [collider, ray, point, normal] : cases) {
    collider->SetEnabled(true);
    const auto hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, collider);
    EXPECT_TRUE(Near(hit->point, point));
    EXPECT_TRUE(Near(hit->normal, normal));
    // This ray starts inside the shape, whose far side must not count as a hit.
    EXPECT_FALSE(Physics::Raycast({{0.1f, 0, 0}, ray.direction}));
    collider->SetEnabled(false);
  }
}

TEST_F(RaycastTest, HitsOnlyTheFrontOfAMeshEvenWhenMirrored) {
  MeshData data;
  // The winding makes the quad face up. The scale of -10 along x moves it to x from -10 to 0 and
  // reverses the winding, yet the face must still point up.
  data.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  data.indices = {0, 1, 2, 0, 2, 3};
  const auto ground = Make<MeshCollider>();
  ground->SetMesh(MakeAsset<Mesh>(data));
  ground->GetTransform().SetLocalPose({0, 2, 0}, {}, {-10, 1, 10});

  const auto hit = Physics::Raycast({{-5, 5, 5}, Vector3::down});
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 3);
  EXPECT_TRUE(Near(hit->normal, Vector3::up));
  EXPECT_FALSE(Physics::Raycast({{-5, 0, 5}, Vector3::up}));
  // Would hit only if the mirroring were lost and the quad lay on the positive side.
  EXPECT_FALSE(Physics::Raycast({{5, 5, 5}, Vector3::down}));
}

TEST_F(RaycastTest, HeedsLengthAndMaskAndSortsAllHits) {
  // The far box is made first, so the sorted result cannot come from the order of creation. The
  // front faces lie at 2.5 and 5.5, which puts a length of 2.4 just short and one of 2.6 just past
  // the nearer box.
  const auto far = MakeBox({0, 0, 6}, Vector3::one), near = MakeBox({0, 0, 3}, Vector3::one);
  far->GetObject().SetLayer(4);
  const Ray ray({}, Vector3::forward);
  EXPECT_FALSE(Physics::Raycast(ray, 2.4f));
  EXPECT_EQ(Physics::Linecast({}, {0, 0, 2.6f})->collider, near);
  EXPECT_EQ(Physics::Raycast(ray, 10, LayerMask::Of(4))->collider, far);
  EXPECT_THAT(Physics::RaycastAll(ray),
              testing::ElementsAre(testing::Field(&RayHit::distance, 2.5f), testing::Field(&RayHit::distance, 5.5f)));
}

TEST_F(RaycastTest, ATinyFlatBoxFollowsItsParentAtOnce) {
  const auto root = SceneObject::Create("Root");
  const auto button = Make<BoxCollider>("Button", root->GetTransform());
  // No depth at all is still a valid size here. Scaled by 1/360 the button is 0.1 wide, so its
  // edge lies at 0.05, between the two probing rays.
  button->SetSize({36, 36, 0});
  const auto hits = [](float x) { return Physics::Raycast({{x, 0, -1}, Vector3::forward}).has_value(); };

  root->GetTransform().SetLocalScale(Vector3::zero);
  EXPECT_FALSE(hits(0));
  root->GetTransform().SetLocalScale(Vector3::one / 360);
  EXPECT_TRUE(hits(0.049f));
  EXPECT_FALSE(hits(0.051f));
  root->GetTransform().SetPosition({7, 0, 0});
  EXPECT_TRUE(hits(7));
  EXPECT_FALSE(hits(0));
}

TEST_F(RaycastTest, BadSizesKeepAColliderOutWithOneErrorUntilTheyAreMended) {
  const auto box = MakeBox({0, 0, 5}, Vector3::one);
  const Ray ray({}, Vector3::forward);
  for (const Vector3 size : {Vector3::zero, {1, -1, 1}, {1, NAN, 1}, {Math::kInfinity, 1, 1}}) {
    box->SetSize(size);
    EXPECT_FALSE(Physics::Raycast(ray));
    // Moving the rejected box must not log the error a second time.
    box->GetTransform().Translate({0, 0, 1});
    EXPECT_FALSE(Physics::Raycast(ray));
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    box->SetSize(Vector3::one);
    EXPECT_TRUE(Physics::Raycast(ray));
  }

  // Five errors are expected: the box's centre, the sphere's radius, the walker's height, the mesh
  // and the ray that starts at NaN. The mesh has three vertices, so its index 3 is one past the
  // end.
  box->SetCenter({NAN, 0, 0});
  Make<SphereCollider>()->SetRadius(0);
  MakeWalker({})->SetHeight(-1);
  MeshData broken;
  broken.positions = {{}, {}, {}};
  broken.indices = {0, 1, 3};
  Make<MeshCollider>()->SetMesh(MakeAsset<Mesh>(broken));
  EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, Vector3::forward}));
  EXPECT_FALSE(Physics::Raycast({{NAN, 0, 0}, Vector3::forward}));
  EXPECT_EQ(log.TakeErrors().size(), 5u);
}

}  // namespace
}  // namespace engine
