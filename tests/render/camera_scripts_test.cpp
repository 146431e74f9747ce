/*
 * Checks the smaller camera scripts from the outside: each test builds objects from YAML text,
 * sends input or renders, steps the world, and reads transforms and components back. The camera
 * stack and the billboard react without a step, the one as cameras come and go, the other while a
 * camera renders. For the other scripts, results can be read only after a step.
 */
#include "engine/graphics/graphics.hpp"
#include "engine/host/input/gyroscope.hpp"
#include "engine/host/input/input.hpp"
#include "engine/host/screen.hpp"
#include "render/camera/camera_shaker.hpp"
#include "render/camera/camera_zoomer.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/camera/pipeline_camera.hpp"
#include "render/image_effects/antialiasing.hpp"
#include "support/content.hpp"
#include "support/near.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;

using CameraScriptsTest = WorldTest;

TEST_F(CameraScriptsTest, TheNewestBaseCameraIsTheActiveOneAndCarriesTheOverlaysInOrder) {
  const auto stack = Make<PipelineCameraController>();
  const auto base = [] { return MakeObject("{Camera: , PipelineCamera: }")->GetComponent<Camera>(); };
  const auto overlay = [](int order) {
    return MakeObject("Camera: {renderType: Overlay}\nPipelineCamera: {order: " + std::to_string(order) + "}")
        ->GetComponent<Camera>();
  };

  // Declarators are initialized from left to right, so this line fixes the age of the cameras:
  // second is the newer base, and the overlays arrive out of order, before, between and after the
  // bases.
  const Ref<Camera> two = overlay(2), first = base(), zero = overlay(0), second = base(), one = overlay(1);
  EXPECT_FALSE(first->GetObject().IsActiveSelf());
  EXPECT_THAT(second->overlayStack, ElementsAre(zero, one, two));

  DestroyImmediate(second->GetObject());
  EXPECT_EQ(stack->CurrentBaseCam(), first);
  EXPECT_TRUE(first->GetObject().IsActiveSelf());
  EXPECT_THAT(first->overlayStack, ElementsAre(zero, one, two));

  // With both bases gone the remaining overlays have no carrier. They must still be known when the
  // next base appears, without the destroyed one.
  DestroyImmediate(first->GetObject());
  DestroyImmediate(one->GetObject());
  EXPECT_THAT(base()->overlayStack, ElementsAre(zero, two));
}

TEST_F(CameraScriptsTest, APinchZoomsWithinTheLimits) {
  const Transform& camera = MakeObject("{position: [0, 0, -30], Camera: , CameraZoomer: }")->GetTransform();
  Input::SendTouch(0, TouchPhase::Began, {100, 100});
  Input::SendTouch(1, TouchPhase::Began, {200, 100});
  Step();
  // The start at 30 is beyond the far limit, so the first step already pulls the camera in to 20.
  EXPECT_TRUE(Near(camera.GetPosition(), {0, 0, -20}));

  // The fingers start 100 apart. A gap of 200 brings the camera 5 closer, to 15; a gap of 800
  // would overshoot and stops at 10; a gap of 10 ends at the far limit of 20.
  for (const auto [x, distance] : {std::pair(300.0f, 15.0f), {900.0f, 10.0f}, {110.0f, 20.0f}}) {
    Input::SendTouch(1, TouchPhase::Moved, {x, 100});
    Step();
    EXPECT_TRUE(Near(camera.GetPosition(), {0, 0, -distance}));
  }
}

TEST_F(CameraScriptsTest, TheMouseZoomsOnlyWithControlHeldAndItsWheelMovesAPreview) {
  const auto zoomer = MakeObject("{position: [0, 0, -20], Camera: , CameraZoomer: }")->GetComponent<CameraZoomer>();
  // Replaces the zoomer's input source, which reads touches in the pinch test, with the one for
  // the mouse.
  zoomer->zoom = std::make_unique<CameraZoomer::ZoomMouse>();
  const Transform& preview = MakeObject("FreeCamerasf:")->GetTransform();
  Step();
  // This move comes before the key is pressed and must not count towards the zoom.
  Input::SendMouseMove({100, 100});
  Step();
  Input::SendKey(KeyCode::LeftControl, true);
  Step();
  // The move of (60, 80) is 100 long and brings the camera from 20 to 15, the same rate as for the
  // pinch.
  Input::SendMouseMove({160, 180});
  Step();
  EXPECT_NEAR(zoomer->GetCurrentDistance(), 15, 1e-4f);
  EXPECT_EQ(preview.GetPosition(), Vector3::zero);

  Input::SendMouseWheel(1);
  Step();
  EXPECT_GT(preview.GetPosition().z, -2.52f);
  EXPECT_LT(preview.GetPosition().z, -1.5f);
}

TEST_F(CameraScriptsTest, AShakenObjectComesBackToItsPlace) {
  const auto shake = MakeObject("{position: [1, 2, 3], ShakeCamera: {duration: 0.19, decreaseFactor: 2}}")
                         ->GetComponent<ShakeCamera>();
  // With steps of 0.02 s and a factor of 2, each step uses up 0.04 of the 0.19. Five steps bring
  // it below zero, and the sixth puts the object back and disables the script.
  Step(5);
  EXPECT_FALSE(Near(shake->GetTransform().GetPosition(), {1, 2, 3}));
  Step();
  EXPECT_TRUE(Near(shake->GetTransform().GetPosition(), {1, 2, 3}));
  EXPECT_FALSE(shake->IsEnabled());
}

TEST_F(CameraScriptsTest, TheGyroscopeTiltsFurtherOneWayThanTheOther) {
  const Transform& camera = MakeObject("{rotation: [20, 90, 0], CameraGyroController: }")->GetTransform();
  Gyroscope::SendRotationRate({-30, -30, 0});
  StepSeconds(2);
  // Two seconds are enough to reach the limits, which count from the starting rotation (20, 90):
  // pitch may gain 4 but lose only 3, while yaw has 4 both ways.
  EXPECT_TRUE(Near(camera.GetEulerAngles(), {24, 94, 0}, 0.01f));
  Gyroscope::SendRotationRate({30, 30, 0});
  StepSeconds(2);
  EXPECT_TRUE(Near(camera.GetEulerAngles(), {17, 86, 0}, 0.01f));
}

TEST_F(CameraScriptsTest, ABillboardFacesTheBattleCameraWhicheverCameraDrawsIt) {
  const Transform& sign =
      MakeObject("{MeshRenderer: {mesh: cube, materials: {shader: Lit}}, Billboard: }")->GetTransform();
  const auto drawing = MakeObject("{position: [0, 1, -5], Camera: }")->GetComponent<Camera>();
  drawing->Render();
  // No battle camera is set yet, so the sign turns to the camera that draws it. The camera's
  // height of 1 is left out, which keeps the sign upright.
  EXPECT_TRUE(Near(sign.Forward(), Vector3::back));

  GameMainCamera::Instance().SetCamera(MakeObject("{position: [4, 9, 0], Camera: }")->GetComponent<Camera>(), nullptr);
  // The same camera draws again, yet the sign now turns towards the battle camera, again without
  // regard to its height.
  drawing->Render();
  EXPECT_TRUE(Near(sign.Forward(), Vector3::right));
}

TEST_F(CameraScriptsTest, AWidgetBillboardWaitsForItsCameraAndTurnsAwayFromIt) {
  const Transform& sign = MakeObject("{position: [0, 3, 4], BillboardUI: }")->GetTransform();
  Step();
  EXPECT_TRUE(Near(sign.Forward(), Vector3::forward));
  MakeObject("{Camera: , EventCamera: }");
  Step();
  // The event camera is at the origin, so the direction away from it is (0, 3, 4) divided by its
  // length of 5.
  EXPECT_TRUE(Near(sign.Forward(), {0, 0.6f, 0.8f}));
  EXPECT_TRUE(Near(sign.Right(), Vector3::right));
}

TEST_F(CameraScriptsTest, AFacingBillboardLooksAtTheMainCameraOfItsStart) {
  const Transform& early = MakeObject("CameraFacingBillboard:")->GetTransform();
  // Lets the first billboard start while there is no main camera. It logs that once and does not
  // pick up the camera made afterwards.
  Step();
  MakeObject("{tag: MainCamera, position: [3, 4, 0], Camera: }");
  const Transform& late = MakeObject("CameraFacingBillboard:")->GetTransform();
  Step();
  EXPECT_EQ(log.Take("not attach camera!"), 1);
  EXPECT_TRUE(Near(early.Forward(), Vector3::forward));
  EXPECT_TRUE(Near(late.Forward(), {0.6f, 0.8f, 0}));
}

TEST_F(CameraScriptsTest, OnlyTheHeroScreensCameraGetsAntialiasing) {
  for (const std::string screen : {"UIHero(Clone)", "UIBag(Clone)"}) {
    const auto root = MakeObject("/A: {/B: {/Eye: {Camera: , AddCameraAntialiasing: }}}");
    // The name has to be set before the step, in which the script looks at it. The script then
    // removes itself on either screen.
    root->SetName(screen);
    Step();
    EXPECT_FALSE(root->GetComponentInChildren<AddCameraAntialiasing>());
    EXPECT_EQ(static_cast<bool>(root->GetComponentInChildren<Antialiasing>()), screen == "UIHero(Clone)");
  }
}

TEST_F(CameraScriptsTest, SupersamplingFollowsTheScreenAndGivesItsTextureBackAtTheEnd) {
  Screen::Reset(200, 100);
  const auto smoothing = MakeObject("{Camera: {depth: 3}, Antialiasing: }")->GetComponent<Antialiasing>();
  Camera& camera = *smoothing->GetComponent<Camera>();
  // The screen changes after the effect was made, so a width of 600 shows that the texture is
  // twice the current 300, not the earlier 200.
  Screen::Reset(300, 100);
  Step();
  camera.Render();
  const Ref<RenderTexture> texture = camera.targetTexture;
  EXPECT_EQ(texture->Width(), 600);
  ASSERT_EQ(Camera::All().size(), 2u);
  // The second camera belongs to the effect and shows the texture. Its depth is half a unit above
  // that of the smoothed camera.
  EXPECT_EQ(Camera::All()[1]->depth, 3.5f);
  EXPECT_EQ(Camera::All()[1]->GetComponent<TextureRenderer>()->renderTexture, texture);

  smoothing->SetEnabled(false);
  EXPECT_FALSE(camera.targetTexture);
  EXPECT_EQ(Camera::All().size(), 1u);
  smoothing->SetEnabled(true);
  camera.Render();
  // Disabling takes the texture off the camera but keeps it, so enabling again brings back the
  // same one.
  EXPECT_EQ(camera.targetTexture, texture);

  DestroyImmediate(smoothing);
  std::vector<Ref<RenderTexture>> pooled;
  // Holding on to each texture makes the pool hand out a different one every time, so the test
  // does not depend on which comes first.
  for (int i = 0; i < 3; ++i) pooled.push_back(RenderTexture::GetTemporary(600, 200, 2));
  EXPECT_THAT(pooled, ::testing::Contains(texture));
}

}  // namespace
}  // namespace quillmoor
