/*
 * Renders small scenes through cameras and checks pixels, the order of callbacks and the drawing
 * statistics. RenderProbe hooks into a camera or a shape and reports each step, and can also act
 * as an image effect; ProbeFeature queues passes that run code at a chosen render event. The
 * CameraRendering fixture supplies a camera, a red square filling the upper left quarter of the
 * picture, and a material of filters whose passes are picked by index. Pixels are read with At,
 * where x and y run from -1 to 1 with y up.
 */
#include "engine/core/types/describe.hpp"
#include "engine/graphics/render_feature.hpp"
#include "engine/host/screen.hpp"
#include "support/graphics_test.hpp"

namespace engine {

/// Runs whatever a test gives it at each step of a render.
class RenderProbe : public Component, public CameraListener, public ImageEffect {
 public:
  void BeforeCull(Camera&) override { onStep("cull"); }
  void AboutToBeDrawn(Camera&) override { onStep("drawn"); }
  void BeforeRender(Camera&) override { onStep("before"); }
  void AfterRender(Camera&) override { onStep("after"); }
  // Without an effect nothing is written to the destination, and the renderer is then expected to
  // keep the picture as it was.
  void RenderImage(RenderTexture& source, RenderTexture& destination) override {
    onStep("effect");
    if (effect) Graphics::Blit(source, destination, *effect, pass);
  }

  // The empty default lets a probe be added for its effect alone, since calling an empty
  // std::function would throw.
  std::function<void(const std::string&)> onStep = [](const std::string&) {};
  AssetRef<Material> effect;
  int pass = 0;
};
ENGINE_TYPE(RenderProbe, Component) {}

class ProbeFeature : public RenderFeature {
 public:
  struct Pass : RenderPass {
    void Execute(RenderContext& context) override { action(context); }
    std::function<void(RenderContext&)> action;
  };

  void Add(RenderPassEvent event, std::function<void(RenderContext&)> action) {
    Pass& pass = passes_.emplace_back();
    pass.renderPassEvent = event;
    pass.action = std::move(action);
  }
  void AddRenderPasses(RenderContext& context) override {
    for (Pass& pass : passes_) context.EnqueuePass(pass);
  }

 private:
  // A deque keeps its elements in place when more are added at the end, so references to passes
  // already queued stay valid; a vector could move them.
  std::deque<Pass> passes_;
};
ENGINE_TYPE(ProbeFeature, RenderFeature) {}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Pass 0 rotates the channels (red to green, green to blue, blue to red), 1 multiplies by _Factor,
// 2 does the same but adds to what is there, and 3 shows the depth texture as gray.
constexpr std::string_view kFilters = R"(
name: Filters
passes: [{fragment: Rotate}, {fragment: Scale}, {fragment: Scale, blend: [One, One]}, {fragment: Depth}]
---
uniform sampler2D _MainTex, _CameraDepthTexture;
uniform float _Factor;
#fragment Rotate
void main() { outColor = texture(_MainTex, vUv).brga; }
#fragment Scale
void main() { outColor = texture(_MainTex, vUv) * _Factor; }
#fragment Depth
void main() { outColor = vec4(texture(_CameraDepthTexture, vUv).r); })";

class CameraRendering : public GraphicsTest {
 protected:
  Ref<Camera> camera = MakeCamera();
  Ref<MeshRenderer> square = MakeShape(Primitive::Quad, MakeMaterial("Unlit", Color::red), {-0.5f, 0.5f, 0});
  AssetRef<Material> filters = MakeMaterial(kFilters);
};

TEST_F(CameraRendering, StepsComeInOrderAndPassesAreSortedStablyByEvent) {
  std::vector<std::string> steps;
  const auto note = [&](const std::string& step) { steps.push_back(step); };
  camera->GetObject().AddComponent<RenderProbe>()->onStep = note;
  square->GetObject().AddComponent<RenderProbe>()->onStep = note;
  // Far outside the view, so its probe must stay silent: the expected steps hold a single "drawn",
  // that of the square.
  MakeShape(Primitive::Quad, nullptr, {50, 0, 0})->GetObject().AddComponent<RenderProbe>()->onStep = note;
  const auto feature = Make<ProbeFeature>();
  const auto addPass = [&](RenderPassEvent event, std::string name) {
    // The name is captured by copy because the parameter is gone when the pass runs. The draw
    // count shows where the pass fell: 0 before the square was drawn, 1 after.
    feature->Add(event, [&, name](RenderContext&) { note(Format("{0} {1}", name, Graphics::Statistics().drawCalls)); });
  };
  addPass(RenderPassEvent::AfterOpaques, "b");
  addPass(RenderPassEvent::AfterOpaques, "c");
  // Added last but expected first, since the event decides; b and c share an event and keep the
  // order in which they were added.
  addPass(RenderPassEvent::BeforeOpaques, "a");

  EXPECT_THAT(At(DrawFrame(), -0.5f, 0.5f), IsColor(Color::red)) << "An effect that writes nothing changes nothing";
  EXPECT_THAT(steps, ElementsAre("cull", "drawn", "before", "a 0", "b 1", "c 1", "after", "effect"));
}

TEST_F(CameraRendering, OverlayDrawsOverTheBaseCameraAndItsEffectsWithNoCopy) {
  const auto overlay = MakeCamera("Overlay");
  overlay->renderType = CameraRenderType::Overlay;
  overlay->cullingMask = LayerMask::Of(5);
  camera->cullingMask = ~LayerMask::Of(5);
  camera->GetObject().AddComponent<RenderProbe>()->effect = filters;
  // Lies behind the red square and on a layer that the base camera leaves out, so it can show just
  // through the overlay.
  MakeShape(Primitive::Quad, MakeMaterial("Unlit", Color::blue), {0, 0, 20})->GetObject().SetLayer(5);
  EXPECT_THAT(At(DrawFrame(), 0.25f, -0.25f), IsColor(Color::black)) << "It is in no stack yet";

  camera->overlayStack = {overlay};
  const Image picture = DrawFrame();
  // Blue on top of the nearer red square shows that the base camera's depth does not hide the
  // overlay. The effect would have turned blue into red, so it ran before the overlay was drawn.
  EXPECT_THAT(At(picture, -0.25f, 0.25f), IsColor(Color::blue));
  // The base camera's red after the channel rotation.
  EXPECT_THAT(At(picture, -0.75f, 0.75f), IsColor(Color::green));
  EXPECT_EQ(Graphics::Statistics().copies, 0);
}

TEST_F(CameraRendering, BaseCamerasDrawByDepthIntoTheirViewports) {
  const auto inset = MakeCamera("Inset");
  // The lower right quarter of the screen. The inset shows the whole scene there, so its red
  // square appears around (0.25, -0.25).
  inset->rect = {0.5f, 0, 0.5f, 0.5f};
  inset->backgroundColor = Color::blue;
  inset->depth = 1;
  const Image picture = DrawFrame();
  EXPECT_THAT(At(picture, 0.25f, -0.25f), IsColor(Color::red));
  EXPECT_THAT(At(picture, 0.75f, -0.75f), IsColor(Color::blue));

  // Clearing depth alone leaves the color of the camera drawn before, so gray shows through where
  // blue was.
  inset->clearMode = ClearMode::Depth;
  camera->backgroundColor = Color::gray;
  EXPECT_THAT(At(DrawFrame(), 0.75f, -0.75f), IsColor(Color::gray));
  // Now the inset is drawn first and the main camera paints over it.
  inset->depth = -1;
  EXPECT_THAT(At(DrawFrame(), 0.25f, -0.25f), IsColor(Color::gray));
}

TEST_F(CameraRendering, BlitChainUsesTheValuesOfEachCallAndKeepsThePictureUpright) {
  Make<ProbeFeature>()->Add(RenderPassEvent::BeforePostProcessing, [&](RenderContext& context) {
    RenderTexture& small = context.GetTemporary("_Small", 32, 32);
    RenderTexture& green = context.GetTemporary("_Green", 32, 32);
    // The factor changes between blits of one pass, so each blit has to take the value at the time
    // of its call. Red 1 becomes 0.5, is rotated to green 0.5, and is added at 1.5 times to give
    // (1, 0.75, 0).
    filters->SetFloat("_Factor", 0.5f);
    Graphics::Blit(context.ColorTarget(), small, *filters, 1);
    Graphics::Blit(small, green, *filters, 0);
    filters->SetFloat("_Factor", 1.5f);
    Graphics::Blit(green, context.ColorTarget(), *filters, 2);
    // Source and destination are the same texture here. The rotation turns (1, 0.75, 0) into (0,
    // 1, 0.75).
    Graphics::Blit(context.ColorTarget(), context.ColorTarget(), *filters, 0);
  });
  const Image picture = DrawFrame();
  EXPECT_THAT(At(picture, -0.5f, 0.5f), IsColor({0, 1, 0.75f}));
  // A chain that flipped the picture would put the square in this quarter.
  EXPECT_THAT(At(picture, -0.5f, -0.5f), IsColor(Color::black));
  EXPECT_FALSE(Shader::Globals().GetTexture("_Small"));

  // The filters have passes 0 to 3, so 4 is refused with a single log entry.
  Graphics::Blit(Texture::White(), Graphics::ScreenPicture(), *filters, 4);
  EXPECT_EQ(log.Take("has no pass 4"), 1);
}

TEST_F(CameraRendering, ImageEffectsChainInComponentOrderAndKeepBrightValuesWithHdr) {
  square->GetMaterial()->SetMainColor({3, 0, 0});
  camera->GetObject().AddComponent<RenderProbe>()->effect = filters;
  const auto dimmer = camera->GetObject().AddComponent<RenderProbe>();
  dimmer->effect = filters;
  dimmer->pass = 1;
  filters->SetFloat("_Factor", 0.25f);
  // The rotated red of 3 is cut to 1 between the effects, so a quarter of it is 0.25; with HDR the
  // 3 survives and gives 0.75.
  EXPECT_THAT(At(DrawFrame(), -0.5f, 0.5f), IsColor({0, 0.25f, 0}));
  camera->allowHdr = true;
  EXPECT_THAT(At(DrawFrame(), -0.5f, 0.5f), IsColor({0, 0.75f, 0}));

  camera->depthTexture = true;
  dimmer->pass = 3;
  EXPECT_THAT(At(DrawFrame(), -0.5f, 0.5f), IsColor({0.097f, 0.097f, 0.097f}));  // 9.7 of 99.7 units.
}

TEST_F(CameraRendering, DisabledCameraRendersAMirrorImageInsideAnotherRender) {
  const auto mirror = MakeShape(Primitive::Quad, MakeMaterial("Unlit"), {0.5f, -0.5f, 0});
  const auto eye = MakeCamera("Eye");
  // Disabled, so the frame does not draw it by itself and it renders just when the probe asks.
  eye->SetEnabled(false);
  eye->targetTexture = MakeAsset<RenderTexture>(64, 64);
  eye->backgroundColor = Color::blue;
  // The scaling negates world x before the view applies. That reverses the winding of each
  // triangle, so culling has to be inverted during this render and put back before the outer one
  // goes on.
  eye->SetViewMatrix(camera->GetViewMatrix() * Matrix4::Scaling({-1, 1, 1}));
  mirror->GetMaterial()->SetMainTexture(eye->targetTexture);
  mirror->GetObject().AddComponent<RenderProbe>()->onStep = [&](const std::string&) {
    // The eye sees the mirror too and calls this probe again; without the return the render would
    // nest without end.
    if (Camera::Current() == eye) return;
    Graphics::invertCulling = true;
    eye->Render();
    Graphics::invertCulling = false;
    EXPECT_EQ(Camera::Current(), camera);
  };

  const Image picture = DrawFrame();
  EXPECT_THAT(At(picture, -0.5f, 0.5f), IsColor(Color::red));
  // The eye's picture has the square in its upper right quarter, and the mirror fills the lower
  // right quarter of the screen, so red lands around (0.75, -0.25).
  EXPECT_THAT(At(picture, 0.75f, -0.25f), IsColor(Color::red));
  EXPECT_THAT(At(picture, 0.25f, -0.25f), IsColor(Color::blue));
}

TEST_F(CameraRendering, CallbacksMayThrowDestroyAndReenterWithoutHarm) {
  const auto doomed = MakeShape(Primitive::Quad, MakeMaterial("Unlit"), {0.5f, 0.5f, 0});
  square->GetObject().AddComponent<RenderProbe>()->onStep = [&](const std::string&) {
    // The shape is destroyed in the middle of the frame that was about to draw it, and must then
    // be missing from the picture.
    DestroyImmediate(doomed->GetObject());
    camera->Render();
    throw std::runtime_error("probe failed");
  };
  const Image picture = DrawFrame();
  EXPECT_THAT(At(picture, -0.5f, 0.5f), IsColor(Color::red));
  EXPECT_THAT(At(picture, 0.5f, 0.5f), IsColor(Color::black));
  // The nested render is refused with a logged error and does not throw, so the probe gets as far
  // as its own exception, which is logged second.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("inside its own render"), HasSubstr("probe failed")));
}

TEST_F(CameraRendering, ReplacementShaderDrawsMatchingRenderTypesWithTheirOwnValues) {
  MakeShape(Primitive::Quad, MakeMaterial("Transparent"), {0.5f, 0.5f, 0});
  const auto replacement = MakeAsset<Shader>(
      "name: Glow\nrenderType: Opaque\n---\nuniform vec4 _Color;\n#fragment\nvoid main() { outColor = _Color.brga; }");
  camera->targetTexture = RenderTexture::GetTemporary(32, 32);
  // Shapes are drawn if their own shader's render type matches, which leaves out the transparent
  // one. _Color still comes from each shape's material: red, rotated to green.
  camera->RenderWithShader(*replacement);
  const Image picture = camera->targetTexture->ReadPixels();
  EXPECT_THAT(At(picture, -0.5f, 0.5f), IsColor(Color::green));
  EXPECT_THAT(At(picture, 0.5f, 0.5f), IsColor(Color::black));
}

TEST_F(CameraRendering, FeatureDrawsRenderersByTagQueueAndMaskWithAnOverrideMaterial) {
  MakeShape(Primitive::Quad,
            MakeMaterial("name: Tagged\npasses: [{tag: Glow}]\n---\n#fragment\nvoid main() { outColor = vec4(1); }"),
            {0.5f, 0.5f, 0});
  const ShaderName glow[] = {"Glow"};
  DrawSettings settings{.passTags = glow};
  // A pass with this tag is not part of the normal drawing, so the shape stays unseen until a
  // feature asks for the tag.
  EXPECT_THAT(At(DrawFrame(), 0.5f, 0.5f), IsColor(Color::black));

  Make<ProbeFeature>()->Add(RenderPassEvent::AfterOpaques,
                            [&](RenderContext& context) { context.DrawRenderers(settings); });
  EXPECT_THAT(At(DrawFrame(), 0.5f, 0.5f), IsColor(Color::white));
  const auto blue = MakeMaterial("Unlit", Color::blue);
  settings.overrideMaterial = blue.Get();
  const Image overridden = DrawFrame();
  EXPECT_THAT(At(overridden, 0.5f, 0.5f), IsColor(Color::blue));
  // The override replaces the material of shapes that have the tag; the square has no such pass
  // and stays red.
  EXPECT_THAT(At(overridden, -0.5f, 0.5f), IsColor(Color::red));
  settings.minQueue = RenderQueue::kGeometry + 1;
  EXPECT_THAT(At(DrawFrame(), 0.5f, 0.5f), IsColor(Color::black));
  // Starting afresh also drops the override and the queue limit, leaving the layer as the sole
  // reason that nothing is drawn.
  settings = {.passTags = glow, .layerMask = LayerMask::Of(5)};
  EXPECT_THAT(At(DrawFrame(), 0.5f, 0.5f), IsColor(Color::black));
}

TEST_F(CameraRendering, ResolutionScalesThePictureAndWarmFramesMakeNoNewTextures) {
  camera->GetObject().AddComponent<RenderProbe>()->effect = filters;
  Screen::SetResolution(64, 64);
  // The first frame may create the textures that the effect needs; the count below starts after
  // it.
  const Image picture = DrawFrame();
  EXPECT_EQ(picture.Width(), 64);
  EXPECT_EQ(Screen::WindowWidth(), 128);
  EXPECT_THAT(At(picture, -0.5f, 0.5f), IsColor(Color::green));

  // New objects take consecutive ids, so a gap between two calls would betray something created in
  // the frames between.
  const auto nextId = [] { return MakeAsset<Mesh>().Id(); };
  const auto before = nextId();
  Step(100);
  EXPECT_EQ(nextId(), before + 1);
}

}  // namespace
}  // namespace engine
