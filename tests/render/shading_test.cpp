/*
 * Steps a small test world frame by frame and checks what rendering components leave on materials,
 * lights, cameras and the global shader values. Scenes come from short text descriptions, and Step
 * advances the clock that fades run on, so expected numbers depend on how many frames have passed.
 * Shader looks and the quality level are shared by the whole process, which is why the fixture
 * puts them back before each test. A change of quality reaches living components through a
 * broadcast, and the post-processing tests use that to switch effects on and off.
 */
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/light.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "engine/widgets/images/texture_widget.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/camera/pipeline_camera.hpp"
#include "render/effects/charactor_effect.hpp"
#include "render/effects/dissolve.hpp"
#include "render/effects/renderer_holder.hpp"
#include "render/materials/material_switcher.hpp"
#include "render/materials/texture_masks.hpp"
#include "render/post/post_processing_controller.hpp"
#include "render/scene/prefab_lightmap_data.hpp"
#include "render/scene/shader_controller.hpp"
#include "support/near.hpp"
#include "support/sample_shaders.hpp"
#include "support/widget_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;

class ShadingTest : public WorldTest {
 protected:
  ShadingTest() {
    InstallPackage(SampleShaders());
    // The looks that an earlier test in this process asked the scenes to fade to, and its quality.
    ShaderController::SetColor(ShaderController::ColorMode::Normal);
    ShaderController::SetSkyBox(ShaderController::SkyBoxMode::Normal);
    ShaderController::SetFog(ShaderController::FgMode::Normal);
    GameSettings::quality = GameQuality::Low;
  }

  static void SetQuality(int level) {
    GameSettings::quality = level;
    Messenger::Broadcast("OnApplyQuality");
  }
  // An empty path stands for the object itself. The reference is to the renderer's material at the
  // moment of the call, so call again after a material may have been exchanged.
  static Material& MaterialOf(Ref<SceneObject> object, std::string_view path = {}) {
    return *object->GetTransform().Find(path)->GetComponent<Renderer>()->GetSharedMaterial();
  }

  Ref<GameGlobalSettings> settings = Make<GameGlobalSettings>();
  // Refers into the object that settings holds, so settings must stay declared above it: members
  // are initialised in order of declaration.
  GameGlobalSettings::ShaderControllerOptions& options = settings->shaderControllerOptions;
  ShaderValues& globals = Shader::Globals();
};

TEST_F(ShadingTest, AnOutlineWidensInStepsAndTurnsBackFromWhereItIs) {
  options.monsterShaderLow = Shader::Find("Custom/Character/MonsterLow");
  options.monsterShaderHigh = Shader::Find("Custom/Character/MonsterHigh");
  const auto monster = MakeObject("{MeshRenderer: {materials: {shader: Lit}}, Dissolve: }");
  const Material& material = MaterialOf(monster);
  const auto width = [&] { return material.GetFloat("_OutlineWidthIntensity"); };

  // Steps at least 0.0375 s apart fall on every second frame.
  monster->GetComponent<Dissolve>()->SetMonster(Dissolve::Mode::Light);
  // The expected widths fit frames of 0.02 s with the first frame counting as time zero. The width
  // is the time at the latest step over 1.5 s: 0.12 / 1.5 = 0.08 after eight frames and 0.16 /
  // 1.5, about 0.107, after the ninth. The shader changes from low to high between these two
  // widths.
  Step(8);
  EXPECT_NEAR(width(), 0.12f / 1.5f, 1e-4);
  EXPECT_EQ(material.shader, options.monsterShaderLow);
  Step();
  EXPECT_NEAR(width(), 0.16f / 1.5f, 1e-4);
  EXPECT_EQ(material.shader, options.monsterShaderHigh);

  Step(22);
  EXPECT_NEAR(width(), 0.4f, 1e-4);
  monster->GetComponent<Dissolve>()->SetMonster(Dissolve::Mode::Normal);
  // The way back starts from the 0.4 reached so far, not from a full outline: after 0.6 s the
  // factor is 1 - 0.6 / 1.5 = 0.6, which gives 0.24.
  Step(31);
  EXPECT_NEAR(width(), 0.4f * 0.6f, 1e-4);
  // The last step falls at 1.48 s, because the next one would be past 1.5 s, so about 0.005 of the
  // width remains instead of zero.
  Step(100);
  EXPECT_NEAR(width(), 0.4f * (1 - 1.48f / 1.5f), 1e-4);
  EXPECT_EQ(material.shader, options.monsterShaderLow);
}

TEST_F(ShadingTest, AHerosOutlineHasAnAlphaAndRefusesTooShortATime) {
  const auto hero = MakeObject("{SkinnedMeshRenderer: {materials: {shader: Lit}}, CharactorEffect: }");
  CharactorEffect& effect = *hero->GetComponent<CharactorEffect>();
  effect.SetCharactorOutline(CharactorEffect::Mode::Light);
  Step(20);
  EXPECT_EQ(MaterialOf(hero).GetFloat("_OutlineAlpha"), 1);

  // Changed while the effect is running: the time is read again as frames pass, so two frames give
  // two complaints.
  options.charactorSmoothTime = 0.05f;
  Step(2);
  EXPECT_EQ(log.Take("Template(Clone)'s charactorSmoothTime is too small"), 2);
  effect.SetEnabled(false);
  EXPECT_EQ(MaterialOf(hero).GetFloat("_OutlineAlpha"), 0);
}

TEST_F(ShadingTest, MaterialEffectsReportWhatIsMissing) {
  // Nothing here has a renderer. The child Quiet shows that a Dissolve with a duration of zero
  // does not complain about that, as the errors below name just the parent.
  MakeObject(
      "{Dissolve: , CharactorEffect: , dissolve_delay: , LightTimeAdd: , /Quiet: {Dissolve: {durationTime: 0}}}");
  Step(3);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[Template(Clone)] can't be found for DissolveOutLine",
                                            "[Template(Clone)]'s material can't be found for CharactorEffect"));
  EXPECT_EQ(log.Take("not found renderer"), 1);
  EXPECT_EQ(log.Take("Not Find Matrail Or Directional Light"), 1);
}

TEST_F(ShadingTest, ADelayedDissolveRunsFromZeroToOneEvenInNoTime) {
  const auto pieces = MakeObject(R"(
/Slow: {MeshRenderer: {materials: {shader: Lit}}, dissolve_delay: {delay: 0.2, duration: 0.4}}
/Instant: {MeshRenderer: {materials: {shader: Lit}}, dissolve_delay: }
)");
  Step();
  EXPECT_EQ(MaterialOf(pieces, "Instant").GetFloat("_Progress"), 1);
  // Sixteen frames put the clock at 0.3 s, the first counting as zero: (0.3 - 0.2) / 0.4 = 0.25.
  Step(15);
  EXPECT_NEAR(MaterialOf(pieces, "Slow").GetFloat("_Progress"), 0.25f, 1e-4);
}

TEST_F(ShadingTest, APooledPieceDissolvesAfreshInEachLife) {
  const auto source = MakeObject(
      "{active: false, MeshRenderer: {materials: {shader: Lit}}, dissolve_delay: {delay: 0.2, duration: 0.4}}");
  const Ref<SpawnPool> pool = SpawnPool::Create("FX");
  const Ref<SceneObject> piece = pool->Spawn(source);
  StepSeconds(1);
  EXPECT_EQ(MaterialOf(piece).GetFloat("_Progress"), 1);

  pool->Despawn(piece);
  // The pool must hand out the very same object, otherwise the checks below would pass on a new
  // piece and say nothing about a reused one.
  ASSERT_EQ(pool->Spawn(source), piece);
  StepSeconds(0.1f);
  EXPECT_EQ(MaterialOf(piece).GetFloat("_Progress"), 0);
  // At about 0.4 s the progress is (0.4 - 0.2) / 0.4 = 0.5. One frame of 0.02 s is worth 0.05, so
  // the tolerance of 0.06 allows for being one frame off.
  StepSeconds(0.3f);
  EXPECT_NEAR(MaterialOf(piece).GetFloat("_Progress"), 0.5f, 0.06f);
}

TEST_F(ShadingTest, AHeroInAScreenGetsAShaderForEachKindOfMaterial) {
  auto& shaders = settings->playerOptions.shaderSwitch;
  shaders.shaderCharacterShow = Shader::Find("Custom/Tarq/CharacterGearX-Show");
  shaders.shaderCharacterSelfShadowMatcap = Shader::Find("Custom/Tarq/CharacterGearX-SelfShadowMatcap");
  const auto hero = MakeObject(R"(
PlayerShaderSwitcher: {type: UI}
/Head: {MeshRenderer: {materials: {name: knight_face, shader: hero_battle}}}
/Body: {MeshRenderer: {materials: {name: knight_Face, shader: hero_battle}}}
/Sword: {MeshRenderer: {materials: {shader: Custom/Character/WeaponWithFlow, queue: 1}}}
/Plume: {MeshRenderer: {materials: {name: plume, shader: Lit}}}
)",
                               SampleShaders());
  // Head and Body differ in the case of one letter in the material name, and that decides the
  // shader: _face gets the show shader, _Face the self-shadow one.
  EXPECT_EQ(MaterialOf(hero, "Head").shader, shaders.shaderCharacterShow);
  EXPECT_EQ(MaterialOf(hero, "Body").shader, shaders.shaderCharacterSelfShadowMatcap);
  EXPECT_EQ(MaterialOf(hero, "Body").GetRenderQueue(), 1999);
  EXPECT_EQ(MaterialOf(hero, "Sword").shader->GetName(), "Custom/Character/WeaponWithFlow");
  // The weapon keeps its shader but not its queue: the 1 from the description becomes 2000, one
  // after the body's 1999.
  EXPECT_EQ(MaterialOf(hero, "Sword").GetRenderQueue(), 2000);
  EXPECT_EQ(MaterialOf(hero, "Plume").GetName(), "plume");
}

TEST_F(ShadingTest, OnlyAStrongerOperatorTakesOverAndOnlyItsReleaseRestores) {
  struct Tint final : RendererHolder::RendererOperator {
    explicit Tint(Color tint) : color(tint) {}
    bool IsValidRenderer(const Renderer&) const override { return true; }
    void SetupMaterial(Material& material) const override { material.SetMainColor(color); }
    Color color;
  };
  const auto model = MakeObject("{MeshRenderer: {materials: {shader: Lit}}, RendererHolder: }");
  RendererHolder& holder = *model->GetComponent<RendererHolder>();
  const Material* own = &MaterialOf(model);

  const auto weak = holder.BuildOperator<Tint>(5, Color::red);
  // Equal priority does not win: the holder returns nothing and red stays.
  EXPECT_FALSE(holder.BuildOperator<Tint>(5, Color::green));
  EXPECT_EQ(MaterialOf(model).GetMainColor(), Color::red);
  const auto strong = holder.BuildOperator<Tint>(6, Color::blue);
  // Releasing an operator that has already been displaced must not touch the material, or the
  // original look would return under the one still in charge.
  weak->Release();
  EXPECT_EQ(MaterialOf(model).GetMainColor(), Color::blue);
  strong->Release();
  // Compares addresses, as the original material object itself has to return and not a copy that
  // looks like it.
  EXPECT_EQ(&MaterialOf(model), own);
}

TEST_F(ShadingTest, EveryShaderThatTheControllerListsIsInTheSample) {
  const auto controller = MakeObject("ShaderController:")->GetComponent<ShaderController>();
  EXPECT_TRUE(controller->FindShaders());
  controller->shaderNames.push_back("Nowhere");
  EXPECT_FALSE(controller->FindShaders());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::EndsWith("can't find the shader of [Nowhere]")));
}

TEST_F(ShadingTest, LightsFlickerWithinTheirLimits) {
  const Light& torch = *MakeObject("{Light: , LightFlicker: }")->GetComponent<Light>();
  const Light& fire = *MakeObject("{Light: , flick_light_simple: }")->GetComponent<Light>();
  std::vector<float> torchLight, fireLight, fireRange;
  for (int frame = 0; frame < 100; ++frame) {
    Step();
    torchLight.push_back(torch.intensity);
    fireLight.push_back(fire.intensity);
    fireRange.push_back(fire.range);
  }
  // Staying within the limits is not enough, since a light that stands still would pass. The
  // spread must also exceed half the allowed range, for the torch (1.85 - 1.5) / 2 = 0.175.
  const auto expectSpread = [](const std::vector<float>& values, float low, float high) {
    const auto [least, most] = std::ranges::minmax(values);
    EXPECT_GE(least, low);
    EXPECT_LE(most, high);
    EXPECT_GT(most - least, (high - low) / 2);
  };
  expectSpread(torchLight, 1.5f, 1.85f);
  expectSpread(fireLight, 0.3f, 3.3f);
  expectSpread(fireRange, 2, 4);
}

TEST_F(ShadingTest, SwitchingMaterialsOnTwiceStillSwitchesBack) {
  const auto statue = MakeObject(R"(
MaterialSwitcher: {materials: {shader: Unlit}}
/Body: {MeshRenderer: {materials: {shader: Lit}}}
)");
  // The second switch on is the one that matters: if it stored the current material as the
  // original, switching off would bring back Unlit.
  for (const auto [on, shader] : {std::pair(true, "Unlit"), {true, "Unlit"}, {false, "Lit"}}) {
    statue->GetComponent<MaterialSwitcher>()->Toggle(on);
    EXPECT_EQ(MaterialOf(statue, "Body").shader->GetName(), shader);
  }
}

TEST_F(ShadingTest, MasksGiveTheWidgetItsShaderBackAndKeepOneMaterial) {
  const auto screen = MakeScreen("{/A: {TextureWidget: , ColorMask: }, /B: {TextureWidget: , ColorMaskX: }}");
  const std::pair<Ref<Component>, const char*> masks[] = {
      {screen->GetComponentInChildren<ColorMask>(), "Custom/Tarq/ColorMask"},
      {screen->GetComponentInChildren<ColorMaskX>(), "Hidden/Unlit/Transparent Colored Gray 1"}};
  const AssetRef<Shader> gray = Shader::Find("Unlit/Transparent Colored Gray");
  ASSERT_TRUE(gray);
  for (const auto& [mask, shader] : masks) {
    TextureWidget& widget = *mask->GetComponent<TextureWidget>();
    const Ref<Material> first = widget.GetMaterial();
    mask->SetEnabled(false);
    EXPECT_EQ(widget.GetShader()->GetName(), "Unlit/Transparent Colored");

    widget.SetShader(gray);
    mask->SetEnabled(true);
    const Ref<Material> second = widget.GetMaterial();
    EXPECT_EQ(widget.GetShader()->GetName(), shader);
    // The mask may reuse its material or destroy it and make a new one, but must not leave both
    // alive. A Ref tests false once its object is destroyed, so !first covers the second case.
    EXPECT_TRUE(second && (first == second || !first));
    DestroyImmediate(mask);
    EXPECT_FALSE(second);
  }
}

TEST_F(ShadingTest, TheSkyAndOneTintFadeAndComeBack) {
  Make<ShaderController>();
  ShaderController::SetSkyBox(ShaderController::SkyBoxMode::Dusky);
  ShaderController::SetColor(ShaderController::ColorMode::Water);
  ShaderController::SetLowerBright(true);
  // Thirty-one frames are 0.6 s of a 1.5 s fade, a share of 0.4. Water's red goes from 1 towards
  // 0.553, so it stands at 1 - 0.447 * 0.4 = 0.8212, while the scene tint that was not asked for
  // stays white.
  Step(31);
  EXPECT_NEAR(globals.GetFloat("_SkyBoxRate"), 0.4f, 1e-4);
  EXPECT_NEAR(globals.GetColor("_WaterColor").r, 1 - 0.447f * 0.4f, 1e-4);
  EXPECT_EQ(globals.GetColor("_SceneColor"), Color::white);
  EXPECT_EQ(globals.GetFloat("_BrightForColorMask"), 0.6f);

  ShaderController::SetSkyBox(ShaderController::SkyBoxMode::Normal);
  ShaderController::SetColor(ShaderController::ColorMode::Normal);
  Step(100);
  EXPECT_NEAR(globals.GetFloat("_SkyBoxRate"), 0, 0.01);
  EXPECT_NEAR(globals.GetColor("_WaterColor").r, 1, 0.01);
}

TEST_F(ShadingTest, FogFadesToDuskAndBackToTheScenesOwn) {
  Make<ShaderController>();
  // The description asks for Exponential, yet the engine is expected to use Linear: the colour is
  // taken over, the mode is not.
  const auto scene = MakeObject("FogSetting: {fog: {color: [0, 0, 1, 1], start: 5, mode: Exponential}}");
  const RenderSettings& engine = RenderSettings::Current();
  Step(3);
  EXPECT_TRUE(engine.fog && engine.fogMode == FogMode::Linear && engine.fogColor == Color::blue);

  ShaderController::SetFog(ShaderController::FgMode::Dusky);
  Step(31);
  EXPECT_NEAR(engine.fogColor.r, 0.486f * 0.4f, 1e-4);
  ShaderController::SetFog(ShaderController::FgMode::Normal);
  Step(100);
  EXPECT_NEAR(engine.fogColor.b, 1, 0.01);

  DestroyImmediate(scene);
  EXPECT_TRUE(!engine.fog && engine.fogColor == Color::gray && engine.fogStartDistance == 0);
}

TEST_F(ShadingTest, TheScenesSkyReachesEveryKindOfCamera) {
  MakeObject("SkyBoxSetting: {material: {shader: Sky}}");
  const auto battle = MakeObject("{Camera: , Sky: }");
  const auto win = MakeObject("{active: false, /Eye: {Camera: , Sky: }}");
  const auto other = MakeObject("{Sky: , SkyBoxSettingApply: }");
  // The sky takes a different road to each camera: battle is set as the main camera, win is
  // announced by a broadcast with its transform, and other has a component of its own. Win carries
  // its Sky on a child, so the search must go below the given transform.
  GameMainCamera::Instance().SetCamera(battle->GetComponent<Camera>(), nullptr);
  Messenger::Broadcast("OnPlayWinCamera", Ref(&win->GetTransform()));
  Step();
  for (const auto& camera : {battle, win, other}) EXPECT_TRUE(camera->GetComponentInChildren<Sky>()->material);
}

TEST_F(ShadingTest, StoredLightmapsGoOntoTheirRenderers) {
  // The first entry names no renderer. The second means the object's own by a dot, then gives
  // lightmap index 1 and its offset and scale.
  const auto piece = MakeObject(R"(
MeshRenderer:
PrefabLightmapData: {m_Lightmaps: [white, dot], m_RendererInfo: [{lightmapIndex: 0}, [., 1, [2, 2, 0.5, 0]]]}
)");
  MakeObject("PrefabLightmapData:");
  EXPECT_EQ(RenderSettings::Current().lightmaps.size(), 2u) << "a piece without lightmaps takes none away";
  EXPECT_EQ(piece->GetComponent<Renderer>()->lightmapIndex, 1);
  EXPECT_EQ(piece->GetComponent<PrefabLightmapData>()->GetOffsetScale(1), (Vector4{2, 2, 0.5f, 0}));
  EXPECT_EQ(piece->GetComponent<PrefabLightmapData>()->GetOffsetScale(2), Vector4::one);
}

TEST_F(ShadingTest, TheFedLightWaversOnlyWhileItsObjectMoves) {
  SceneObject::Create("Directional Light");
  const auto model = MakeObject("{MeshRenderer: {materials: {shader: Lit}}, LightTimeAdd: }");
  Step(10);
  EXPECT_TRUE(Near(MaterialOf(model).GetVector("_LightDir").XYZ(), Vector3::back, 1e-6f));
  // The model turns and the light stays as it was, so the changed direction below must come from
  // the model's movement.
  model->GetTransform().Rotate({0, 5, 0});
  Step(5);
  EXPECT_FALSE(Near(MaterialOf(model).GetVector("_LightDir").XYZ(), Vector3::back));
}

// Adds a controller with a material and values for the strong blur: 0.9 comes back as its power,
// and 0.39 is how many seconds it lasts.
class PostProcessingTest : public ShadingTest {
 protected:
  PostProcessingController& MakeController(int quality) {
    GameSettings::quality = quality;
    return *MakeObject(
                "PostProcessingController: {postProcessingMat: {shader: Unlit}, motionBlurArgsStrong: [0.9, 2, 0, "
                "0.39]}")
                ->GetComponent<PostProcessingController>();
  }
};

TEST_F(PostProcessingTest, EffectsFollowTheQualityLevelAndTheGlobalSwitches) {
  PostProcessingController& post = MakeController(0);
  Make<ShaderController>();
  for (const auto [level, bloom, glow] :
       {std::tuple(1, true, false), {3, false, false}, {0, false, false}, {2, true, true}}) {
    SCOPED_TRACE(level);
    // A texture is put back in each round, so an empty slot afterwards proves that this level
    // cleared it.
    post.postProcessingMat->SetTexture("_Bloom2", Texture::White());
    SetQuality(level);
    EXPECT_EQ(post.IsEnabled(), bloom);
    EXPECT_EQ(post.EnableBloomFinal(), bloom);
    EXPECT_EQ(post.EnableGlowFinal(), glow);
    EXPECT_EQ(static_cast<bool>(post.postProcessingMat->GetTexture("_Bloom2")), glow);
    EXPECT_EQ(post.glowSamples, glow ? 4 : 2);
    EXPECT_TRUE(post.EnableMotionBlurFinal());
    EXPECT_EQ(globals.IsKeywordEnabled("_ONMATCAP"), bloom);
  }
  Step();
  EXPECT_EQ(post.postProcessingMat->GetFloat("_Saturation"), 1.23f);

  // The global switch shows in the transparency. EnableBloomFinal still answers true at the end of
  // the test, so it does not tell whether bloom is switched off globally.
  MakeObject("PostEffectSetting: {postEffectOptions: {enableBloomGlobal: false}}")
      ->GetComponent<PostEffectSetting>()
      ->OverrideGlobalSetting();
  Step();
  EXPECT_EQ(post.postProcessingMat->GetFloat("_BloomTransparency"), 0);
  post.ignoreQualitySetting = true;
  SetQuality(0);
  EXPECT_TRUE(post.IsEnabled() && post.EnableBloomFinal());
}

TEST_F(PostProcessingTest, AMotionBlurStartsAFrameLateAndASecondRequestKeepsItsClock) {
  Make<PipelineCameraController>();
  // An orthographic size of 2 shows y from -2 to 2, so the point at y = 1 lies at (1 + 2) / 4 =
  // 0.75 of the screen's height.
  MakeObject("{Camera: {orthographic: true, orthographicSize: 2}, PipelineCamera: }");
  PostProcessingController& post = MakeController(1);
  const Material& material = *post.postProcessingMat;

  GameMainCamera::Instance().MotionBlur({0, 1, 5}, MotionBlurIntensity::Strong);
  EXPECT_NEAR(material.GetFloat("_MotionBlurScreenPosY"), 0.75f, 1e-4);
  Step();
  EXPECT_FALSE(post.IsPlayingMotionBlur());
  Step(9);
  EXPECT_TRUE(post.IsPlayingMotionBlur());
  EXPECT_EQ(material.GetFloat("_MotionBlurPower"), 0.9f);
  EXPECT_EQ(material.GetFloat("_OpenMotionBlur"), 0);

  // Asks again while the first blur is running. The clock started one frame after the first
  // request, so eleven frames make 0.2 s and the residue is (0.39 - 0.2) / 0.39; a restarted clock
  // would leave nearly the whole time.
  post.StartMotionBlur({}, MotionBlurIntensity::Strong);
  Step();
  EXPECT_EQ(material.GetFloat("_OpenMotionBlur"), 1);
  EXPECT_NEAR(material.GetFloat("_MotionBlurResidueTime"), 0.19f / 0.39f, 1e-4);
  Step(10);
  EXPECT_FALSE(post.IsPlayingMotionBlur());
}

TEST_F(PostProcessingTest, LoweringTheQualityEndsAMotionBlur) {
  PostProcessingController& post = MakeController(2);
  post.StartMotionBlur({}, MotionBlurIntensity::Strong);
  Step(3);
  ASSERT_TRUE(post.IsPlayingMotionBlur());
  SetQuality(0);
  EXPECT_FALSE(post.IsPlayingMotionBlur());
}

TEST_F(PostProcessingTest, RaisingTheQualityInAPauseShowsNoMotionBlur) {
  PostProcessingController& post = MakeController(0);
  // Each round moves the clock on by three unpaused frames, 0.06 s, so 200 rounds try the same
  // pause at moments spread over about 12 s. The scale must be 1 again before those frames, or the
  // clock would stand still.
  for (int pause = 0; pause < 200; ++pause) {
    Time::SetScale(0);
    SetQuality(1);
    Step();
    ASSERT_FALSE(post.IsPlayingMotionBlur()) << "at " << Time::Now();
    SetQuality(0);
    Time::SetScale(1);
    Step(3);
  }
}

TEST_F(PostProcessingTest, TheBackgroundPictureIsCroppedToTheScreensShape) {
  PostProcessingController& post = MakeController(1);
  // Both expected pairs fit a 16:9 picture. A 4:3 screen shows (4/3) / (16/9) = 0.75 of its width,
  // and a 2:1 screen shows (16/9) / 2 = 0.8889 of its height.
  for (const auto [width, across, up] : {std::tuple(400, 0.75f, 1.0f), {600, 1.0f, 0.8889f}}) {
    Screen::Reset(width, 300);
    post.BackgroundPictureEnable();
    EXPECT_NEAR(post.postProcessingMat->GetFloat("_PictureWidthRate"), across, 1e-4);
    EXPECT_NEAR(post.postProcessingMat->GetFloat("_PictureHeightRate"), up, 1e-4);
  }
}

TEST_F(PostProcessingTest, OnlyOneControllerWithAMaterialTakesTheSlot) {
  MakeObject("PostProcessingController:");
  const Ref<PostProcessingController> first = MakeController(1);
  MakeController(1);
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("[Template(Clone)]: No material for PostEffect", "Duplicated PostProcessingController!!!"));
  EXPECT_EQ(PostProcessingController::Instance, first);

  // Destroying the holder empties the slot for a newcomer; the controller refused earlier does not
  // move up into it.
  DestroyImmediate(first);
  const Ref<PostProcessingController> next = MakeController(1);
  EXPECT_EQ(PostProcessingController::Instance, next);
}

}  // namespace
}  // namespace quillmoor
