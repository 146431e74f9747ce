/*
 * Checks the effects attached to widgets: greying and light sweeps on sprites, clipping of
 * particles to a panel, and effects played in the world beside a widget. The sprite tests change
 * fields of UIEffect, step some frames and read the result from the sprite's material. The
 * PlayFXTest tests show a widget first, then wait for the effect to load, and look for instances
 * through the component or by tag. Several of them also check that a material or instance is gone
 * once its widget or sprite no longer needs it.
 */
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/graphics/shader.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/game_settings.hpp"
#include "support/screen_test.hpp"
#include "ui/effects/ui_effect.hpp"
#include "ui/effects/ui_play_fx.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

class SpriteEffectTest : public ScreenTest {
 protected:
  SpriteEffectTest() { Show("/Icon: {Sprite: {atlas: Test, spriteName: frame}, UIEffect: }"); }

  // Fetched anew on each call, because a change of sprite replaces the material and leaves an
  // earlier reference empty.
  Ref<Material> material() const { return At<Sprite>("Icon").GetMaterial(); }
  bool IsSweeping() const { return material()->GetInt("_IsFLow") == 1; }
};

TEST_F(SpriteEffectTest, GreyingRebuildsTheSpriteOnceAndLeavesItsAtlasAlone) {
  int rebuilds = 0;
  // A rebuild shows itself as the object's onDisable. Five frames with one call mean that the grey
  // state is applied once, not on every frame.
  EventListener::Get(*At("Icon"))->onDisable = [&](Ref<SceneObject>) { ++rebuilds; };
  At<UIEffect>("Icon").isGray = true;
  Step(5);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(material()->GetInt("_IsGray"), 1);
  EXPECT_EQ(At<Sprite>("Icon").GetAtlas()->GetMaterial()->GetInt("_IsGray"), 0);
  // The listener refers to the local counter, and destroying the screen can disable the icon
  // again, so this happens while the counter still exists.
  DestroyImmediate(screen);
}

TEST_F(SpriteEffectTest, TheLightSweepsRestsAndStartsAfreshWhenShown) {
  At<UIEffect>("Icon").isFlow = true;
  std::vector<bool> sweeping;
  // The readings fall at 4.9, 5.2, 9.9, 10.3 and 15.3 seconds. That fits five seconds of sweep
  // followed by five of rest, over and over.
  for (const float seconds : {4.9f, 0.3f, 4.7f, 0.4f, 5.0f}) {
    StepSeconds(seconds);
    sweeping.push_back(IsSweeping());
  }
  EXPECT_THAT(sweeping, ElementsAre(true, false, false, true, false));

  // The light was resting at 15.3 seconds, so a sweep right after this can only come from a fresh
  // start.
  ShowAgain("Icon");
  EXPECT_TRUE(IsSweeping());
  EXPECT_TRUE(At<UIEffect>("Icon").IsActiveAndEnabled());
  At<UIEffect>("Icon").isFlow = false;
  Step(2);
  EXPECT_FALSE(IsSweeping());
}

TEST_F(SpriteEffectTest, AnotherSpriteGetsAnotherMaterialEvenAfterAMissingOne) {
  const Ref<Material> first = material();
  const float width = first->GetFloat("_WidthRate");
  At<UIEffect>("Icon").isGray = true;
  At<Sprite>("Icon").SetSpriteName("none");
  Step(3);
  // Three frames with the missing sprite give a single error, so it isn't reported on each frame.
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Screen/Icon: [none] have no atlasSprite"));

  At<Sprite>("Icon").SetSpriteName("white");
  Step();
  // The old material has been destroyed. The new one has the rate of the other sprite, half as
  // large here, and takes over the greying that was set before the change.
  EXPECT_FALSE(first);
  EXPECT_EQ(material()->GetFloat("_WidthRate"), width / 2);
  EXPECT_EQ(material()->GetInt("_IsGray"), 1);
}

TEST_F(ScreenTest, ParticlesGetThePanelsRegionInWorldTerms) {
  const std::string yaml = R"(
/Window:
  position: [90, 0, 0]
  Panel: {clipping: Soft, clipRegion: [0, 18, 360, 180], clipSoftness: [20, 0]}
  /Sparks:
    UIParticle:
    /Dots: {ParticleSystem: , ParticleRenderer: {materials: {shader: Additive, _MainTex: dot}}}
)";
  Show(yaml);
  // The first showing has no such shader to find, and says so. The same screen is shown again once
  // the asset exists.
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Can't find Custom/Tarq/Particles/UIAdditive.shader!"));

  const auto shader = MakeAsset<Shader>("name: Custom/Tarq/Particles/UIAdditive\n---\n#fragment\nvoid main() {}");
  Show(yaml);
  const Ref<Material> material = At<Renderer>("Window/Sparks/Dots").GetSharedMaterial();
  EXPECT_EQ(material->shader, shader);
  // With 360 pixels to a world unit, the centre (90, 18) is (0.25, 0.05) and the half size (180,
  // 90) is (0.5, 0.25). The scale is one over the half size, (2, 4), and the offset is minus
  // centre times scale, (-0.5, -0.2).
  EXPECT_LT((material->GetVector("_ClipRange0") - Vector4{-0.5f, -0.2f, 2, 4}).Magnitude(), 1e-4f);
  // The half width 180 over the softness 20 gives 9. A softness of 0 can't be divided by, and the
  // value is 1000 there.
  EXPECT_EQ(material->GetVector("_ClipArgs0"), (Vector4{9, 1000, 0, 1}));
  DestroyImmediate(screen);
  Step();
  EXPECT_FALSE(material);
}

class PlayFXTest : public ScreenTest {
 protected:
  PlayFXTest() {
    GameSettings::playFX = true;
    InstallPackage({{"effect/glint.yaml", "{tag: Glint, layer: Default}"}});
    MakeGameCamera();
  }

  // Call this after the widget is shown: until the effect has loaded, the component has no
  // instance to look at.
  void AwaitLoad() {
    Load("glint", ResourceType::Effect);
    Step(2);
  }

  static std::vector<Ref<SceneObject>> Playing() { return SceneObject::FindAllWithTag("Glint"); }
};

TEST_F(PlayFXTest, AnEffectFollowsItsWidgetOnAPlaneOfTheWorld) {
  Show("/Slot: {position: [72, 0, 0], UIPlayFX: {fxName: glint, follow: true}}");
  AwaitLoad();
  const Ref<SceneObject> glint = At<UIPlayFX>("Slot").fxInstance();
  // On this plane 18 pixels make one unit, so 72 becomes 4 and, below, 36 becomes 2. The depth
  // stays at 10.
  EXPECT_TRUE(Near(glint->GetTransform().GetPosition(), {4, 0, 10}));
  At<Transform>("Slot").SetLocalPosition({0, 36, 0});
  Step();
  EXPECT_TRUE(Near(glint->GetTransform().GetPosition(), {0, 2, 10}));

  At("Slot")->SetActive(false);
  Step();
  EXPECT_FALSE(glint);
}

TEST_F(PlayFXTest, APooledEffectDoesNotFollowTheWidgetOfItsLastLife) {
  GameSettings::fxUsePool = true;
  SpawnPool::Create("FX");
  Show(R"(
/Followed: {position: [72, 0, 0], UIPlayFX: {fxName: glint, follow: true}}
/Marked: {position: [0, 36, 0], UIPlayFX: {fxName: glint, startCondition: None}}
)");
  AwaitLoad();
  const Ref<SceneObject> glint = At<UIPlayFX>("Followed").fxInstance();
  // Stopping gives the instance back to the pool. Marked doesn't start by itself, so it is still
  // free to take that very instance.
  At<UIPlayFX>("Followed").Stop();
  At<UIPlayFX>("Marked").Play();
  Step(2);
  // Without this the position below would prove nothing, since a new instance has no earlier
  // widget to follow. Were it still following, it would be at (4, 0, 10).
  ASSERT_EQ(At<UIPlayFX>("Marked").fxInstance(), glint);
  EXPECT_TRUE(Near(glint->GetTransform().GetPosition(), {0, 2, 10}));
}

TEST_F(PlayFXTest, AnEffectThatIsStillLoadingWhenItsWidgetGoesIsStoppedOnArrival) {
  screen = MakeScreen("/Slot: {UIPlayFX: {fxName: glint}}");
  ASSERT_FALSE(At<UIPlayFX>("Slot").fxInstance());
  DestroyImmediate(screen);
  AwaitLoad();
  EXPECT_THAT(Playing(), ElementsAre());
}

TEST_F(PlayFXTest, EqualConditionsStopThePreviousEffectNotTheNewOne) {
  Show("/Slot: {UIPlayFX: {fxName: glint, stopCondition: WhenEnabled}}");
  AwaitLoad();
  const Ref<SceneObject> first = At<UIPlayFX>("Slot").fxInstance();
  ShowAgain("Slot");
  Step(2);
  // One showing both stops and starts here. The stop has to come first, or it would hit the new
  // effect and leave the old one playing.
  EXPECT_FALSE(first);
  EXPECT_THAT(Playing(), ElementsAre(At<UIPlayFX>("Slot").fxInstance()));
}

TEST_F(PlayFXTest, AnEventPlaysEachTimeUntilTheComponentIsGone) {
  Show("/Slot: {UIPlayFX: {fxName: glint, startCondition: OnEvent, stopCondition: None, eventName: LevelUp}}");
  Messenger::Broadcast("LevelUp");
  Messenger::Broadcast("LevelUp");
  DestroyImmediate(screen);
  Messenger::Broadcast("LevelUp");
  AwaitLoad();
  // Both plays were asked for before the load ended, and with no stop condition they outlive the
  // screen. The third broadcast finds nobody listening.
  EXPECT_EQ(Playing().size(), 2u);
}

}  // namespace
}  // namespace quillmoor
