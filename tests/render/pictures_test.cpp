/*
 * Draws small scenes with the sample's shaders and checks single pixels for the colours that
 * fades, outlines, shadows, shades, image effects and masks should leave there. At takes
 * coordinates from -1 to 1 across the picture, with 0 in the middle; OnFloor turns places on the
 * floor into them for tests that look straight down. A test builds its shapes, lets time pass with
 * Step or StepSeconds where needed and then calls DrawFrame, which counts as a frame too. Many
 * expected values follow from the sizes and positions in the test, so changing a shape means
 * working out its sample points again.
 */
#include "characters/entity/character.hpp"
#include "characters/entity/character_move_agent.hpp"
#include "engine/assets/built_in_resources.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/graphics/renderers/projector.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/camera/camera_occlusion_handler.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/effects/dissolve.hpp"
#include "render/scene/shader_controller.hpp"
#include "render/shadows/shadow.hpp"
#include "support/near.hpp"
#include "support/sample_effects_test.hpp"
#include "support/scenery.hpp"
#include "support/widget_test.hpp"

namespace quillmoor {
namespace {

constexpr char kScenery[] = "Custom/Tarq/MoblieDiffuseScene";

class PicturesTest : public SampleEffectsTest {
 protected:
  PicturesTest() {
    GameSettings::quality = GameQuality::Low;
    auto& options = Make<GameGlobalSettings>()->shaderControllerOptions;
    options.monsterShaderLow = Shader::Find("Custom/Character/MonsterLow");
    options.monsterShaderHigh = Shader::Find("Custom/Character/MonsterHigh");
  }

  static Ref<SceneObject> Place(std::string yaml) { return MakeObject(std::move(yaml), SampleShaders()); }

  /// The share of the middle of the picture that is not black.
  static float Coverage(const Image& picture) {
    // 20 by 20 samples, 0.04 apart from -0.4 to 0.36, make the 400 of the divisor. Each comparison
    // adds 0 or 1.
    int covered = 0;
    for (int y = -10; y < 10; ++y) {
      for (int x = -10; x < 10; ++x) covered += At(picture, x * 0.04f, y * 0.04f).Grayscale() > 0.02f;
    }
    return static_cast<float>(covered) / 400;
  }

  /// Looks straight down on a white floor, from -4 to 4 with +z up.
  void LookDownOnAFloor() {
    camera->GetTransform().SetPose({0, 20, 0}, Quaternion::Euler(90, 0, 0));
    camera->orthographicSize = 4;
    MakeShape(Primitive::Plane, Paint(kScenery));
  }
  // The view shows 4 units to each side, so x = 2 on the floor is 0.5 in the picture.
  static Color OnFloor(const Image& picture, float x, float z) { return At(picture, x / 4, z / 4); }
};

TEST_F(PicturesTest, EveryShaderOfTheSampleCompiles) {
  const auto shaders = BuiltInResources::LoadAll("Shaders", TypeOf<Shader>());
  // Guards against a folder that loads next to nothing, in which case the loop would pass without
  // a check.
  ASSERT_GT(shaders.size(), 20u);
  for (const auto& each : shaders) {
    const Ref<Shader> shader = Cast<Shader>(each);
    const auto material = MakeAsset<Material>(shader);
    for (const ShaderName keyword : shader->Source().keywords) material->EnableKeyword(keyword);
    EXPECT_TRUE(shader->IsSupported()) << shader->GetName();
    MakeShape(Primitive::Cube, material);
  }
  DrawFrame();
}

TEST_F(PicturesTest, AMonsterDissolvesInEachTimeItIsShown) {
  SceneObject& monster = MakeShape(Primitive::Quad, Paint("Lit", Color::green))->GetObject();
  monster.AddComponent<Dissolve>();
  for (int life = 0; life < 2; ++life) {
    EXPECT_LT(Coverage(DrawFrame()), 0.02f);
    Step(18);
    EXPECT_NEAR(Coverage(DrawFrame()), 0.5f, 0.25f);
    Step(20);
    const Image whole = DrawFrame();
    EXPECT_EQ(Coverage(whole), 1);
    EXPECT_THAT(At(whole, 0, 0), IsColor(Color::green));
    // Hiding and showing it has to start the dissolve over, as the second round expects an almost
    // empty picture again.
    monster.SetActive(false);
    monster.SetActive(true);
  }
}

TEST_F(PicturesTest, InjuryProtectionDrawsAnOutline) {
  const auto material = Paint("Lit", Color::green);
  material->SetFloat("_OutlineWidth", 0.2f);
  material->SetColor("_OutlineColor", Color::red);
  const auto dissolve = MakeShape(Primitive::Sphere, material)->GetObject().AddComponent<Dissolve>();
  StepSeconds(1);
  EXPECT_THAT(At(DrawFrame(), 0.6f, 0), IsColor(Color::black));

  dissolve->SetMonster(Dissolve::Mode::Light);
  StepSeconds(2);
  const Image outlined = DrawFrame();
  EXPECT_THAT(At(outlined, 0, 0), IsColor(Color::green));
  // The sphere reaches to 0.5 and the outline 0.2 further, to 0.7: 0.6 is red and 0.75 is black.
  EXPECT_THAT(At(outlined, 0.6f, 0), IsColor(Color::red));
  EXPECT_THAT(At(outlined, 0.75f, 0), IsColor(Color::black));
}

TEST_F(PicturesTest, FiguresHaveASheenAtMediumAndHighQuality) {
  Make<ShaderController>();
  MakeShape(Primitive::Sphere, Paint("Custom/Tarq/CharacterGearX-Battle", Color::black));
  for (const int level : {0, 1, 2, 3}) {
    SetQuality(level);
    // The sphere is black and the point lies 0.3 from its middle, within its radius of 0.5, so red
    // above 0.1 can come only from the sheen.
    EXPECT_EQ(At(DrawFrame(), -0.18f, 0.24f).r > 0.1f, level == 1 || level == 2) << level;
  }
}

TEST_F(PicturesTest, DuskTintsTheSceneryAndTheSky) {
  Make<ShaderController>();
  const auto ground = Paint(kScenery);
  // The quads differ only in this keyword and their place, and dusk gives the ground a colour of
  // its own. They reach from -0.4 to 0.4 in height, so the samples at y = -0.8 show the sky.
  ground->EnableKeyword("_GROUND");
  MakeShape(Primitive::Quad, Paint(kScenery), {-0.5f, 0, 0}, 0.8f);
  MakeShape(Primitive::Quad, ground, {0.5f, 0, 0}, 0.8f);
  camera->clearMode = ClearMode::Sky;
  RenderSettings::Current().sky = Paint("Custom/DuskySky");
  const Image day = DrawFrame();
  EXPECT_THAT(At(day, -0.5f, 0), IsColor(Color::white));
  EXPECT_THAT(At(day, 0, -0.8f), IsColor({0.75f, 0.85f, 0.95f}));

  ShaderController::SetColor(ShaderController::ColorMode::All);
  ShaderController::SetSkyBox(ShaderController::SkyBoxMode::Dusky);
  StepSeconds(2);
  const Image dusk = DrawFrame();
  EXPECT_THAT(At(dusk, -0.5f, 0), IsColor({0.486f, 0.302f, 0.29f}));
  EXPECT_THAT(At(dusk, 0.5f, 0), IsColor({0.647f, 0.424f, 0.424f}));
  EXPECT_THAT(At(dusk, 0, -0.8f), IsColor({0.85f, 0.4f, 0.25f}));
}

TEST_F(PicturesTest, APillarThatHidesTheHeroFadesAndComesBack) {
  const auto hero = MakeShape(Primitive::Quad, Paint("Unlit", Color::red));
  const auto pillar = MakeShape(Primitive::Cube, Paint(kScenery, Color::blue), {0, 0, -5});
  const auto collider = pillar->GetObject().AddComponent<BoxCollider>();
  // A second collider on the same renderer: the fade still has to go at the pace of one.
  pillar->GetObject().AddComponent<SphereCollider>();
  camera->GetObject().AddComponent<CameraOcclusionHandler>()->handleLayer = LayerMask::All();
  GameMainCamera& main = GameMainCamera::Instance();
  main.SetCamera(camera, hero->GetTransform());
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor(Color::blue));

  // Found in frame 5, and then 0.02 s further in every fifth frame: six steps of fifteen by frame 35.
  Step(33);
  // The draw before makes frame 1 and this one frame 35. Going from 1 to 0.5 in fifteen steps, the
  // sixth is at 1 - 0.5 * 6 / 15 = 0.8, which lets 0.2 of the red hero through.
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor({0.2f, 0, 0.8f}));
  Step(50);
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor({0.5f, 0, 0.5f}));

  // While it fades, the pillar wears a copy of its material. The copy is kept until the fade back
  // is over; then the original shader returns and the copy is destroyed.
  const Ref<Material> copy = pillar->GetSharedMaterial();
  hero->GetTransform().SetPosition({5, 0, 0});
  Step(40);
  EXPECT_EQ(pillar->GetSharedMaterial(), copy);
  Step(50);
  EXPECT_EQ(pillar->GetSharedMaterial()->shader->GetName(), kScenery);
  EXPECT_FALSE(copy);

  hero->GetTransform().SetPosition({});
  Step(50);
  main.OnSetCharacterMaterials(collider);
  main.OnSetCharacterMaterials(pillar->GetComponent<SphereCollider>());
  EXPECT_EQ(pillar->GetSharedMaterial()->shader->GetName(), kScenery);

  // An object may go in the middle of its fade.
  Step(20);
  const Ref<Material> orphan = pillar->GetSharedMaterial();
  DestroyImmediate(pillar->GetObject());
  Step(50);
  EXPECT_FALSE(orphan);
}

TEST_F(PicturesTest, AFigureIsFlattenedOntoTheGroundAwayFromTheLight) {
  LookDownOnAFloor();
  GameGlobalSettings::Instance->plannerShadowOptions.shadowFalloff = 0.1f;
  Place("PlanarShadowSetting: {lightRotation: [45, 90, 0]}");
  const auto figure = Paint("Custom/Tarq/CharacterGearX-Battle", Color::red);
  figure->SetFloat("_GroundHeight", 0.1f);
  // The light falls at 45 degrees towards +x, so the sphere, 2 above the ground height of 0.1, has
  // its shadow around x = 2.
  MakeShape(Primitive::Sphere, figure, {0, 2.1f, 0});
  const Image picture = DrawFrame();
  EXPECT_THAT(OnFloor(picture, 2, 0), IsColor(Color::white * (1 - 0.6f * 0.8f)));
  EXPECT_THAT(OnFloor(picture, -2, 0), IsColor(Color::white));

  figure->EnableKeyword("_NOSHADOW");
  EXPECT_THAT(OnFloor(DrawFrame(), 2, 0), IsColor(Color::white));
}

TEST_F(PicturesTest, TheLightCastsShadowsAtMediumAndHighQuality) {
  LookDownOnAFloor();
  MakeShape(Primitive::Cube, Paint(kScenery, Color::red), {0, 2, 0});
  const auto light = Place(R"(
position: [-8, 10, 0]
rotation: [45, 90, 0]
LightShadow: {depthMat: {shader: Custom/ShadowDepth}, depthTexSize: 512}
)");
  // Level 2 comes last so that there is a shadow to lose when LightShadow is destroyed after the
  // loop. The cube at height 2 throws it to x = 2.
  for (const int level : {0, 1, 3, 2}) {
    SCOPED_TRACE(level);
    SetQuality(level);
    Step();
    const Image picture = DrawFrame();
    EXPECT_THAT(OnFloor(picture, 2, 0), IsColor(Color::white * (level == 1 || level == 2 ? 0.55f : 1)));
    EXPECT_THAT(OnFloor(picture, -2, 0), IsColor(Color::white));
    EXPECT_THAT(OnFloor(picture, 0, 0), IsColor(Color::red));
  }
  DestroyImmediate(light->FindComponent(ComponentFilter::Named("LightShadow")));
  EXPECT_THAT(OnFloor(DrawFrame(), 2, 0), IsColor(Color::white));
}

TEST_F(PicturesTest, AProjectorCastsTheSilhouettesOfItsLayers) {
  LookDownOnAFloor();
  MakeShape(Primitive::Cube, Paint(kScenery, Color::red), {0, 2, 1})->GetObject().SetLayer(Layers::Find("UI"));
  // UI is the layer that casts and, through ignoreLayers, the one that is not drawn upon. The
  // shadow falls from height 2 at z = 1 to x = 2.
  const auto projector = Place(R"(
position: [-8, 10, 0]
rotation: [45, 90, 0]
Projector: {material: {shader: Custom/ProjectorShadow}, orthographic: true, orthographicSize: 4, ignoreLayers: UI}
ProjectorShadow: {objectLayers: UI, shadowSize: 0.5}
)");
  const Image picture = DrawFrame();
  EXPECT_THAT(OnFloor(picture, 2, 1), IsColor(Color::gray));
  EXPECT_THAT(OnFloor(picture, 2, -1), IsColor(Color::white));

  const Ref<Texture> texture = projector->GetComponent<Projector>()->material->GetTexture("_ShadowTex");
  // Half of the picture's 128 pixels, by shadowSize 0.5.
  EXPECT_EQ(texture->Width(), 64);
  // The texture and the helper camera belong to the projector and must go with it.
  DestroyImmediate(projector);
  Step();
  EXPECT_FALSE(texture || SceneObject::Find("ProjectorCam"));
}

TEST_F(PicturesTest, ABlobStaysOnTheGroundAndShrinksAsItsOwnerRises) {
  LookDownOnAFloor();
  MakeFloor();
  const auto body = Place("{active: false, Character: , CharacterMoveAgent: }");
  Character& owner = *body->GetComponent<Character>();
  owner.moveAgent = body->GetComponent<CharacterMoveAgent>();
  owner.bodyRadius = 1;
  const auto blob = Place(R"(
Shadow:
/Disc: {rotation: [90, 0, 0], MeshRenderer: {mesh: quad, materials: {shader: Custom/BlobShadow}}}
)");
  blob->GetComponent<Shadow>()->Setup(owner, {}, 1);

  // With d as the height above the blob at 0.1, the size is 2.5 * (1 - d / 8), but at least 0.25:
  // d = 4 gives 1.25, d = -0.1 gives 2.5 * 1.0125, and d = 10 would be negative and stops at 0.25.
  for (const auto [height, size] : {std::pair(10.1f, 0.25f), {4.1f, 1.25f}, {0.0f, 2.5f * 1.0125f}}) {
    body->GetTransform().SetPosition({1, height, 0});
    const Image picture = DrawFrame();
    EXPECT_TRUE(Near(blob->GetTransform().GetLocalScale(), {size, 1, size}));
    EXPECT_TRUE(Near(blob->GetTransform().GetPosition(), {1, 0.1f, 0}));
    EXPECT_THAT(OnFloor(picture, 1.5f, 0), IsColor(Color::white * (height > 0 ? 1 : 0.4f), 0.25f));
  }
}

TEST_F(PicturesTest, AShadeDarkensTheWholeView) {
  camera->backgroundColor = Color::white;
  // The quad is scaled to only 0.1, yet the corner of the view must darken, so the shade cannot
  // depend on that size.
  Place(
      "{position: [0, 0, 1], scale: 0.1, MeshRenderer: {mesh: quad, materials: {shader: Custom/CameraShade}}, "
      "CameraShade: }")
      ->GetTransform()
      .SetParent(camera->GetTransform(), Keep::LocalPose);
  GameMainCamera::Instance().SetCamera(camera, nullptr);
  EXPECT_THAT(At(DrawFrame(), 0.9f, 0.9f), IsColor(Color::white));
  GameMainCamera::Instance().StartShade(1);
  Step(10);
  EXPECT_THAT(At(DrawFrame(), 0.9f, 0.9f), IsColor(Color::white * 0.4f));
}

TEST_F(PicturesTest, ImageEffectsReworkTheCamerasPicture) {
  camera->backgroundColor = {0.2f, 0.2f, 0.2f};
  camera->GetObject().AddComponent("ColorAdjustEffect")->SetEnabled(false);
  GameMainCamera::Instance().SetCamera(camera, nullptr);
  const auto setting = Place("CameraColorSetting: {red: 0.5, brightness: 0.1}");
  // Red is 0.2 + 0.5 + 0.1 = 0.8; green and blue get only the brightness, 0.2 + 0.1 = 0.3.
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor({0.8f, 0.3f, 0.3f}));
  setting->SetActive(false);
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor({0.2f, 0.2f, 0.2f}));

  camera->GetObject().AddComponent("Clay_Shader");
  EXPECT_THAT(At(DrawFrame(), 0, 0), IsColor({0.35f, 0.35f, 0.35f}));
}

TEST_F(PicturesTest, SupersamplingSoftensAnEdge) {
  // Its right edge runs down the middle of a column of pixels.
  MakeShape(Primitive::Quad, Paint("Unlit"), {1.0f / 128, 0, 0});
  camera->GetObject().AddComponent("Antialiasing");
  const Image picture = DrawFrame();
  EXPECT_THAT(At(picture, 0, 0), IsColor(Color::white));
  // This pixel reaches from 0.5 to 0.5 + 2 / 128 and the edge halves it, so averaged samples give
  // gray.
  EXPECT_THAT(At(picture, 0.5f + 1.0f / 128, 0), IsColor(Color::gray));
}

TEST_F(PicturesTest, MasksCutTheirWidgets) {
  camera->SetEnabled(false);
  MakeWidgetCamera();
  MakeScreen(R"(
/Round:
  position: [-320, 320, 0]
  TextureWidget: {texture: white, width: 540, height: 540}
  ColorMask: {circleMode: true, colorMask: "#FF0000"}
/Strip:
  position: [320, 320, 0]
  TextureWidget: {texture: white, width: 540, height: 540}
  ColorMaskX: {rectMode: true, rectY: 0.1, colorMask: "#0000FF"}
/Portrait:
  position: [0, -320, 0]
  TextureWidget: {texture: white, width: 540, height: 540}
  CharactorImageMask: {charactorTex: white, charactorMaskTex: dot}
)");
  Step();
  const Image picture = DrawFrame();
  EXPECT_THAT(At(picture, -0.5f, 0.5f), IsColor(Color::white));
  // 320 units are 0.5 of the view, so a widget 540 wide reaches 0.42 from its middle. This point
  // is 0.37 off on both axes, 0.52 in all: inside the square, outside the circle.
  EXPECT_THAT(At(picture, -0.87f, 0.87f), IsColor(Color::red));
  EXPECT_THAT(At(picture, 0.8f, 0.5f), IsColor(Color::white));
  EXPECT_THAT(At(picture, 0.5f, 0.8f), IsColor(Color::blue));
  EXPECT_THAT(At(picture, 0, -0.5f), IsColor(Color::white, 0.05f));
  EXPECT_THAT(At(picture, 0.38f, -0.88f), IsColor(Color::white * 0.7f));
}

}  // namespace
}  // namespace quillmoor
