/*
 * Draws one feature at a time (lights, textures, skinning, particles, blending, sky, fog,
 * projectors and shader variants) and compares a few pixels with colors worked out by hand. The
 * Drawing fixture supplies a camera and turns ambient light off, so that a lit surface is black
 * unless a test adds light. Several tests change the scene between two DrawFrame calls to show
 * that the renderer picks up the change. Errors that a test provokes are taken from the log and
 * matched there.
 */
#include "engine/graphics/render_settings.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/graphics/renderers/light.hpp"
#include "engine/graphics/renderers/particle_renderer.hpp"
#include "engine/graphics/renderers/particle_system.hpp"
#include "engine/graphics/renderers/projector.hpp"
#include "engine/graphics/renderers/skinned_mesh_renderer.hpp"
#include "support/graphics_test.hpp"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class Drawing : public GraphicsTest {
 protected:
  Drawing() { RenderSettings::Current().ambientLight = Color::black; }

  Ref<Camera> camera = MakeCamera();
};

TEST_F(Drawing, SunLightsTheSideOfASphereThatFacesIt) {
  MakeShape(Primitive::Sphere, MakeMaterial("Lit", {1, 0.5f, 0}), {}, 2);
  // The light travels left, so it falls on the right half of the sphere.
  Make<Light>()->GetTransform().SetForward(Vector3::left);
  RenderSettings::Current().ambientLight = {0.2f, 0.2f, 0.2f};

  const Image picture = DrawFrame();
  // Half way out on a sphere of radius 1 the normal's x is 0.5. With 0.2 ambient that makes 0.7 of
  // the color (1, 0.5, 0); the far side gets the ambient 0.2 alone.
  EXPECT_THAT(At(picture, 0.5f, 0), IsColor({0.7f, 0.35f, 0}, 0.04f));
  EXPECT_THAT(At(picture, -0.5f, 0), IsColor({0.2f, 0.1f, 0}));
  EXPECT_THAT(At(picture, 0.9f, 0.9f), IsColor(Color::black));
}

TEST_F(Drawing, EveryPrimitiveShowsItsOutsideEvenWhenMirrored) {
  Make<Light>();
  const auto shape = MakeShape(Primitive::Cube, MakeMaterial("Lit"));
  for (const Primitive primitive : {Primitive::Cube, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder,
                                    Primitive::Quad, Primitive::Plane}) {
    shape->mesh = Mesh::BuiltIn(primitive);
    // The plane lies flat and faces up, so it is tilted to face the camera.
    shape->GetTransform().SetEulerAngles({primitive == Primitive::Plane ? -90.0f : 0.0f, 0, 0});
    for (const float side : {1.0f, -1.0f}) {
      // A negative scale reverses the winding of the triangles, and unless culling follows, the
      // outside would vanish.
      shape->GetTransform().SetLocalScale({side, 1, 1});
      EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor(Color::white, 0.03f)) << EnumName(primitive) << ' ' << side;
    }
  }
}

TEST_F(Drawing, PointLightsFadeWithDistanceAndObeyThePixelLightLimit) {
  MakeShape(Primitive::Quad, MakeMaterial("Lit"), {}, 2);
  const auto light = Make<Light>();
  light->type = LightType::Point;
  light->range = 1;
  light->GetTransform().SetPosition({0, 0, -0.5f});

  const Image lit = DrawFrame();
  EXPECT_THAT(At(lit, 0, 0), IsColor({0.5625f, 0.5625f, 0.5625f}));  // (1 - 0.25) squared.
  // Here the light is the root of 0.81 + 0.25 away, about 1.03 and so just out of its range of 1.
  EXPECT_THAT(At(lit, 0.9f, 0), IsColor(Color::black));
  RenderSettings::Current().pixelLightCount = 0;
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor(Color::black));
}

TEST_F(Drawing, TexturesStandUprightAndFollowEditsTilingAndLightmaps) {
  const auto texture = MakeAsset<Texture>(Image(2, 2, Color::blue));
  texture->filterMode = FilterMode::Point;
  // Row 1 is the upper one, so this pixel must appear at the upper left.
  texture->EditImage().SetPixel(0, 1, Color::red);
  const auto material = MakeMaterial("Unlit");
  material->SetMainTexture(texture);
  const auto quad = MakeShape(Primitive::Quad, material, {}, 2);
  EXPECT_THAT(At(DrawFrame(), -0.5f, 0.5f), IsColor(Color::red));

  // The texture has been drawn already, so the edit must reach the copy on the graphics card. At x
  // = 0.5 u is 0.75; the offset makes it 1.25, which wraps to 0.25, the green column.
  texture->EditImage().SetPixel(0, 1, Color::green);
  material->SetTextureOffset("_MainTex", {0.5f, 0});
  EXPECT_THAT(At(DrawFrame(), 0.5f, 0.5f), IsColor(Color::green));

  quad->SetSharedMaterial(MakeMaterial("Lit", Color::gray));
  quad->lightmapIndex = 0;
  // Halving the coordinates and adding 0.5 to v keeps the whole quad within the upper left pixel,
  // the green one.
  quad->lightmapScaleOffset = {0.5f, 0.5f, 0, 0.5f};
  RenderSettings::Current().lightmaps = {texture};
  // No light is on, so the color comes from the lightmap. Gray still comes out as full green,
  // brighter than the plain product of the two.
  EXPECT_THAT(At(DrawFrame(), 0.5f, -0.5f), IsColor(Color::green));
}

TEST_F(Drawing, SkinnedMeshFollowsItsBonesIntoASecondPose) {
  // An upright strip from y = -0.8 to 0.8, whose upper end hangs on a bone at the origin.
  MeshData strip;
  strip.positions = {{-0.1f, -0.8f, 0}, {-0.1f, 0.8f, 0}, {0.1f, 0.8f, 0}, {0.1f, -0.8f, 0}};
  const BoneWeights lower{{0}, {1}}, upper{{1}, {1}};
  strip.boneWeights = {lower, upper, upper, lower};
  // The second pose carries the strip's upper edge from y = 0.8 to the bone's origin, so a bone
  // standing at 0.8 puts it back where it was.
  strip.bindPoses = {Matrix4::identity, Matrix4::Translation({0, -0.8f, 0})};
  strip.AddQuad(0);
  const auto skin = Make<SkinnedMeshRenderer>();
  Transform& tip = SceneObject::Create("Tip")->GetTransform();
  skin->mesh = MakeAsset<Mesh>(strip);
  // The first bone is missing on purpose; the two lower vertices hang on it.
  skin->bones = {nullptr, tip};
  skin->SetSharedMaterial(MakeMaterial("Unlit", Color::green));

  tip.SetPosition({0, 0.8f, 0});
  const Image upright = DrawFrame();
  EXPECT_THAT(At(upright, 0, 0.7f), IsColor(Color::green));
  EXPECT_THAT(At(upright, 0.7f, 0.6f), IsColor(Color::black));

  tip.SetPosition({0.8f, 0.8f, 0});
  const Image leaning = DrawFrame();
  EXPECT_THAT(At(leaning, 0, 0.7f), IsColor(Color::black));
  // Just the upper edge moved, by 0.8, so the strip leans. At y = 0.6, seven eighths of the way
  // up, its middle is at x = 0.7.
  EXPECT_THAT(At(leaning, 0.7f, 0.6f), IsColor(Color::green));
  EXPECT_THAT(At(leaning, 0.05f, -0.75f), IsColor(Color::green)) << "A missing bone's vertices stay with the object";
}

TEST_F(Drawing, ParticlesFlyFadeAndDrawInOneCall) {
  const auto system = Make<ParticleSystem>();
  system->GetObject().AddComponent<ParticleRenderer>()->SetSharedMaterial(MakeMaterial("Additive"));
  system->GetTransform().SetPose({-0.5f, 0, 0}, Quaternion::LookRotation(Vector3::right));
  // No spread and no steady flow: the two particles of the burst stay on top of each other, and
  // their colors add up.
  system->rate = system->coneAngle = 0;
  system->loop = false;
  system->bursts = {{0, 2}};
  system->size = {0.2f, 0.2f};
  system->lifetime = {2, 2};
  system->color = {0.5f, 0.25f, 0};
  system->colorOverLifetime = {Color::white, Color::white.WithAlpha(0)};

  // Twice (0.5, 0.25, 0), drawn together in one call.
  EXPECT_THAT(At(DrawFrame(), -0.5f, 0), IsColor({1, 0.5f, 0}));
  EXPECT_EQ(Graphics::Statistics().drawCalls, 1);
  // After half the lifetime of 2 the alpha is one half, which halves the sum; the particles have
  // flown one unit, from -0.5 to 0.5.
  system->Simulate(1);
  const Image later = DrawFrame();
  EXPECT_THAT(At(later, -0.5f, 0), IsColor(Color::black));
  EXPECT_THAT(At(later, 0.5f, 0), IsColor({0.5f, 0.25f, 0}));
}

TEST_F(Drawing, TransparentsBlendOverOpaquesFromBackToFrontAndHideBehindThem) {
  // The shapes are created out of depth order, so the blending below must come from sorting and
  // not from creation.
  MakeShape(Primitive::Quad, MakeMaterial("Transparent", Color::blue.WithAlpha(0.5f)), {0, 0, -2});
  const auto middle = MakeShape(Primitive::Quad, MakeMaterial("Transparent", Color::green.WithAlpha(0.5f)), {0, 0, -1});
  MakeShape(Primitive::Quad, MakeMaterial("Unlit", Color::red));
  MakeShape(Primitive::Quad, MakeMaterial("Transparent", Color::white), {0, 0, 1}, 2);

  const Image picture = DrawFrame();
  // Red under half green is (0.5, 0.5, 0), and half blue over that gives (0.25, 0.25, 0.5). The
  // white quad behind is hidden by red here and shows beyond its edge at 0.8.
  EXPECT_THAT(At(picture, 0, 0), IsColor({0.25f, 0.25f, 0.5f}));
  EXPECT_THAT(At(picture, 0.8f, 0), IsColor(Color::white));
  // A later queue outweighs distance: green now blends last. It still shows behind the nearer blue
  // quad, so transparent shapes leave no depth to block it.
  middle->GetMaterial()->SetRenderQueue(RenderQueue::kTransparent + 1);
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor({0.25f, 0.5f, 0.25f}));
}

TEST_F(Drawing, SkyFillsOnlyTheBackgroundAndFogFollowsDistance) {
  camera->orthographic = false;
  camera->clearMode = ClearMode::Sky;
  auto& settings = RenderSettings::Current();
  settings.sky = MakeMaterial("Sky");
  settings.sky->SetColor("_HorizonColor", Color::blue);
  // Both sky colors are the same, so the expected pixel does not depend on its height in the sky.
  settings.sky->SetColor("_TopColor", Color::blue);
  settings.fog = true;
  settings.fogColor = Color::green;
  settings.fogEndDistance = 100;
  MakeShape(Primitive::Quad, MakeMaterial("Unlit", Color::red), {0, 0, 65}, 20);  // Further off than the sky's dome.

  const Image picture = DrawFrame();
  // The quad is 75 units from the camera and the fog ends at 100, so three quarters of red give
  // way to green. The sky pixel below takes no fog.
  EXPECT_THAT(At(picture, 0, 0), IsColor({0.25f, 0.75f, 0}));
  EXPECT_THAT(At(picture, 0, 0.9f), IsColor(Color::blue));
  // A Sky component on the camera goes before the sky of the settings.
  camera->GetObject().AddComponent<Sky>()->material = MakeMaterial("Transparent", Color::yellow);
  settings.fog = false;
  EXPECT_THAT(At(DrawFrame(), 0, 0.9f), IsColor(Color::yellow));
}

TEST_F(Drawing, ProjectorDarkensOnlyWhatIsInItsFrustumAndLayers) {
  MakeShape(Primitive::Quad, MakeMaterial("Unlit"), {}, 2);
  const auto projector = Make<Projector>();
  projector->GetTransform().SetPosition({0.5f, 0, -1});
  projector->orthographic = true;
  // Half the height, so the projector covers x from 0.25 to 0.75 and the middle of the quad stays
  // outside.
  projector->orthographicSize = 0.25f;
  projector->material = MakeMaterial("Projector");
  projector->material->SetTexture("_ShadowTex", MakeAsset<Texture>(Image(1, 1, Color::gray)));

  const Image picture = DrawFrame();
  EXPECT_THAT(At(picture, 0.5f, 0), IsColor(Color::gray));
  EXPECT_THAT(At(picture, 0, 0), IsColor(Color::white));
  // The quad is on layer 0, so the projector now skips it.
  projector->ignoreLayers = LayerMask::Of(0);
  EXPECT_THAT(At(DrawFrame(), 0.5f, 0), IsColor(Color::white));
}

TEST_F(Drawing, UniformsResolveAsMaterialThenGlobalThenZeroAndKeywordsPickVariants) {
  const auto material = MakeMaterial(R"(
name: Values
keywords: [_SWAP]
properties: {_Red: 0.25}
---
uniform float _Red, _Green, _Blues[3];
#fragment
void main() {
  outColor = vec4(_Red, _Green, _Blues[1] + _Blues[2], 1.0);
#ifdef _SWAP
  outColor = outColor.bgra;
#endif
})");
  MakeShape(Primitive::Quad, material);
  Shader::Globals().SetFloat("_Red", 1);
  // The material's own 0.25 goes before the global 1, and the uniforms that nobody has set read as
  // 0.
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor({0.25f, 0, 0}));
  Shader::Globals().SetFloat("_Green", 1);
  // Two values for an array of three: the last element stays 0, so the sum in the shader is 0.75.
  Shader::Globals().SetFloatArray("_Blues", std::array{0.0f, 0.75f});
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor({0.25f, 1, 0.75f}));
  material->SetFloat("_Green", 0.5f);
  Shader::Globals().EnableKeyword("_SWAP");
  // The swap exchanges red and blue, turning (0.25, 0.5, 0.75) into (0.75, 0.5, 0.25).
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor({0.75f, 0.5f, 0.25f}));
}

TEST_F(Drawing, MaximumLevelPicksTheSubShaderAndStencilMasksALaterPass) {
  // The Half vertex stage takes mesh positions as world positions and so ignores the object's
  // scale of 2. Its pass writes no color but marks the stencil in the middle, and the second pass
  // paints red where the mark is absent.
  const auto material = MakeMaterial(R"(
name: Levels
subShaders:
  - level: 300
    passes:
      - {vertex: Half, fragment: Red, colorWrite: false, stencil: {reference: 1, pass: Replace}}
      - {fragment: Red, stencil: {reference: 1, test: NotEqual}}
  - {level: 100, passes: [{fragment: Green}]}
---
#vertex Half
void main() { gl_Position = WorldToClip(aPosition); }
#fragment Red
void main() { outColor = vec4(1, 0, 0, 1); }
#fragment Green
void main() { outColor = vec4(0, 1, 0, 1); })");
  MakeShape(Primitive::Quad, material, {}, 2);
  const Image ring = DrawFrame();
  EXPECT_THAT(At(ring, 0, 0), IsColor(Color::black));
  EXPECT_THAT(At(ring, 0.8f, 0), IsColor(Color::red));
  // The limit of 200 rules out the level 300 sub-shader, which leaves the green one at 100.
  material->shader->maximumLevel = 200;
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor(Color::green));
}

TEST_F(Drawing, ShaderThatDoesNotCompileIsLoggedOnceAndReadsAsUnsupported) {
  const auto material = MakeMaterial("name: Broken\n---\n#fragment\nvoid main() { outColor = nonsense; }\n");
  MakeShape(Primitive::Quad, material);
  EXPECT_FALSE(material->shader->IsSupported());
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor(Color::magenta));
  // The error counts lines from the top of the whole shader text, header included, so the faulty
  // line is the fourth. Both the query and the frame needed the shader, yet one entry is logged.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("Broken"), HasSubstr("nonsense"), HasSubstr("0:4"))));
  for (const char* name : {"Lit", "Unlit", "Transparent", "Additive", "Sky", "Projector"}) {
    EXPECT_TRUE(Shader::Find(name)->IsSupported()) << name;
  }
}

TEST_F(Drawing, UnsoundMeshIsLoggedAndLeftOutUntilItIsMended) {
  const auto shape = MakeShape(Primitive::Quad, MakeMaterial("Unlit"));
  // The mesh is copied first because the built-in one is shared, and damage to it would reach
  // other shapes.
  shape->mesh = MakeAsset<Mesh>(shape->mesh->Data());
  shape->mesh->Edit().indices[0] = 99;
  // Two frames must give a single error, so the fault is not reported anew each time.
  Step(2);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("an index names no vertex")));
  // The edit must make the renderer check the mesh again, or the shape would stay left out.
  shape->mesh->Edit().indices[0] = 0;
  EXPECT_THAT(At(DrawFrame(), -0.3f, 0.3f), IsColor(Color::white));
}

}  // namespace
}  // namespace engine
