/*
 * Draws a red cube over a water plane and checks, by pixel colour, what two mirror components put
 * on the water. The fixture places camera, cube and water, and Seen renders a frame and reads the
 * pixel that a world point falls on. A point below the surface therefore reads as the water
 * covering it: blue for its own paint, red for the cube's image, black where nothing is reflected.
 */
#include "engine/host/screen.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/reflections/planar_reflection.hpp"
#include "render/reflections/plane_reflection.hpp"
#include "support/sample_effects_test.hpp"

namespace quillmoor {
namespace {

/// A red cube hangs over water that is at a height of 1.
class ReflectionsTest : public SampleEffectsTest {
 protected:
  ReflectionsTest() {
    camera->orthographic = false;
    camera->GetObject().SetTag("MainCamera");
    // From here the line of sight to kImage meets the water at about (0.67, 1, -2.33), so that
    // pixel shows the surface and not the cube.
    camera->GetTransform().SetPose({0, 4, -7}, Quaternion::Euler(25, 0, 0));
    MakeShape(Primitive::Cube, Paint("Lit", Color::red), {1, 2.5f, 0});
  }

  SceneObject& MakeWater() {
    const auto material = Paint("Custom/Water", Color::blue);
    material->SetFloat("_Reflectivity", 1);
    return MakeShape(Primitive::Plane, material, {0, 1, 0})->GetObject();
  }
  static Material& MaterialOf(const SceneObject& water) { return *water.GetComponent<Renderer>()->GetSharedMaterial(); }

  Color Seen(Vector3 point) {
    // Viewport coordinates run from 0 to 1 and At takes -1 to 1, so the middle, 0.5, becomes 0.
    const Vector3 view = camera->WorldToViewportPoint(point);
    return At(DrawFrame(), view.x * 2 - 1, view.y * 2 - 1);
  }
  static std::size_t CameraCount() { return SceneObject::GetComponentsInScenes<Camera>().size(); }

  // The cube's centre mirrored at height 1: 2 * 1 - 2.5 = -0.5.
  static constexpr Vector3 kImage{1, -0.5f, 0};
  // Initialized after the base class but before the constructor body, so MakeWater may rely only
  // on what the base sets up.
  SceneObject& water = MakeWater();
};

TEST_F(ReflectionsTest, TheMirrorShowsWhatIsAboveItAtHighQualityOnly) {
  MakeShape(Primitive::Cube, Paint("Lit", Color::green), {-2, 0, 0});
  water.AddComponent<PlaneReflection>();
  // Level 2 comes twice so that the mirror must also return after being off; level 3 counts as
  // off.
  for (const int level : {2, 0, 1, 2, 3}) {
    SCOPED_TRACE(level);
    SetQuality(level);
    EXPECT_THAT(Seen(kImage), IsColor(level == 2 ? Color::red : Color::blue));
    EXPECT_EQ(CameraCount(), level == 2 ? 2u : 1u);
  }

  SetQuality(2);
  // The green cube at height 0 would be mirrored to 2 * 1 - 0 = 2, so green here would mean that
  // things under the water get into the reflection.
  EXPECT_THAT(Seen({-2, 2, 0}), IsColor(Color::black)) << "where the sunken cube's image would be";
  EXPECT_EQ(RenderSettings::Current().pixelLightCount, 4);
  EXPECT_FALSE(Graphics::invertCulling);
}

TEST_F(ReflectionsTest, SurfacesShareACameraAndSurviveEachOthersClearing) {
  SceneObject& other = MakeWater();
  other.GetTransform().SetPosition({30, 1, 0});
  const auto mirror = water.AddComponent<PlaneReflection>();
  other.AddComponent<PlaneReflection>();
  Step();
  // The main camera and a single one for both surfaces.
  EXPECT_EQ(CameraCount(), 2u);
  EXPECT_NE(MaterialOf(water).GetTexture("_ReflectionTex"), MaterialOf(other).GetTexture("_ReflectionTex"));

  mirror->m_TextureSizeRate = 0.5f;
  Step();
  // The new rate alone does not resize the texture; the width changes to 64 only after the other
  // surface is destroyed.
  EXPECT_EQ(MaterialOf(water).GetTexture("_ReflectionTex")->Width(), 102);
  DestroyImmediate(other);
  Step();
  EXPECT_THAT(Seen(kImage), IsColor(Color::red));
  EXPECT_EQ(MaterialOf(water).GetTexture("_ReflectionTex")->Width(), 64);

  mirror->SetEnabled(false);
  mirror->SetEnabled(true);
  EXPECT_THAT(Seen(kImage), IsColor(Color::red));
}

TEST_F(ReflectionsTest, AFarSurfaceKeepsItsLastReflection) {
  GameMainCamera::Instance().SetCamera(camera, camera->GetTransform());
  water.AddComponent<PlaneReflection>();
  Step();
  const auto texture = Cast<RenderTexture>(MaterialOf(water).GetTexture("_ReflectionTex"));
  const auto rendersFrom = [&](float distance) {
    // The camera sits at the water's own height, so the distance is exactly the z offset. The
    // limit lies between 199, which still renders, and 200, which does not.
    camera->GetTransform().SetPosition({0, 1, -distance});
    const unsigned before = texture->writeCount;
    Step();
    return texture->writeCount != before;
  };
  EXPECT_FALSE(rendersFrom(200));
  EXPECT_TRUE(rendersFrom(199));
}

TEST_F(ReflectionsTest, AMissingMaterialIsReportedWhenSwitchedAndSkippedWhenDrawn) {
  water.SetName("Pond");
  // Adds an empty second material slot, which drawing must pass over without losing the reflection
  // in the first.
  water.GetComponent<Renderer>()->sharedMaterials.emplace_back();
  const auto mirror = water.AddComponent<PlaneReflection>();
  EXPECT_THAT(Seen(kImage), IsColor(Color::red));
  mirror->SetEnabled(false);
  EXPECT_EQ(log.Take("Null material of PlaneReflection of Pond"), 1);
}

TEST_F(ReflectionsTest, TheSimpleMirrorWorksAtAnyQualityAndBesideAnother) {
  SetQuality(0);
  MaterialOf(water).SetFloat("_OpenRef", 1);
  const auto mirror = water.AddComponent<PlanarReflection>();
  mirror->downSampling = 8;
  EXPECT_THAT(Seen(kImage), IsColor(Color::red));

  GameMainCamera::Instance().SetCamera(camera, camera->GetTransform());
  SceneObject& other = MakeWater();
  other.GetTransform().SetPosition({10, 1, 10});
  other.AddComponent<PlanarReflection>()->downSampling = 8;
  EXPECT_THAT(Seen(kImage), IsColor(Color::red));
  // This is the image's x with its sign turned, so a reflection flipped sideways would show red
  // here.
  EXPECT_THAT(Seen({-1, -0.5f, 0}), IsColor(Color::black));
  EXPECT_EQ(MaterialOf(water).GetTexture("_ReflectionTex")->Width(), 128);

  mirror->SetEnabled(false);
  Step();
  EXPECT_EQ(CameraCount(), 2u);
}

TEST_F(ReflectionsTest, TheSimpleMirrorFollowsAZoomAndAWiderScreen) {
  MaterialOf(water).SetFloat("_OpenRef", 1);
  water.AddComponent<PlanarReflection>()->downSampling = 8;
  EXPECT_THAT(Seen(kImage), IsColor(Color::red));

  // A reflection still drawn with the former angle or screen shape would not line up with the main
  // view, so both the image and a point just beside it are read after each change.
  camera->fieldOfView = 30;
  EXPECT_THAT(Seen(kImage), IsColor(Color::red));
  EXPECT_THAT(Seen({1.8f, -0.5f, 0}), IsColor(Color::black)) << "beside the image";

  Screen::Reset(256, 128);
  EXPECT_THAT(Seen(kImage), IsColor(Color::red));
  EXPECT_THAT(Seen({1.8f, -0.5f, 0}), IsColor(Color::black));
}

}  // namespace
}  // namespace quillmoor
