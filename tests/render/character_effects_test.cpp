/*
 * Plays effects on characters and avatars and checks where they stand, when they end and what a
 * pool may carry over. The fixture makes a hero and two templates from text; PlayOn sends a
 * request to the shared FXManager and returns what its callback got. Whether Preload runs before
 * or after a play decides if an instance comes at once or late, and both orders are tested. Step
 * and StepSeconds then move the game on, since targets, late arrivals and timed parts show up in a
 * step. Tests of pooling set GameSettings::fxUsePool first and assert that the same object came
 * back before they look for traces of its former life.
 */
#include "engine/graphics/camera.hpp"
#include "engine/scene/layers.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/effects/avatar_fx_controller.hpp"
#include "render/effects/beam_effects.hpp"
#include "render/effects/effect_sequencer.hpp"
#include "render/effects/fx_manager.hpp"
#include "render/effects/head_fx_controller.hpp"
#include "support/hero_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

/// Its part lives from 0.2 s to 1.2 s, and the whole effect for 1.7 s.
constexpr char kSequence[] = "EffectSequencer: {noneParticleEffects: [{prefab: Glow, delay: 0.2, lifeTime: 1}]}";

class CharacterEffects : public HeroTest {
 protected:
  CharacterEffects() : HeroTest({{"effect/Beam.yaml", "ConnectionEffect:"}, {"effect/Sequence.yaml", kSequence}}) {}

  /// Plays an effect whose template has been loaded.
  Ref<SceneObject> PlayOn(Ref<Player> owner, const char* name) {
    BaseFX fx;
    fx.stateFXName = name;
    Ref<SceneObject> instance;
    // The callback writes to a local by reference, so it has to run before Play returns. That
    // holds only for a loaded template, hence the Preload calls before PlayOn.
    FXManager::Instance().Play(fx.ExportFXInfo(owner->GetObject(), false),
                               [&](Ref<SceneObject> made) { instance = made; });
    return instance;
  }

  Ref<Player> hero = MakeSelf();
};

TEST_F(CharacterEffects, HeadEffectsStandInACentredRowInTheOrderOfTheirStart) {
  settings.characterOptions.headFXArgs.fxSpace = 2;
  const auto head = hero->GetObject().AddComponent<HeadFXController>();
  const Ref<Transform> pivot = hero->GetTransform().Find("HeadFXPivot");
  const auto row = [&] {
    std::vector<float> places;
    for (const Transform* slot : pivot->Children()) places.push_back(slot->GetLocalPosition().x);
    return places;
  };

  for (const char* name : {"Aura", "Glow", "Aura"}) head->Play(name);
  // With n effects, number i (from 0) stands at ((n - 1) / 2 - i) * fxSpace, so three at a spacing
  // of 2 get 2, 0 and -2.
  EXPECT_THAT(row(), ElementsAre(2, 0, -2));
  head->Stop("Glow");
  head->Stop("Unknown");
  // Two are left and move to 1 and -1. The emptied slot stays a child of the pivot at 0, and the
  // unknown name changes nothing.
  EXPECT_THAT(row(), ElementsAre(1, 0, -1));
  head->Play("Marker");
  // "Marker" takes the emptied middle slot but comes last in the order of start: the children read
  // 2, -2, 0, the effects 2, 0, -2.
  EXPECT_THAT(row(), ElementsAre(2, -2, 0));

  // "Glow" arrives late, when its slot has gone to "Marker".
  for (const char* name : {"Aura", "Glow", "Marker"}) Preload(name);
  Step();
  EXPECT_THAT(Playing("Glow"), IsEmpty());
  EXPECT_THAT(Playing("Marker"), SizeIs(1));
  head->Stop("Aura");
  // The offset (0, 3, -4) is 5 long, so a pivot that faces the camera points along (0, 0.6, -0.8).
  GameMainCamera::Instance().camera()->GetTransform().SetPosition(pivot->GetPosition() + Vector3(0, 3, -4));
  Step();
  EXPECT_THAT(Playing("Aura"), SizeIs(1));
  EXPECT_TRUE(Near(pivot->Forward(), {0, 0.6f, -0.8f}, 0.01f));
}

TEST_F(CharacterEffects, AnAvatarShowsOnlyTheEffectsOfItsLatestCallOnItsOwnLayer) {
  const auto avatar =
      MakeObject("{layer: UI, AvatarFXController: {fxDatas: [Aura, Aura, Aura]}}")->GetComponent<AvatarFXController>();
  avatar->PlayFXs(Table("{'Marker'}"));
  avatar->PlayFXs(Table("{'Glow', ''}"));
  for (const char* name : {"Aura", "Glow", "Marker"}) Preload(name);
  Step();
  EXPECT_THAT(Playing("Marker"), IsEmpty());
  // "Aura" can only come from fxDatas here, and its third entry is left out, as the table has just
  // two.
  EXPECT_THAT(avatar->fxs(), ElementsAre(Playing("Glow").at(0), Playing("Aura").at(0)));
  EXPECT_EQ(avatar->fxs()[0]->GetTransform().Find("Spark")->GetObject().GetLayer(), Layers::Find("UI"));

  avatar->PlayFXs(Table("{}"));
  Step();
  EXPECT_EQ(avatar->GetTransform().ChildCount(), 0);
}

TEST_F(CharacterEffects, AHeldEffectThatWentBackToThePoolIsNotStoppedInItsNextLife) {
  GameSettings::fxUsePool = true;
  Preload("Aura");
  const Ref<Player> other = MakeFoe({0, 0, 5});
  const Ref<SceneObject> instance = PlayOn(hero, "Aura");
  HeldFX held;
  held.Hold(instance, hero);

  hero->ClearFXs();
  // The two lives share one live object, so a check for null could not keep `held` from ending the
  // effect of the other player.
  ASSERT_EQ(PlayOn(other, "Aura"), instance);
  held.Stop();
  EXPECT_TRUE(instance->IsActiveSelf());
}

TEST_F(CharacterEffects, AHeadEffectThatWentBackToThePoolIsNotStoppedInItsNextLife) {
  GameSettings::fxUsePool = true;
  Preload("Aura");
  const auto head = hero->GetObject().AddComponent<HeadFXController>();
  head->Play("Aura");
  const Ref<SceneObject> instance = hero->fxList().back();

  hero->ClearFXs();
  head->Stop("Aura");
  ASSERT_EQ(PlayOn(hero, "Aura"), instance);
  Step();
  EXPECT_TRUE(instance && instance->IsActiveSelf());
}

TEST_F(CharacterEffects, ABeamPicksItsTargetOrStops) {
  Preload("Beam");
  // `far` and `twin` are both 8 away. The unnamed foe at 12 is left out even by `Farst`, so it
  // lies beyond the beam's reach, and the tie goes to the later of the two.
  const Ref<Player> near = MakeFoe({0, 0, 3}), far = MakeFoe({8, 0, 0}), twin = MakeFoe({-8, 0, 0});
  MakeFoe({0, 0, 12});
  const Ref<Player> ally = MakeHero(12, 1);
  ally->SetPosition({0, 0, -6});
  far->AddStatusEffect("Mark", hero->GetObject());

  using Camp = ConnectionEffect::TargetFindCamp;
  using Kind = ConnectionEffect::TargetFindType;
  using Mode = ConnectionEffect::TargetFindMode;
  const struct {
    Camp camp;
    Kind kind;
    Mode mode;
    const char* buff;
    Ref<Player> target;
  } cases[] = {{Camp::Opponent, Kind::None, Mode::Closet, "", near},
               {Camp::Opponent, Kind::Player, Mode::Farst, "", twin},
               {Camp::Opponent, Kind::None, Mode::Random, "Mark", far},
               {Camp::Friend, Kind::None, Mode::Closet, "", ally},
               {Camp::Opponent, Kind::Monster, Mode::Closet, "", nullptr},
               {Camp::Opponent, Kind::None, Mode::Closet, "Rage", nullptr}};
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    const auto beam = PlayOn(hero, "Beam")->GetComponent<ConnectionEffect>();
    // The fields are set after Play and before Step because the beam looks for its target in that
    // step.
    std::tie(beam->targetFindCamp, beam->targetFindType, beam->targetFindMode, beam->buffNeme) =
        std::tie(each.camp, each.kind, each.mode, each.buff);
    Step();
    EXPECT_EQ(beam ? beam->target() : nullptr, each.target);
    EXPECT_EQ(static_cast<bool>(beam), static_cast<bool>(each.target));
  }

  const Ref<SceneObject> first = Playing("Beam").at(0);
  EXPECT_TRUE(Near(first->GetTransform().TransformPoint(Vector3::forward), {0, 1, 3}, 0.05f));
  near->Kill();
  const Ref<SceneObject> ownerless = MakeObject("ConnectionEffect:");
  Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(ownerless);
}

TEST_F(CharacterEffects, APooledBeamForgetsItsLastOwnerAndTarget) {
  GameSettings::fxUsePool = true;
  Preload("Beam");
  const Ref<Player> foe = MakeFoe({0, 0, 3});
  const auto beam = PlayOn(hero, "Beam")->GetComponent<ConnectionEffect>();
  Step();
  EXPECT_EQ(beam->target(), foe);

  FXManager::Instance().Stop(beam->GetObject());
  ASSERT_EQ(PlayOn(foe, "Beam"), Ref(&beam->GetObject()));
  Step();
  EXPECT_EQ(beam->target(), hero);
}

TEST_F(CharacterEffects, ATeslaBeamSpansItsTwoEnds) {
  const auto rig = MakeObject(
      "{/A: {position: [1, 0, 0]}, /B: {position: [1, 3, 4]}, "
      "/Beam: {scale: 3, TeslaSkillEffect: {src: A, tar: B, scaleSize: 2}}}");
  Step();
  const Ref<Transform> beam = rig->GetTransform().Find("Beam");
  // A and B are sqrt(3 * 3 + 4 * 4) = 5 apart, times scaleSize 2 gives 10 along z, so local 0.5
  // lands on B. The width keeps its 3.
  EXPECT_TRUE(Near(beam->GetLocalScale(), {3, 3, 10}));
  EXPECT_TRUE(Near(beam->TransformPoint({0, 0, 0.5f}), {1, 3, 4}));
}

TEST_F(CharacterEffects, ASequenceSpawnsItsPartsOnTimeAndEndsUnlessOneLoops) {
  const Sources parts = {{"Puff.yaml", "scale: 2"}};
  const auto once = MakeObject(R"(
layer: UI
EffectSequencer:
  syncLayer: true
  noneParticleEffects: [{prefab: Puff, delay: 0.2, lifeTime: 1, offset: [0, 1, 0]}, {delay: 1, lifeTime: 0.5}])",
                               parts);
  const auto looping = MakeObject("EffectSequencer: {noneParticleEffects: [{prefab: Puff, loop: true}]}", parts);
  StepSeconds(0.1f);
  EXPECT_EQ(once->GetTransform().ChildCount(), 0);
  StepSeconds(1);
  const Ref<Transform> puff = once->GetTransform().GetChild(0);
  EXPECT_EQ(puff->GetLocalPosition(), Vector3::up);
  EXPECT_EQ(puff->GetLocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(puff->GetObject().GetLayer(), Layers::Find("UI"));

  // 1.2 + 1.5 for the two parts plus 0.5 puts the end at 3.2 s: the effect still stands at 3.1 s
  // and is gone at 3.3 s. The looping one stays.
  StepSeconds(2);
  EXPECT_TRUE(once && !puff);
  StepSeconds(0.2f);
  EXPECT_FALSE(once);
  EXPECT_EQ(looping->GetTransform().ChildCount(), 1);
}

TEST_F(CharacterEffects, APooledSequenceRunsAfreshInEachLife) {
  GameSettings::fxUsePool = true;
  Preload("Sequence");
  const Ref<SceneObject> effect = PlayOn(hero, "Sequence");
  StepSeconds(1);
  EXPECT_EQ(effect->GetTransform().ChildCount(), 1);

  FXManager::Instance().Stop(effect);
  ASSERT_EQ(PlayOn(hero, "Sequence"), effect);
  EXPECT_EQ(effect->GetTransform().ChildCount(), 0);
  // An end left over from the first life would fall 0.7 s into this one, at 1.7 - 1.
  StepSeconds(1);
  ASSERT_TRUE(effect) << "the end of its first life was called off";
  EXPECT_EQ(effect->GetTransform().ChildCount(), 1);

  hero->EnableFxs(false);
  StepSeconds(0.8f);
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace quillmoor
