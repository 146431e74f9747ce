/*
 * Checks bloom, glow, blur, motion blur, distortion, depth of field, fog and material overrides,
 * some as render features and some as components on the camera. Scenes are a few flat shapes, and
 * Halo and Sharpness boil a picture down to one number: the light beyond an edge, and the hardest
 * step at it. The controller and the features from AddFeature and AddBloomGlow share the fixture's
 * `material`, whose values the tests read after a DrawFrame has set them. Each DrawFrame is a
 * frame of its own, so tests of motion blur depend on the order of request, draw and step.
 * EverythingOnTest runs many effects together to try extreme sizes and to count what is left
 * behind.
 */
#include "engine/core/math/random.hpp"
#include "engine/graphics/render_settings.hpp"
#include "engine/host/screen.hpp"
#include "engine/widgets/images/texture_widget.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/image_effects/camera_blur.hpp"
#include "render/image_effects/luminance_bloom.hpp"
#include "render/image_effects/new_bloom.hpp"
#include "render/image_effects/texture_blur.hpp"
#include "render/post/bloom_glow_feature.hpp"
#include "render/post/post_processing_features.hpp"
#include "render/post/render_object_ex_feature.hpp"
#include "render/reflections/planar_reflection.hpp"
#include "render/reflections/plane_reflection.hpp"
#include "render/scene/render_toggle.hpp"
#include "support/sample_effects_test.hpp"
#include "support/widget_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

// Has the form of a shader but a body that cannot compile, so that an effect can be given a shader
// that exists and yet does not run.
constexpr char kBrokenShader[] = "name: Broken\n---\n#fragment\nvoid main() { nonsense }";

class PostEffectsTest : public SampleEffectsTest {
 protected:
  Ref<PostProcessingController> AddController() {
    const Ref<SceneObject> object = SceneObject::Create("Controller");
    // Stays inactive while the fields are filled, so that the controller has its material and
    // arguments when it wakes up.
    object->SetActive(false);
    const auto controller = object->AddComponent<PostProcessingController>();
    controller->postProcessingMat = material;
    controller->glowTransparency = 1;
    controller->motionBlurArgsStrong = {.power = 0.4f, .range = 4, .lum = 0, .time = 1};
    object->SetActive(true);
    return controller;
  }

  template <class Feature>
  Ref<Feature> AddFeature(std::string cameraName = "Camera") {
    const auto feature = Make<Feature>();
    feature->settings = {RenderPassEvent::AfterPostProcessing, material, 0, "Pass", std::move(cameraName)};
    feature->Create();
    return feature;
  }

  Ref<BloomGlowRenderFeature> AddBloomGlow() {
    const auto feature = Make<BloomGlowRenderFeature>();
    feature->settings = {RenderPassEvent::BeforePostProcessing,
                         material,
                         Paint("GlowTool/Blur"),
                         {"Unlit"},
                         LayerMask::Of(0),
                         "BloomGlow",
                         "Camera"};
    feature->Create();
    return feature;
  }

  template <class Effect>
  Ref<Effect> AddEffect() {
    return camera->GetObject().AddComponent<Effect>();
  }

  /// Bright enough to bloom. It reaches to 0.25 from its middle.
  void AddSpot(float x = 0) { MakeShape(Primitive::Quad, Paint("Lit"), {x, 0, 0}, 0.5f); }
  /// The same size, but too dark to bloom.
  Ref<MeshRenderer> AddEmber(float x) {
    // Blue alone is enough, since Halo and Sharpness read the blue channel; 0.25 keeps it below
    // the bloom.
    return MakeShape(Primitive::Quad, Paint("Custom/Glowing", {0, 0, 0.25f}), {x, 0, 0}, 0.5f);
  }
  /// How much light there is just outside the spot or ember at `x`.
  static float Halo(const Image& picture, float x = 0) { return At(picture, x, 0.27f).b; }

  /// The largest step from one pixel to the next in the middle row, within 0.15 of `x`.
  static float Sharpness(const Image& picture, float x) {
    // Compares the blue of neighbouring pixels, about 20 pairs. A clean edge from black to white
    // gives 1, and a blur spreads the same difference over many small steps.
    float largest = 0;
    for (float at = x - 0.15f; at < x + 0.15f; at += kPixel) {
      largest = std::max(largest, std::abs(At(picture, at, 0).b - At(picture, at + kPixel, 0).b));
    }
    return largest;
  }

  /// Noise that makes every pixel show what is to its right.
  void GiveGlobalNoise() {
    // Red 1 asks for the full shift along x and green 0.5 for none along y. With a force of 0.1
    // that is a tenth of the picture, or 0.2 in the coordinates of At.
    options.distortionNoiseTex = MakeAsset<Texture>(Image(1, 1, {1, 0.5f, 0.5f}));
    options.distortionForce = 0.1f;
  }

  static constexpr float kPixel = 2.0f / 128;

  AssetRef<Material> material = Paint("Custom/PostProcessing");
  // A reference into the living settings, so a test can change them for the effects that read them
  // in the next frame.
  GameGlobalSettings::PostEffectOptions& options = *Make<GameGlobalSettings>()->postEffectOptions;
};

TEST_F(PostEffectsTest, BloomAndGlowFollowTheQualityInTheFeatureAndInTheImageEffect) {
  AddSpot(-0.5f);
  AddEmber(0.5f);
  // The spot on the left stands for the bloom and the ember on the right for the glow, so each
  // halo tells of one effect: bloom at levels 1 and 2, glow at level 2 alone.
  const auto expectQualityToCount = [&] {
    for (const int level : {0, 1, 2, 3}) {
      SCOPED_TRACE(level);
      SetQuality(level);
      const Image picture = DrawFrame();
      EXPECT_EQ(Halo(picture, -0.5f) > 0.02f, level == 1 || level == 2);
      EXPECT_EQ(Halo(picture, 0.5f) > 0.02f, level == 2);
      EXPECT_THAT(At(picture, 0, 0.9f), IsColor(Color::black));
    }
  };

  AddController();
  const auto feature = AddBloomGlow();
  expectQualityToCount();
  feature->SetEnabled(false);
  AddEffect<NewBloom>();
  expectQualityToCount();
}

TEST_F(PostEffectsTest, TheFeaturesGlowKeepsToItsLayersAndNeedsTheBloom) {
  AddEmber(-0.5f)->GetObject().SetLayer(3);
  AddEmber(0.5f);
  AddController();
  AddBloomGlow();
  const Image picture = DrawFrame();
  EXPECT_EQ(Halo(picture, -0.5f), 0);
  EXPECT_GT(Halo(picture, 0.5f), 0.02f);
  EXPECT_FLOAT_EQ(material->GetFloat("_BlurSize"), 3);

  options.enableBloomGlobal = false;
  EXPECT_EQ(Halo(DrawFrame(), 0.5f), 0);
}

TEST_F(PostEffectsTest, FeaturesNeedTheirCameraAndAController) {
  AddSpot();
  // Camera names must match in case too, so this feature does nothing for "Camera".
  AddFeature<BloomRenderFeature>("camera");
  AddFeature<BloomRenderFeature>("");
  const auto controller = AddController();
  EXPECT_EQ(Halo(DrawFrame()), 0);

  AddFeature<BloomRenderFeature>();
  EXPECT_GT(Halo(DrawFrame()), 0.02f);
  // The buffers have to follow the new size: an eighth of 256 is the 32 expected of _Bloom.
  Screen::SetResolution(256, 256);
  EXPECT_GT(Halo(DrawFrame()), 0.02f);
  EXPECT_EQ(material->GetTexture("_Bloom")->Width(), 32);

  DestroyImmediate(controller);
  AddBloomGlow();
  EXPECT_EQ(Halo(DrawFrame()), 0);

  // The base feature needs none. Pass 0 grades.
  AddFeature<PostProcessingRenderFeature>();
  // Without contrast only the average of 0.5 is left, so the white spot turns gray.
  material->SetFloat("_Contrast", 0);
  material->SetFloat("_ContrastAvgColor", 0.5f);
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor(Color::gray));
}

TEST_F(PostEffectsTest, BothBlursSoftenAnEdge) {
  AddSpot();
  const auto controller = AddController();
  AddFeature<BlurRenderFeature>();
  EXPECT_EQ(Sharpness(DrawFrame(), 0.25f), 1);

  controller->EnableBlurFinal = true;
  Image picture = DrawFrame();
  EXPECT_LT(Sharpness(picture, 0.25f), 0.1f);
  // The middle of the old edge has half the light, so the blur spreads evenly to both sides and
  // does not shift the picture.
  EXPECT_NEAR(At(picture, 0.25f, 0).b, 0.5f, 0.1f);
  EXPECT_FLOAT_EQ(material->GetFloat("_BlurSize"), 2);

  controller->EnableBlurFinal = false;
  AddEffect<CameraBlur>();
  picture = DrawFrame();
  EXPECT_LT(Sharpness(picture, 0.25f), 0.1f);
  EXPECT_NEAR(At(picture, 0.25f, 0).b, 0.5f, 0.1f);
}

TEST_F(PostEffectsTest, TheMotionBlurFeatureStreaksOutwardsForItsTime) {
  AddSpot(0.25f);
  const auto controller = AddController();
  AddFeature<MotionBlurRenderFeature>();
  StepSeconds(2);
  controller->StartMotionBlur({}, MotionBlurIntensity::Strong);
  // The first draw after a request is still sharp; the blur shows from the second one.
  EXPECT_EQ(Sharpness(DrawFrame(), 0.5f), 1);

  const Image picture = DrawFrame();
  // The spot reaches from 0 to 0.5. Streaks run away from the centre, so its outer edge softens
  // and spills over to 0.6 while the edge at 0 stays hard.
  EXPECT_LT(Sharpness(picture, 0.5f), 0.3f);
  EXPECT_GT(At(picture, 0.6f, 0).b, 0.3f);
  EXPECT_GT(Sharpness(picture, 0), 0.9f) << "the centre stays sharp";
  EXPECT_EQ(material->GetTexture("_MotionBlurTex")->Width(), 52);
  StepSeconds(1);
  EXPECT_EQ(Sharpness(DrawFrame(), 0.5f), 1);
}

TEST_F(PostEffectsTest, SizesAreWorkedOutInFloats) {
  // In float, 1920 * 0.4f rounds to exactly 768. In double it would be about 768.00001, which
  // becomes 769 if rounded up.
  EXPECT_EQ((PictureSize{1920, 1080}.Scaled(0.4f).width), 768);
  // A divisor of 0 counts as 1.
  EXPECT_EQ((PictureSize{1920, 1080}.Downsampled(0).height), 1080);
}

TEST_F(PostEffectsTest, ARequestRestartsTheImageEffectsMotionBlur) {
  AddSpot(0.25f);
  const auto effect = AddEffect<NewBloom>();
  effect->enableBloom = effect->enableGlow = false;
  effect->motionBlurArgsWeak = {.power = 0.4f, .range = 4, .lum = 0, .time = 1};
  StepSeconds(2);
  effect->StartMotionBlur({}, MotionBlurIntensity::Weak);
  Step();
  EXPECT_EQ(Sharpness(DrawFrame(), 0.5f), 1) << "it is switched off by default";

  effect->enableMotionBlur = true;
  effect->StartMotionBlur({}, MotionBlurIntensity::Weak);
  EXPECT_EQ(Sharpness(DrawFrame(), 0.5f), 1);
  EXPECT_LT(Sharpness(DrawFrame(), 0.5f), 0.3f);

  // 0.8 + 0.4 s is past the first request's time of 1 s, so the blur is still there only because
  // the second request restarted the clock.
  StepSeconds(0.8f);
  effect->StartMotionBlur({}, MotionBlurIntensity::Weak);
  StepSeconds(0.4f);
  EXPECT_LT(Sharpness(DrawFrame(), 0.5f), 0.5f);
  // The blur ends at once with this call, although over half of the second request's time is left.
  effect->MotionBlurEnable();
  EXPECT_EQ(Sharpness(DrawFrame(), 0.5f), 1);
}

TEST_F(PostEffectsTest, HeatMovesAnEdgeAtHighQualityAlsoUnderAMotionBlur) {
  AddSpot();
  MakeShape(Primitive::Quad, Paint("Custom/HeatHaze"), {0.5f, 0, -1});
  GiveGlobalNoise();
  SetQuality(1);
  const auto effect = AddEffect<NewBloom>();
  effect->enableBloom = effect->enableGlow = false;
  effect->enableEffectDistortion = effect->enableMotionBlur = true;
  StepSeconds(1);
  EXPECT_EQ(Sharpness(DrawFrame(), 0.25f), 1);

  // A tenth of the screen is 0.2 here.
  SetQuality(2);
  Step();
  Image picture = DrawFrame();
  // Under the heat, which starts at x = 0, a pixel shows what is 0.2 further right: 0.02 shows
  // 0.22, inside the spot's 0.25, and 0.1 shows 0.3, outside it.
  EXPECT_THAT(At(picture, 0.02f, 0), IsColor(Color::white));
  EXPECT_THAT(At(picture, 0.1f, 0), IsColor(Color::black));
  EXPECT_THAT(At(picture, -0.23f, 0), IsColor(Color::white)) << "outside the heat";

  effect->motionBlurArgsWeak = {.power = 0, .range = 100, .lum = 0.5f, .time = 1};
  effect->StartMotionBlur({}, MotionBlurIntensity::Weak);
  Step();
  // Heat brings the black of 0.35 to this point, where the spot itself is white, so gray shows
  // that the distortion still works under the motion blur.
  EXPECT_THAT(At(DrawFrame(), 0.15f, 0), IsColor(Color::gray, 0.03f));

  effect->distortionNoiseTex = nullptr;
  EXPECT_THAT(At(DrawFrame(), 0.15f, 0), IsColor(Color::white));
  EXPECT_FALSE(NewBloom::openEffectDistortion);
}

TEST_F(PostEffectsTest, BothGlowAlgorithmsSpreadAndTheHighOneStopsAtTenRounds) {
  AddEmber(0);
  const auto effect = AddEffect<NewBloom>();
  effect->enableBloom = false;
  effect->blurSpreadInner = 0.6f;
  effect->glowSamples = 2;
  EXPECT_EQ(effect->GetCameraRenderState(), NewBloom::CameraRenderState::Glow);
  EXPECT_GT(Halo(DrawFrame()), 0.02f);
  EXPECT_NEAR(effect->blurGlowMaterial()->GetFloat("_Offset"), 1.7379f, 1e-4f);

  effect->blurIterations = 50;
  // The values are written while drawing, so a changed setting needs a frame before the material
  // is read.
  DrawFrame();
  EXPECT_NEAR(effect->blurGlowMaterial()->GetFloat("_Offset"), 3 * 0.8413f, 1e-4f);

  effect->blurIterations = 2;
  effect->blurAlgorithm = NewBloom::BlurAlgorithm::LowAlgorithm;
  EXPECT_GT(Halo(DrawFrame()), 0.02f);
  EXPECT_FLOAT_EQ(effect->blurGlowMaterial()->GetFloat("_BlurSize"), 2.2f);
}

TEST_F(PostEffectsTest, TheBackgroundPictureFillsWhatIsEmptyAndTheVignetteDarkens) {
  AddSpot();
  // Clear has no alpha, which marks the pixels that the background picture may fill; the opaque
  // spot keeps its white and is only darkened.
  camera->backgroundColor = Color::clear;
  const auto effect = AddEffect<NewBloom>();
  effect->enableBloom = effect->enableGlow = false;
  effect->enablePicture = effect->enableVignette = true;
  effect->pictureBackground = MakeAsset<Texture>(Image(1, 1, Color::red));
  effect->vignetteTex = MakeAsset<Texture>(Image(1, 1, Color::black));
  effect->vignetteAlpha = 0.5f;
  const Image picture = DrawFrame();
  EXPECT_THAT(At(picture, 0, 0), IsColor(Color::gray));
  EXPECT_THAT(At(picture, 0.8f, 0), IsColor({0.5f, 0, 0}));
  EXPECT_FLOAT_EQ(effect->bloomMaterial()->GetFloat("_PictureWidthRate"), 0.5625f);

  // An alpha this small is not handed to the material, which therefore still darkens by 0.5.
  effect->vignetteAlpha = 0.005f;
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor(Color::gray)) << "the last values stay";
}

TEST_F(PostEffectsTest, DepthOfFieldSparesTheFocusAndNeedsHighQuality) {
  camera->orthographic = false;
  camera->fieldOfView = 90;
  camera->farClipPlane = 100;
  // From 15 and 60 away, their inner edges are at -0.3 and 0.3 of the view.
  MakeShape(Primitive::Quad, Paint("Lit", Color::gray), {-9, 0, 5}, 9);
  // At an angle of 90 degrees half the view is as wide as the distance: (-9 + 4.5) / 15 = -0.3 and
  // (36 - 18) / 60 = 0.3.
  MakeShape(Primitive::Quad, Paint("Lit", Color::gray), {36, 0, 50}, 36);
  const auto effect = AddEffect<DepthField>();
  effect->bloomShader = Shader::Find("Custom/LuminanceBloom");
  for (const int level : {0, 1, 2, 3}) {
    SCOPED_TRACE(level);
    SetQuality(level);
    const Image picture = DrawFrame();
    EXPECT_GT(Sharpness(picture, -0.3f), 0.25f);
    EXPECT_EQ(Sharpness(picture, 0.3f) < 0.1f, level == 2);
  }
  // The depth texture was there for the depth of field, so switching the effect off has to
  // withdraw it.
  effect->SetEnabled(false);
  EXPECT_FALSE(camera->depthTexture);
}

TEST_F(PostEffectsTest, TheLoginsBloomAndGlowIgnoreTheQuality) {
  AddSpot();
  const auto effect = AddEffect<UILoginBloom>();
  effect->bloomShader = Shader::Find("Custom/LuminanceBloom");
  // At this level neither the feature nor NewBloom makes a halo, so one here proves that the
  // quality is not asked.
  SetQuality(0);
  const auto halo = [&](bool bloom, bool glow) {
    effect->isBloom = bloom;
    effect->isGlow = glow;
    return Halo(DrawFrame());
  };
  EXPECT_EQ(halo(false, false), 0);
  const float bloom = halo(true, false);
  const float glow = halo(false, true);
  EXPECT_GT(std::min(bloom, glow), 0.005f);
  EXPECT_NEAR(halo(true, true), bloom + glow, 0.005f);
}

TEST_F(PostEffectsTest, TheFilteredFeatureOverridesOnlyItsObjects) {
  const auto add = [&](float x, int layer, int queue) {
    const auto paint = Paint("Lit", Color::green);
    paint->SetRenderQueue(queue);
    MakeShape(Primitive::Quad, paint, {x, 0, 0}, 0.4f)->GetObject().SetLayer(layer);
  };
  add(-0.5f, 3, 2000);
  // Queue 2001 is just past the range and the third quad is on another layer, so only the first
  // may be overridden.
  add(0, 3, 2001);
  add(0.5f, 0, 2000);
  const auto feature = Make<RenderObjectExRenderFeature>();
  auto& settings = feature->settings;
  settings.overrideMaterial = MakeMaterial(R"(name: Two
passes: [{fragment: Blue}, {fragment: Red}]
---
#fragment Blue
void main() { outColor = vec4(0, 0, 1, 1); }
#fragment Red
void main() { outColor = vec4(1, 0, 0, 1); })");
  settings.overrideMaterialPassIndex = 1;
  const auto overridden = [&] {
    // Create takes the settings over, so it is called again after each change.
    feature->Create();
    const Image picture = DrawFrame();
    // The quads are green and pass 0 is blue, so red appears only where pass 1 has replaced the
    // material.
    return std::vector<float>{At(picture, -0.5f, 0).r, At(picture, 0, 0).r, At(picture, 0.5f, 0).r};
  };
  EXPECT_THAT(overridden(), ElementsAre(0, 0, 0));
  settings.filterSettings = {LayerMask::Of(3), {}, 2000, 2000};
  EXPECT_THAT(overridden(), ElementsAre(1, 0, 0));
  settings.filterSettings.PassNames = {"Outline"};
  EXPECT_THAT(overridden(), ElementsAre(0, 0, 0));

  settings.Event = RenderPassEvent{100};
  feature->Create();
  EXPECT_EQ(settings.Event, RenderPassEvent::BeforePrepasses);
}

TEST_F(PostEffectsTest, ACameraCanDoWithoutTheFog) {
  AddSpot();
  RenderSettings& settings = RenderSettings::Current();
  settings.fog = true;
  settings.fogColor = Color::red;
  // The spot lies beyond this distance, so with fog it takes on the whole fog colour.
  settings.fogEndDistance = 1;
  const auto toggle = AddEffect<RenderToggle>();
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor(Color::white));
  toggle->SetEnabled(false);
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor(Color::red));
}

TEST_F(PostEffectsTest, ATextureWidgetIsBlurredAndRebuiltOnlyOnAChange) {
  camera->SetEnabled(false);
  MakeWidgetCamera()->GetComponent<Camera>()->backgroundColor = Color::black;
  const auto screen = MakeScreen("/Picture: {TextureWidget: {width: 720, height: 720}}");
  SceneObject& object = screen->GetTransform().GetChild(0)->GetObject();
  Image halves(128, 1, Color::black);
  for (int x = 0; x < 64; ++x) halves.SetPixel(x, 0, Color::white);
  object.GetComponent<TextureWidget>()->SetMainTexture(MakeAsset<Texture>(halves));
  const auto blur = object.AddComponent<TextureBlur>();
  Step();
  EXPECT_GT(Sharpness(DrawFrame(), 0), 0.9f);

  blur->offset = 3;
  blur->colorIntensity = 0.5f;
  const Image picture = DrawFrame();
  // The intensity halves white to 0.5, and an offset of 3 spreads the edge over steps of 0.5 / 3.
  EXPECT_NEAR(Sharpness(picture, 0), 0.5f / 3, 0.02f);
  EXPECT_THAT(At(picture, -0.5f, 0), IsColor(Color::gray));

  const Ref<Material> own = object.GetComponent<Widget>()->GetMaterial();
  // A value that the component would not write: it survives three steps only if nothing is rebuilt
  // while nothing changes.
  own->SetFloat("_Offset", 9);
  Step(3);
  EXPECT_EQ(own->GetFloat("_Offset"), 9);
  DestroyImmediate(blur);
  Step();
  EXPECT_FALSE(own);

  Make<TextureBlur>("Bare");
  MakeObject("{Widget: {}, TextureBlur: {}}");
  MakeObject("{TextureWidget: {}, TextureBlur: {shderName: Nothing}}");
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("[Bare] have no Widget", "[Template(Clone)] have no TextureWidget Component",
                          "[Template(Clone)]'s shader is missing"));
}

TEST_F(PostEffectsTest, AnEffectWithAShaderThatCannotRunLeavesThePictureAlone) {
  AddSpot();
  const auto broken = MakeAsset<Shader>(kBrokenShader);
  // Keeps the effects asleep until their shaders are set, so they start with the broken ones.
  camera->GetObject().SetActive(false);
  AddEffect<NewBloom>()->postShader = broken;
  AddEffect<DepthField>()->bloomShader = broken;
  AddEffect<UILoginBloom>();
  camera->GetObject().SetActive(true);
  // Two effects have the broken shader and one was given none, yet each message comes once.
  EXPECT_EQ(log.Take("[Camera] can't run on the end-users graphics card for PostEffect"), 1);
  EXPECT_EQ(log.Take("[Camera] can't create material for PostEffect"), 1);
  EXPECT_EQ(log.TakeErrors().size(), 1u) << "the compiler's complaint";

  material->shader = broken;
  AddController()->EnableBlurFinal = true;
  AddBloomGlow();
  AddFeature<BlurRenderFeature>();
  AddFeature<PostProcessingRenderFeature>();
  // AddFeature hands on the fixture's current `material`, so the next feature has none at all.
  material = nullptr;
  AddFeature<BloomRenderFeature>();
  const Image picture = DrawFrame();
  EXPECT_THAT(At(picture, 0, 0), IsColor(Color::white));
  EXPECT_EQ(Halo(picture), 0);
}

// Runs without the sample's shaders, so NewBloom and CameraBlur cannot find theirs.
TEST_F(GraphicsTest, EffectsReportTheirMissingShadersOnceAndLeaveThePictureAlone) {
  GameSettings::quality = GameQuality::High;
  SceneObject& camera = MakeCamera()->GetObject();
  MakeShape(Primitive::Quad, MakeMaterial("Unlit", Color::green));
  camera.AddComponent<NewBloom>()->StartMotionBlur({}, MotionBlurIntensity::Weak);
  camera.AddComponent<CameraBlur>();
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor(Color::green));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[Camera] can't find bloomshader for PostEffect",
                                            "[Camera] can't create material for PostEffect",
                                            "[Camera] can't find bloomShader to blur the Camera"));
}

/// Every feature and effect at once.
class EverythingOnTest : public PostEffectsTest {
 protected:
  EverythingOnTest() {
    GiveGlobalNoise();
    AddSpot();
    AddEmber(0.5f);
    camera->GetObject().SetTag("MainCamera");
    controller->EnableBlurFinal = true;
    AddBloomGlow();
    AddFeature<BloomRenderFeature>();
    AddFeature<BlurRenderFeature>();
    AddFeature<MotionBlurRenderFeature>();
    AddEffects();
  }

  void AddEffects() {
    newBloom = AddEffect<NewBloom>();
    newBloom->enableEffectDistortion = newBloom->enableMotionBlur = true;
    const auto depthField = AddEffect<DepthField>();
    const auto loginBloom = AddEffect<UILoginBloom>();
    depthField->bloomShader = loginBloom->bloomShader = Shader::Find("Custom/LuminanceBloom");
    effects = {newBloom,
               depthField,
               loginBloom,
               AddEffect<CameraBlur>(),
               water.AddComponent<PlaneReflection>(),
               water.AddComponent<PlanarReflection>()};
    // When the old effects were destroyed in the same frame, their reflection may still be on the
    // water; back() takes the newest.
    water.GetComponents<PlanarReflection>().back()->downSampling = 32;
  }

  void StartMotionBlurs() {
    controller->StartMotionBlur({}, MotionBlurIntensity::Weak);
    newBloom->StartMotionBlur({}, MotionBlurIntensity::Weak);
  }

  Ref<PostProcessingController> controller = AddController();
  SceneObject& water = MakeShape(Primitive::Plane, Paint("Custom/Water"), {0, -0.5f, 0})->GetObject();
  Ref<NewBloom> newBloom;
  std::vector<Ref<Component>> effects;
};

TEST_F(EverythingOnTest, AWindowOfOnePixelAndDivisorsOfZeroDoNoHarm) {
  // Dividing the size of such a window would leave less than one pixel, and the zeros below must
  // not end up as divisors.
  Screen::Reset(1, 1);
  controller->bloomDownSample = controller->glowSamples = controller->blurDownSample = 0;
  newBloom->downSample = newBloom->glowSamples = newBloom->distortionSamples = 0;
  StartMotionBlurs();
  Step(2);
  EXPECT_EQ(DrawFrame().Width(), 1);
}

TEST_F(EverythingOnTest, AThousandFramesOfSwitchingLeaveNoTargetOrMaterialBehind) {
  Screen::Reset(32, 32);
  // Brings everything into the same state before counting: quality 2, all effects on, blurs
  // started and ended. Only then does a difference between the two counts mean that something was
  // left behind.
  const auto settledCounts = [&] {
    SetQuality(2);
    for (const Ref<Component>& effect : effects) effect->SetEnabled(true);
    StartMotionBlurs();
    StepSeconds(2.5f);  // The blurs end, and the pool drops what has gone idle.
    const auto count = [](auto isOfKind) { return std::ranges::count_if(Asset::All(), isOfKind); };
    // Render textures and materials are counted among all assets, and cameras with the inactive
    // ones, since a hidden helper could be left over too.
    return std::tuple(count([](Ref<Asset> asset) { return !!Cast<RenderTexture>(asset); }),
                      count([](Ref<Asset> asset) { return !!Cast<Material>(asset); }),
                      SceneObject::GetComponentsInScenes<Camera>(Inactive::Include).size());
  };
  const auto before = settledCounts();

  for (int frame = 0; frame < 1000; ++frame) {
    // 7, 31 and 45 share no factor, so quality changes, blur requests and replacements keep
    // falling together in new ways.
    if (frame % 7 == 0) SetQuality(frame / 7 % 4);
    if (frame % 31 == 0) StartMotionBlurs();
    Component& effect = *effects[Random::Range(0, static_cast<int>(effects.size()))];
    // Comes before the replacement below, as `effect` refers to a component that is then
    // destroyed.
    effect.SetEnabled(!effect.IsEnabled());
    if (frame % 45 == 0) {
      for (const Ref<Component>& each : effects) Destroy(each);
      AddEffects();
    }
    Step();
  }
  EXPECT_EQ(settledCounts(), before);
}

}  // namespace
}  // namespace quillmoor
