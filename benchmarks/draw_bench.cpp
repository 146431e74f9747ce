// What the renderer alone costs at 1280x720 for a scene the size of a battle, with and without bloom.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/render_feature.hpp"
#include "engine/graphics/render_settings.hpp"
#include "engine/host/window.hpp"
#include "engine/io/file.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "support/content.hpp"

namespace engine {
namespace {

constexpr int kFigures = 20;

// One camera with a sky, one light and one large ground plane: the part of the scene that stays
// the same however many figures stand on it.
constexpr const char* kArena = R"(
/Camera: {position: [0, 7, -11], rotation: [25, 0, 0], Camera: {}, Sky: {material: {shader: Sky}}}
/Sun: {rotation: [50, -30, 0], Light: {intensity: 0.8}}
/Ground: {scale: 5, MeshRenderer: {mesh: plane, materials: {shader: Lit, _Color: "#7FA060"}}})";

// The body's renderer is anchored as "limb" and reused by arms and legs, so a change to it alters
// five parts. Every solid part names the material "cloth", which DrawFrame supplies along with the
// template.
constexpr const char* kFigure = R"(
/Body: {position: [0, 1.1, 0], scale: [0.6, 0.45, 0.4], MeshRenderer: &limb {mesh: capsule, materials: cloth}}
/Head: {position: [0, 1.75, 0], scale: 0.4, MeshRenderer: {mesh: sphere, materials: cloth}}
/Arm#1: {position: [-0.4, 1.1, 0], scale: [0.15, 0.35, 0.15], MeshRenderer: *limb}
/Arm#2: {position: [0.4, 1.1, 0], scale: [0.15, 0.35, 0.15], MeshRenderer: *limb}
/Leg#1: {position: [-0.15, 0.35, 0], scale: [0.2, 0.35, 0.2], MeshRenderer: *limb}
/Leg#2: {position: [0.15, 0.35, 0], scale: [0.2, 0.35, 0.2], MeshRenderer: *limb}
/Sword: {position: [0.4, 0.9, -0.5], scale: [0.05, 0.1, 1], MeshRenderer: {mesh: cube, materials: cloth}}
/Sparks:
  position: [0, 1.5, 0]
  ParticleSystem: {shape: Sphere, rate: 25, size: 0.25, color: "#FFC060"}
  ParticleRenderer: {materials: {shader: Additive, _MainTex: dot}})";

// The order of the passes matters, since BloomPass picks them by index: 0 is Blur, 1 is Composite.
// Blur's weights add up to one (0.3 + 2 * 0.35), so repeated rounds spread the light without
// brightening it. Composite adds only what exceeds 0.7: a blurred value of 0.9 adds 0.2, one of
// 0.5 adds nothing.
constexpr const char* kBloomShader = R"(
name: Bloom
passes: [{fragment: Blur}, {fragment: Composite}]
---
uniform sampler2D _MainTex, _Bloom;
uniform vec4 _MainTex_TexelSize, _Direction;
#fragment Blur
void main() {
  vec2 offset = _MainTex_TexelSize.xy * _Direction.xy * 1.33;
  outColor = texture(_MainTex, vUv) * 0.3 + (texture(_MainTex, vUv + offset) + texture(_MainTex, vUv - offset)) * 0.35;
}
#fragment Composite
void main() { outColor = texture(_MainTex, vUv) + max(texture(_Bloom, vUv) - 0.7, 0.0); })";

/// Blurs a quarter-size copy three times, adds it to the picture and copies the sum back.
class BloomPass : public RenderPass {
 public:
  BloomPass() { renderPassEvent = RenderPassEvent::BeforePostProcessing; }

  void Execute(RenderContext& context) override {
    RenderTexture& picture = context.ColorTarget();
    // A picture of 1280x720 gives 320x180 here, so each blur pass fills a sixteenth of the pixels.
    // Composite samples a texture by this same name, which no line here sets on the material.
    RenderTexture& bloom = context.GetTemporary("_Bloom", picture.Width() / 4, picture.Height() / 4);
    RenderTexture& spare = context.GetTemporary("_Spare", bloom.Width(), bloom.Height());
    Graphics::Blit(picture, bloom);
    for (int round = 0; round < 3; ++round) {
      // A round blurs sideways into the spare texture and then upright back again, because a pass
      // must not sample the texture it draws to. Each round therefore ends with its result in
      // bloom, where Composite expects it.
      material_->SetVector("_Direction", {1, 0});
      Graphics::Blit(bloom, spare, *material_, 0);
      material_->SetVector("_Direction", {0, 1});
      Graphics::Blit(spare, bloom, *material_, 0);
    }
    // Composite reads the picture, so it cannot draw into it as well; the sum goes to a texture of
    // its own and is copied back.
    RenderTexture& sum = context.GetTemporary("_Sum", picture.Width(), picture.Height());
    Graphics::Blit(picture, sum, *material_, 1);
    Graphics::Blit(sum, picture);
  }

 private:
  AssetRef<Material> material_ = MakeAsset<Material>(MakeAsset<Shader>(kBloomShader));
};

class BenchBloom : public RenderFeature {
 public:
  void AddRenderPasses(RenderContext& context) override { context.EnqueuePass(pass_); }

 private:
  // Lives as long as the feature, so that the shader and material are made once and not for every
  // frame.
  BloomPass pass_;
};

ENGINE_TYPE(BenchBloom, RenderFeature) {}

// Draws twenty figures in the arena, with the bloom feature added when the argument is 1. The
// scene is stepped and drawn for a second of game time before the timing, and the world is shut
// down at the end because the benchmark library may call this function several times.
void DrawFrame(benchmark::State& state) {
  const Window window({.offscreen = true});
  RenderSettings::Current().fog = true;
  const auto arena = MakeObject(kArena);
  if (state.range(0)) arena->AddComponent<BenchBloom>();
  const auto figure = MakeTemplate(kFigure, {{"cloth.material.yaml", "{shader: Lit, _Color: '#D06040'}"}});
  for (int i = 0; i < kFigures; ++i) {
    // Five columns and four rows, 3 units apart: figure 13 stands at x = 3, z = 3.
    Instantiate(figure)->GetTransform().SetPosition(
        {static_cast<float>(i % 5 * 3 - 6), 0, static_cast<float>(i / 5 * 3 - 3)});
  }

  // One pixel is enough to wait for the frame and keeps the cost of reading back small.
  const auto probe = MakeAsset<RenderTexture>(1, 1);
  const auto frame = [&] {
    World::Step(1.0f / 45);
    // Reading a pixel waits for the driver's threads, as showing the frame would.
    Graphics::Blit(Graphics::ScreenPicture(), *probe);
    probe->ReadPixels();
  };
  for (int warmUp = 0; warmUp < 45; ++warmUp) frame();
  // On POSIX systems this clock adds up the processor time of all the process's threads. It starts
  // after the warm-up, whose frames would otherwise count.
  const std::clock_t start = std::clock();
  for (auto _ : state) frame();
  // The CPU column is the main thread's share, which more cores do not shorten.
  state.counters["allThreadsMs"] = {1000.0 * (std::clock() - start) / CLOCKS_PER_SEC,
                                    benchmark::Counter::kAvgIterations};
  // Read after the last timed frame, and before anything else is drawn.
  state.counters["draws"] = Graphics::Statistics().drawCalls;
  state.counters["triangles"] = Graphics::Statistics().triangles;
  // Written only when the variable is set, and after the timing, so encoding the picture costs the
  // result nothing.
  if (const char* pictures = std::getenv("QUILLMOOR_PICTURES")) {
    ReplaceFile(std::string(pictures) + "/DrawFrame.png", Graphics::CaptureScreen().EncodePng());
  }
  World::Shutdown();
}
BENCHMARK(DrawFrame)->ArgName("bloom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
