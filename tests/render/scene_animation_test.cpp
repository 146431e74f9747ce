/*
 * Builds small scenes from text templates, steps the world frame by frame and checks what the
 * animation components leave in materials, transforms, particle systems and labels. The last two
 * tests cover the screen size instead, which is scaled when a loading completes. Nearly all
 * results are read from shared state such as material properties, the log or Screen, so the number
 * of steps before a check matters.
 */
#include "engine/animation/clip_player.hpp"
#include "engine/host/input/input.hpp"
#include "engine/host/screen.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/animation/animate_tiled_texture.hpp"
#include "render/animation/particle_helpers.hpp"
#include "render/post/resolution_scaled.hpp"
#include "rooms/room/room.hpp"
#include "support/near.hpp"
#include "support/sample_effects_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

class SceneAnimationTest : public WorldTest {
 protected:
  // Sets the lowest quality before a test body runs; the wave test relies on starting there.
  SceneAnimationTest() { GameSettings::quality = GameQuality::Low; }

  static Ref<SceneObject> MakePainted(const std::string& components) {
    return MakeObject("{MeshRenderer: {mesh: quad, materials: {shader: Unlit}}, " + components + "}");
  }
  static Ref<Material> MaterialOf(Ref<SceneObject> object) {
    return object->GetComponent<Renderer>()->GetSharedMaterial();
  }

  /// The corners of the tiles that a sheet shows in that many frames, each once for as long as it stays.
  std::vector<Vector2> TilesShown(Ref<SceneObject> sheet, int frames) {
    std::vector<Vector2> tiles;
    // The tile is read before the step, so the first entry is what the sheet shows at the call
    // itself. Only neighbouring repeats are dropped, and a tile may come again in a later lap.
    for (int frame = 0; frame < frames; ++frame, Step()) {
      const Vector2 tile = MaterialOf(sheet)->GetTextureOffset("_MainTex");
      if (tiles.empty() || tiles.back() != tile) tiles.push_back(tile);
    }
    return tiles;
  }
};

TEST_F(SceneAnimationTest, ASheetRunsFromItsTopRowDownAndRestartsWithoutASecondPlayback) {
  const auto sheet = MakePainted("AnimateTiledTexture_avd: {_framesPerSecond: 11}");
  EXPECT_EQ(MaterialOf(sheet)->GetTextureScale("_MainTex"), (Vector2{0.5f, 0.5f}));
  // One lap of the four tiles and the first two again. The top row comes first because its v
  // offset is 0.5 and the bottom row's is 0.
  const std::vector<Vector2> lap{{0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}};
  EXPECT_EQ(TilesShown(sheet, 28), lap);
  // Play is called in the middle of a lap. The same list in the same 28 frames shows that it
  // starts over from the first tile; a former playback still running beside it would disturb the
  // sequence.
  sheet->GetComponent<AnimateTiledTexture_avd>()->Play();
  EXPECT_EQ(TilesShown(sheet, 28), lap);
}

TEST_F(SceneAnimationTest, APlayOnceSheetShowsEveryTileAlsoWithOneRow) {
  for (const int rows : {1, 4}) {
    const auto sheet = MakePainted(
        "AnimateTiledTexture_avd: {_playOnce: true, _disableUponCompletion: true, "
        "_enableEvents: true, _columns: 4, _rows: " +
        std::to_string(rows) + "}");
    const auto animator = sheet->GetComponent<AnimateTiledTexture_avd>();
    int calls = 0;
    // Declared before it is assigned so that the lambda can name it, and it removes itself while
    // it is being called. The count must then stay at 1 through the second playback.
    Delegate<void()> once;
    once = [&] {
      ++calls;
      animator->UnRegisterCallback(once);
    };
    animator->RegisterCallback(once);

    const auto tiles = TilesShown(sheet, 120);
    EXPECT_EQ(std::ssize(tiles), 4 * rows);
    // The last tile is the fourth column, 3 / 4 = 0.75, in the bottom row; with a single row that
    // is also the only one.
    EXPECT_EQ(tiles.back(), (Vector2{0.75f, 0}));
    EXPECT_FALSE(animator->IsPlaying() || sheet->GetComponent<Renderer>()->IsEnabled());
    animator->Play();
    Step(120);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(SceneAnimationTest, ASheetCentresItsSmallerTilesOnACopyThatGoesWithIt) {
  const auto sheet = MakePainted(
      "AnimateTiledTexture_avd: {_newMaterialInstance: true, _scale: [2, 1], _buffer: [0, 0.1], _offset: [1, 0]}");
  const Ref<Material> copy = MaterialOf(sheet);
  // A tile of the 2 by 2 sheet is 0.5 wide and high. Scale and buffer make it 0.5 / 2 - 0 = 0.25
  // by 0.5 / 1 - 0.1 = 0.4.
  EXPECT_EQ(copy->GetTextureScale("_MainTex"), (Vector2{0.25f, 0.4f}));
  // Half the space left over is added to the tile's corner (0, 0.5): (0.5 - 0.25) / 2 = 0.125 and
  // (0.5 - 0.4) / 2 = 0.05. With the offset of 1 in x this gives 1.125 and 0.55.
  EXPECT_EQ(copy->GetTextureOffset("_MainTex"), (Vector2{1.125f, 0.55f}));

  const auto animator = sheet->GetComponent<AnimateTiledTexture_avd>();
  animator->RegisterCallback([] {});
  EXPECT_EQ(log.Take("attempting to register a callback but the events of this object are not enabled!"), 1);

  const auto shared = MakeAsset<Material>(Shader::Find("Unlit"));
  animator->ChangeMaterial(shared);
  Destroy(sheet);
  Step(2);
  // The sheet's own copy must be gone by now, while the material handed in from outside has to
  // outlive the sheet.
  EXPECT_FALSE(copy);
  EXPECT_TRUE(shared);
}

TEST_F(SceneAnimationTest, WavesSpreadAndStartAnewAtMediumAndHighQuality) {
  const Ref<Material> water = MaterialOf(MakePainted("Wave: {waveIntervalRange: 1}"));
  Step();
  // At low quality the properties are not even written, which differs from being 0.
  EXPECT_FALSE(water->FindValue("_UseWave") || water->FindValue("_CurWaveDis"));

  SetQuality(1);
  Step(49);
  EXPECT_EQ(water->GetFloat("_UseWave"), 1);
  EXPECT_NEAR(water->GetFloatArray("_CurWaveDis")[2], 0.1f, 1e-4f);
  const float start = water->GetFloatArray("_StartPosX")[0];
  EXPECT_NEAR(start, 0.5f, 0.05f);
  StepSeconds(1.5f);
  // A wave only spreads, so a distance that went from 0.1 down to 0.05 belongs to a new one, and
  // its start has moved too.
  EXPECT_NEAR(water->GetFloatArray("_CurWaveDis")[2], 0.05f, 0.003f);
  EXPECT_NE(water->GetFloatArray("_StartPosX")[0], start);

  SetQuality(3);
  // Read without a step in between: the switch has to act at once.
  EXPECT_EQ(water->GetFloat("_UseWave"), 0);
}

TEST_F(SceneAnimationTest, GrassAndSignsFeedTheirMaterials) {
  // Lets the clock reach 1 first, so a start time that was never fed cannot pass for a right one.
  StepSeconds(1);
  const auto fed = MakePainted("position: [1, 2, 3], Grass: {grasses: [.]}, BlockSign: {}");
  const auto unfed = MakePainted("Grass: {grasses: [., Bare]}, /Bare: {BlockSign: {}}");
  Step();
  EXPECT_EQ(MaterialOf(fed)->GetVector("_Position"), (Vector4{1, 2, 3, 0}));
  EXPECT_NEAR(MaterialOf(fed)->GetFloat("_StartTime"), 1, 1e-3f);
  EXPECT_FALSE(MaterialOf(unfed)->FindValue("_Position"));

  MakeObject("{MeshRenderer: {}, BlockSign: {}}");
  // The first error stems from the object above whose child Bare has no renderer. No step follows
  // the last object, so its error must come while it is being made.
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Template(Clone)/Bare: have no render", "Template(Clone): have no Material"));
}

TEST_F(SceneAnimationTest, ObjectsSpinFlickerAndSlowTheirClips) {
  const Transform& wheel = MakeObject("Rotate: {axis: [0, 2, 0], rate: 45}")->GetTransform();
  const Transform& spark = MakeObject("{rotation: [10, 20, 170], Scale_rotation: {}}")->GetTransform();
  const auto slow = MakeObject("{ClipPlayer: {clips: [{name: Sway, length: 1}]}, animationshudu: {m_speed: 0.25}}");
  StepSeconds(1);
  // The axis is not normalized: its length of 2 doubles the rate, and 2 * 45 = 90 degrees in a
  // second turn forward into right.
  EXPECT_TRUE(Near(wheel.Forward(), Vector3::right));
  const Vector3 angles = spark.GetLocalEulerAngles();
  EXPECT_TRUE(Near({angles.x, angles.y, 0}, {10, 20, 0}, 0.01f));
  // Starting at 170, the z angle can only pass if the component has replaced it, while x and y
  // must be kept.
  EXPECT_LE(angles.z, 90);
  EXPECT_NEAR(spark.GetLocalScale().y, 1, 0.2f);
  EXPECT_EQ(slow->GetComponent<ClipPlayer>()->GetState("Sway")->speed, 0.25f);
}

TEST_F(SceneAnimationTest, ParticlesOutOfViewPauseUntilTheyAreBack) {
  Transform& camera = Make<Camera>()->GetTransform();
  const auto effect = MakeObject(R"(
position: [0, 0, 10]
VisibleController:
/Smoke:
  ParticleSystem:
  ParticleRenderer:
  /Sparks: {ParticleSystem: {}, ParticleRenderer: {}})");
  // The template names one controller, on the root; the two particle objects below must have
  // received theirs by the time the object is made.
  EXPECT_EQ(effect->GetComponentsInChildren<VisibleController>().size(), 3u);
  const auto sparks = effect->GetComponentsInChildren<ParticleSystem>().back();
  Step(20);
  EXPECT_TRUE(sparks->IsPlaying());
  // The effect stands 10 ahead of the camera, so half a turn puts it behind.
  camera.SetEulerAngles({0, 180, 0});
  Step(5);
  EXPECT_TRUE(sparks->IsPaused());
  camera.SetEulerAngles({});
  Step(5);
  EXPECT_TRUE(sparks->IsPlaying());
}

TEST_F(SceneAnimationTest, RealTimeParticlesRunWhileTheGameStandsAndAreCounted) {
  Time::SetScale(0);
  const auto counter = MakeObject(R"(
TestParticleCount: {SSS: Effect, ss: Live, ss1: Peak, ss2: Systems}
/Effect:
  RealTimeParticle:
  ParticleSystem: {rate: 0, loop: false, lifetime: 0.5, bursts: [[0, 7]]}
/Live: {Label: {}}
/Peak: {Label: {}}
/Systems: {Label: {}})")
                           ->GetComponent<TestParticleCount>();
  // Live, peak and system counts as one string. The burst of 7 gives "771"; once its particles
  // have lived their 0.5 seconds the peak remains, "071", until the space key clears it, "001".
  const auto shown = [&] { return counter->ss->GetText() + counter->ss1->GetText() + counter->ss2->GetText(); };
  Step(5);
  EXPECT_EQ(shown(), "771");
  Step(30);
  EXPECT_EQ(shown(), "071");
  Input::SendKey(KeyCode::Space, true);
  Step();
  EXPECT_EQ(shown(), "001");
}

TEST_F(WorldTest, TheResolutionFollowsTheQualityInBattlesOnceALoadingCompletes) {
  Screen::Reset(1920, 1080);
  const auto scaler = Make<ResolutionScaled>("Managers");
  const auto sizeAfterLoading = [](int quality) {
    const Vector2 before = Screen::Size();
    SetQuality(quality);
    // A change of quality alone must leave the size as it is; only the message applies it.
    EXPECT_EQ(Screen::Size(), before);
    Messenger::Broadcast("LoadingCompleted");
    return Screen::Size();
  };
  EXPECT_EQ(sizeAfterLoading(0), (Vector2{1536, 864}));

  const auto room = SceneObject::Create("Room");
  room->SetActive(false);
  Room::current = room->AddComponent<Room>();
  // With a current room the factors are 0.6, 0.7, 0.8 and 1 for levels 0 to 3, as in 1920 * 0.6 =
  // 1152. The unknown level 7 gets the 0.7 of level 1.
  EXPECT_EQ(sizeAfterLoading(0), (Vector2{1152, 648}));
  EXPECT_EQ(sizeAfterLoading(1), (Vector2{1344, 756}));
  EXPECT_EQ(sizeAfterLoading(2), (Vector2{1536, 864}));
  EXPECT_EQ(sizeAfterLoading(3), (Vector2{1920, 1080}));
  EXPECT_EQ(sizeAfterLoading(7), (Vector2{1344, 756}));
  scaler->ignoreResolutionScaled = true;
  // Ignoring the room brings back the factor from outside battles, 0.8.
  EXPECT_EQ(sizeAfterLoading(0), (Vector2{1536, 864}));

  // A later one still goes by the first size.
  Make<ResolutionScaled>()->ScaleResolution(2, 0.01f);
  scaler->ScaleResolution(2.01f);
  scaler->ScaleResolution(1, 0.009f);
  // 1920 * 2 = 3840, and 1080 * 0.01 = 10.8 is cut to 10. Both limits, 2 and 0.01, are allowed;
  // the two calls just beyond them only log and leave the size alone.
  EXPECT_EQ(Screen::Size(), (Vector2{3840, 10}));
  EXPECT_EQ(log.Take("[Managers] please check the ScaleResolution fuction's parameters! "), 2);
}

TEST_F(WorldTest, AWindowResizedSinceStartUpIsScaledFromItsNewSize) {
  Screen::Reset(1280, 720);
  Make<ResolutionScaled>("Managers");
  Screen::WindowResized(2560, 1440);
  EXPECT_EQ(Screen::Size(), (Vector2{2560, 1440}));
  Messenger::Broadcast("LoadingCompleted");
  // Scaling from the size at start-up would give 1024 by 576.
  EXPECT_EQ(Screen::Size(), (Vector2{2048, 1152})) << "0.8 of high quality, outside battles";

  Screen::WindowResized(1000, 860);
  Messenger::Broadcast("LoadingCompleted");
  // The screen had been scaled to 2048 by 1152 before this resize, yet the new window size counts:
  // 1000 * 0.8 = 800 and 860 * 0.8 = 688.
  EXPECT_EQ(Screen::Size(), (Vector2{800, 688}));
}

}  // namespace
}  // namespace quillmoor
