/*
 * Exercises cameras, materials, pooled textures and particles in a world that has no graphics
 * context. Objects are made from short descriptions, time moves only when a test steps it, and
 * results are read from the components instead of from drawn pictures. Several tests also count
 * allocations, after warm-up rounds that let buffers reach their size. The last one goes through
 * Lua to reach the same input, camera and screen functions.
 */
#include "engine/graphics/render_texture.hpp"
#include "engine/graphics/renderers/particle_system.hpp"
#include "engine/host/screen.hpp"
#include "support/content.hpp"
#include "support/graphics_test.hpp"
#include "support/script_test.hpp"

namespace engine {
namespace {

using Headless = WorldTest;

MATCHER_P(IsAbout, expected, "") { return Distance(arg, expected) < 0.01f; }

TEST_F(Headless, CameraConvertsBetweenWorldViewportAndScreen) {
  Screen::Reset(800, 400);
  const auto camera = Make<Camera>();
  camera->fieldOfView = 90;
  // The right half of 800 by 400 is a square, so at 90 degrees the view reaches as far to each
  // side as it is deep. The scale of 3 set below must not affect any result.
  camera->rect = {0.5f, 0, 0.5f, 1};
  camera->GetTransform().SetLocalPose({1, 0, 0}, Quaternion::Euler(0, 90, 0), {3, 3, 3});

  // Looking along +x, the camera has -z on its right.
  EXPECT_THAT(camera->WorldToViewportPoint({11, 5, -10}), IsAbout(Vector3{1, 0.75f, 10}));
  // The point is 10 deep and 5 up, which is (0.5, 0.75) in the viewport: 400 + 0.5 * 400 = 600 and
  // 0.75 * 400 = 300.
  EXPECT_THAT(camera->WorldToScreenPoint({11, 5, 0}), IsAbout(Vector3{600, 300, 10}));
  EXPECT_THAT(camera->ScreenToWorldPoint({600, 300, 10}), IsAbout(Vector3{11, 5, 0}));
  EXPECT_LT(camera->WorldToViewportPoint({-5, 0, 0}).z, 0);
  const Ray ray = camera->ScreenPointToRay({800, 200});
  // The ray starts on the near plane, 0.3 deep, where the right edge is 0.3 off the axis.
  EXPECT_THAT(ray.origin, IsAbout(Vector3{1.3f, 0, -0.3f}));
  EXPECT_THAT(ray.direction, IsAbout(Vector3{0.707f, 0, -0.707f}));

  camera->orthographic = true;
  camera->orthographicSize = 2;
  // The orthographic size is half the height: the corner lies 2 up and 2 to the right, towards -z,
  // and a depth of 4 is added to x = 1.
  EXPECT_THAT(camera->ViewportToWorldPoint({1, 1, 4}), IsAbout(Vector3{5, 2, -2}));
  EXPECT_THAT(camera->ScreenPointToRay({800, 200}).direction, IsAbout(Vector3::right));
}

TEST_F(Headless, ObliqueProjectionClipsAtTheGivenPlaneAndKeepsThePicture) {
  const auto camera = Make<Camera>();
  // Points with 0.6y - 0.8z - 4 = 0 lie on the plane: (0, 0, -5) gives 4 - 4, and (1, -4, -8)
  // gives -2.4 + 6.4 - 4. They must land on the near depth of -1, while (0, 0, -4) gives -0.8 and
  // falls before it.
  const Matrix4 oblique = camera->CalculateObliqueMatrix({0, 0.6f, -0.8f, -4});
  EXPECT_NEAR(oblique.ProjectPoint({0, 0, -5}).z, -1, 1e-4);
  EXPECT_NEAR(oblique.ProjectPoint({1, -4, -8}).z, -1, 1e-4);
  EXPECT_LT(oblique.ProjectPoint({0, 0, -4}).z, -1);
  EXPECT_LT(std::abs(oblique.ProjectPoint({0, 0, -500}).z), 1);
  EXPECT_EQ(oblique.ProjectPoint({1, 2, -9}).XY(), camera->GetProjectionMatrix().ProjectPoint({1, 2, -9}).XY());
}

TEST_F(Headless, CopiedCameraKeepsItsRoleAndMainGoesByTag) {
  const auto main = MakeObject("{tag: MainCamera, position: [1, 2, 3], Camera: {fieldOfView: 30, overlayStack: [.]}}");
  const auto copy = Make<Camera>();
  // Disabled before the copy, to show that CopyFrom does not carry over the enabled state.
  copy->SetEnabled(false);
  copy->CopyFrom(*Camera::Main());
  EXPECT_EQ(copy->fieldOfView, 30);
  EXPECT_EQ(copy->GetTransform().GetPosition(), (Vector3{1, 2, 3}));
  EXPECT_TRUE(copy->overlayStack.empty());
  EXPECT_FALSE(copy->IsEnabled());
  main->SetActive(false);
  EXPECT_FALSE(Camera::Main());
}

TEST_F(Headless, VisibilityAndRendersOnRequestWorkWithoutAContext) {
  const auto camera = Make<Camera>();
  const auto cube =
      MakeObject("{position: [0, 0, 5], MeshRenderer: {mesh: cube, materials: [{shader: Lit}, ~, {shader: Unlit}]}}");
  const auto renderer = cube->GetComponent<Renderer>();
  Step();
  EXPECT_TRUE(renderer->IsVisible());
  EXPECT_EQ(Graphics::Statistics().drawCalls, 0);
  camera->Render();
  // The empty middle slot draws nothing, so the two remaining materials make two draw calls.
  EXPECT_EQ(Graphics::Statistics().drawCalls, 2);
  EXPECT_EQ(CountAllocations([&] { camera->Render(); }), 0);

  cube->GetTransform().SetPosition({0, 0, -5});
  // No frame passes between the move and this question, so the answer must come from the present
  // position.
  EXPECT_FALSE(renderer->IsVisible());
  EXPECT_THAT(Graphics::CaptureScreen().GetPixel(0, 0), IsColor(Color::black));
}

TEST_F(Headless, OwnMaterialsAreClonedOnceAndGoWithTheRenderer) {
  const auto object =
      MakeObject("MeshRenderer: {materials: stone}", {{"stone.material.yaml", "{shader: Lit, _Cut: 2}"}});
  const auto renderer = object->GetComponent<Renderer>();
  const AssetRef<Material> shared = renderer->GetSharedMaterial();
  // The first call clones the shared material and puts the clone in its slot; later calls return
  // that clone.
  const Ref<Material> own = renderer->GetMaterial();
  EXPECT_EQ(own->GetName(), "stone (Instance)");
  EXPECT_EQ(renderer->GetMaterials().front(), own);

  own->SetFloat("_Cut", 3);
  own->shader = Shader::Find("Transparent");
  EXPECT_EQ(own->GetFloat("_Cut"), 3);
  EXPECT_EQ(own->GetRenderQueue(), 3000);
  EXPECT_FALSE(own->HasProperty("_Emission"));
  EXPECT_EQ(shared->GetFloat("_Cut"), 2);
  EXPECT_EQ(shared->GetMainColor(), Color::white);

  // A material handed to SetMaterial is returned as it is, not cloned. The earlier clone is now
  // out of its slot, yet it must still go with the renderer, while the shared asset stays.
  renderer->SetMaterial(shared);
  EXPECT_EQ(renderer->GetMaterial(), shared);
  Destroy(object);
  Step(2);
  EXPECT_FALSE(own);
  EXPECT_TRUE(shared);
}

TEST_F(Headless, TemporariesAreReusedOnceAndDroppedWhenIdle) {
  const auto first = RenderTexture::GetTemporary(64, 32);
  RenderTexture::ReleaseTemporary(first);
  // The second release must not enter the texture twice, or both of the plain 64 by 32 requests
  // below would receive it.
  RenderTexture::ReleaseTemporary(first);
  EXPECT_NE(RenderTexture::GetTemporary(64, 32, 16), first);
  EXPECT_EQ(RenderTexture::GetTemporary(64, 32), first);
  EXPECT_NE(RenderTexture::GetTemporary(64, 32), first);
  EXPECT_EQ(RenderTexture::GetTemporary(0, -3)->Height(), 1);
  RenderTexture::ReleaseTemporary(first);
  Step(100);
  EXPECT_FALSE(first);
}

TEST_F(Headless, ParticlesKeepTimeThroughPausesAndDestroyTheirObjectWithTheLastChild) {
  const auto effect = MakeObject(R"(
ParticleSystem: {loop: false, startDelay: 0.2, duration: 1, rate: 10, bursts: [[0.5, 20]], lifetime: 1, stopAction: Destroy}
/Smoke: {ParticleSystem: {loop: false, duration: 0.1, rate: 0, bursts: [[0, 1]], lifetime: 3}})");
  const auto system = effect->GetComponent<ParticleSystem>();
  // Draws from a copy, which leaves the shared generator where it was. The equal draw at the end
  // shows that the particles took nothing from it.
  const auto randomBefore = RandomGenerator(Random::Shared()).NextBits();
  StepSeconds(0.66f);
  // Less the 0.2 s delay, the clock stands at 0.46 s: 4 particles at 10 a second, with the burst
  // still to come. After the pause it reaches 0.56 s, which gives 5 and the burst's 20.
  EXPECT_EQ(system->ParticleCount(), 4);
  system->Pause();
  StepSeconds(5);
  EXPECT_TRUE(system->IsPaused());
  system->Play();
  StepSeconds(0.1f);
  EXPECT_EQ(system->ParticleCount(), 25);

  StepSeconds(2);
  EXPECT_FALSE(system->IsPlaying());
  // The pause must hold the child too: Smoke has run 0.66 + 0.1 + 2 = 2.76 s of its particle's 3
  // s, so it still keeps the object alive. The next 0.4 s ends it.
  ASSERT_TRUE(effect);
  StepSeconds(0.4f);
  EXPECT_FALSE(effect);
  EXPECT_EQ(Random::Shared().NextBits(), randomBefore);
}

TEST_F(Headless, ANegativeStartDelayCountsAsNone) {
  const auto effect = MakeObject("ParticleSystem: {startDelay: -1e9, rate: 0, bursts: [[0, 3]]}");
  Step();
  EXPECT_EQ(effect->GetComponent<ParticleSystem>()->ParticleCount(), 3);
}

TEST_F(Headless, PooledParticlesStartAfreshWithoutAllocatingAndCanRunOnTheirOwnClock) {
  const auto effect = MakeObject("ParticleSystem: {rate: 0, bursts: [[0, 50]], maxParticles: 30, speed: [1, 2]}");
  const auto system = effect->GetComponent<ParticleSystem>();
  // Deactivating must clear the particles at once; the two steps then let the burst fire again,
  // cut from 50 to the limit of 30.
  const auto replay = [&] {
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_EQ(system->ParticleCount(), 0);
    Step(2);
  };
  replay();
  replay();  // The world's list of late ticks grows once more, for an entry that is dropped and added in one frame.
  for (int round = 0; round < 20; ++round) EXPECT_EQ(CountAllocations(replay), 0);
  ASSERT_EQ(system->ParticleCount(), 30);

  system->Simulate(0.5f);
  Step(10);
  // Ten more frames leave the age at 0.52, so after Simulate the system no longer ages with the
  // world.
  EXPECT_NEAR(system->Particles().front().age, 0.52f, 1e-4);
}

using GraphicsScripts = quillmoor::ScriptTest;

TEST_F(GraphicsScripts, SeeInputCamerasAndTheScreen) {
  MakeObject("{tag: MainCamera, Camera: {}}");
  RunLua("Input.SendKey(KeyCode.A, true) Input.SendTouch(3, TouchPhase.Began, Vector2(10, 20))");
  Step();
  SetGlobal("path", (folder / "shot.png").string());
  RunLua(R"(
    assert(Input.GetKeyDown(KeyCode.A) and Input.GetAxis("Horizontal") == -1)
    assert(Input.touches[1].fingerId == 3 and Input.touches[1].position.y == 20)
    Camera.main.fieldOfView = 90
    assert(math.abs(Camera.main:WorldToScreenPoint(Vector3(0, 1, 1)).y - Screen.height) < 0.01)
    local picture = Graphics.CaptureScreen()
    assert(picture.width == Screen.width and picture:GetPixel(0, 0).a == 1)
    picture:SavePng(path)
  )");
  EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
}

}  // namespace
}  // namespace engine
