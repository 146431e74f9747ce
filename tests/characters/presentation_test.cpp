// What is seen of a character: its materials, effects, plate and marks.
#include "characters/combat/damage.hpp"
#include "characters/entity/follow_play.hpp"
#include "engine/animation/spring_bones.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"
#include "support/hero_test.hpp"
#include "ui/hud/texts/hp_change_args.hpp"
#include "ui/input/world_taps.hpp"
#include "ui/ui_global_settings.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The starting values are chosen to be recognised. The blue glow is what a hit must return to,
// black differs from all the mark colours, and a ground height or shadow centre other than 0 must
// have been written by the character.
constexpr char kSkin[] = R"(name: Skin
properties: {_Color: [0, 0, 0, 1], _GlowColor: [0, 0, 1, 1], _GroundHeight: 0, _ShadowCenterX: 0, _ShadowCenterZ: 0}
---
#fragment
)";

// Gravity is off so that the doll stays at the height where a test puts it. Two materials on one
// body let the tests tell the slots apart, and 0.8 is the spring ratio that has to come back after
// stiffening.
constexpr char kDoll[] = R"(
layer: Monster
CapsuleController: {center: [0, 1, 0]}
CharacterMoveAgent: {groundMask: Ground, gravityEnabled: false}
AIBehaviors:
Damage: {damageEffectProvider: Hurt, noDamageEffectProvider: Unhurt, backAttackAngle: 0}
FightableCharacter:
/Body: {MeshRenderer: {materials: [{shader: skin.shader}, {shader: skin.shader}]}, SpringBones: {dynamicRatio: 0.8}}
)";

class Presentation : public HeroTest {
 protected:
  // Supplies the files that kDoll refers to by name. A hit that hurts plays Aura and one that does
  // no damage plays Glow, so the two can be counted separately.
  static Ref<FightableCharacter> MakeDoll() {
    const Sources parts = {
        {"skin.shader", kSkin}, {"Hurt.yaml", "HitOnFX: {FXs: [Aura]}"}, {"Unhurt.yaml", "HitOnFX: {FXs: [Glow]}"}};
    return MakeObject(kDoll, parts)->GetComponent<FightableCharacter>();
  }
};

TEST_F(Presentation, AHitFlashesTheBodyAndItsShadowLiesOnTheGroundBelow) {
  const auto doll = MakeDoll();
  doll->GetTransform().SetPosition({3, 2, 4});
  Step();
  ASSERT_THAT(doll->glowColorMaterials(), SizeIs(2));
  // The second slot is looked at, so a change that reached only the first material would be
  // noticed.
  const Ref<Material> skin = doll->glowColorMaterials()[1];
  // The shadow lies near the ground and not at the doll's own height of 2, while its centre
  // follows the doll's x and z.
  EXPECT_NEAR(skin->GetFloat("_GroundHeight"), 0.1f, 0.001f);
  EXPECT_EQ(std::pair(skin->GetFloat("_ShadowCenterX"), skin->GetFloat("_ShadowCenterZ")), std::pair(3.0f, 4.0f));

  doll->ChangeHP(-1);
  // Caught in the middle of the flash. By 0.3 s the colour is back to the material's own blue, not
  // to a fixed default.
  StepSeconds(0.1f);
  EXPECT_EQ(skin->GetColor(Character::GlowColor), Color(0.5f, 0.1f, 0.1f, 1));
  StepSeconds(0.2f);
  EXPECT_EQ(skin->GetColor(Character::GlowColor), Color(0, 0, 1, 1));
}

TEST_F(Presentation, MaterialsAreSwappedSlotBySlotAndOnlyAsAWholeSet) {
  const auto doll = MakeDoll();
  const auto own = doll->materials();
  // A reference to the renderer's own list, so it shows each change below without being fetched
  // again.
  const auto& worn = doll->characterRenderers().front()->sharedMaterials;

  doll->SetMaterials({own[1], own[0]});
  EXPECT_THAT(worn, ElementsAre(own[1], own[0]));
  // One material for a body with two slots is logged as a mismatch, since a set has to be
  // complete.
  doll->SetMaterials({own[0]});
  EXPECT_EQ(log.Take("Materials count does not match"), 1);
  doll->ResetMaterials();
  EXPECT_EQ(worn, own);

  // A body that has lost a slot wears, and counts, only what fits.
  doll->characterRenderers().front()->SetMaterials({own[0]});
  // The set still has to hold two materials, but the renderer now has one slot, so only the first
  // is worn. Both lists of the doll shrink with it.
  doll->SetMaterials({own[1], own[0]});
  EXPECT_THAT(worn, ElementsAre(own[1]));
  EXPECT_THAT(doll->materials(), ElementsAre(own[1]));
  EXPECT_THAT(doll->glowColorMaterials(), ElementsAre(own[1]));
}

// The ratio drops to 0 at once and climbs evenly back over a second: 0.4 after half of it, and
// exactly 0.8 once it is over, with no overshoot.
TEST_F(Presentation, SpringsStiffenAndRecoverOverTheirTime) {
  const auto doll = MakeDoll();
  const auto springs = doll->GetComponentInChildren<SpringBones>();
  doll->HandleSpringMangers();
  EXPECT_EQ(springs->dynamicRatio, 0);
  StepSeconds(0.5f);
  EXPECT_NEAR(springs->dynamicRatio, 0.4f, 0.02f);
  StepSeconds(0.6f);
  EXPECT_EQ(springs->dynamicRatio, 0.8f);
}

TEST_F(Presentation, AHitPlaysTheEffectOfItsOutcomeAndThatOfHurtOrAbsorption) {
  const auto doll = MakeDoll();
  // A crit of 1 makes the first hit critical, and setting it to 0 further down keeps the second
  // from being so.
  const auto hero = MakeSelf("attack = 10, crit = 1");
  for (const char* effect : {"Aura", "Glow", "Marker"}) Preload(effect);
  HitOnInfo effects;
  effects.crit.FXs.emplace_back().stateFXName = "Marker";
  const auto playing = [] {
    return std::tuple(Playing("Marker").size(), Playing("Aura").size(), Playing("Glow").size());
  };
  std::vector<std::tuple<HPChangeEffect, HPChangeValueType, double>> texts;
  Messenger::AddListener(
      MessengerEvents::ON_CHANGE_HP_FLOATING_TEXT,
      Callback<Ref<SceneObject>, const HPChangeArgs&>(
          [&](Ref<SceneObject>, const HPChangeArgs& text) { texts.emplace_back(text.effect, text.type, text.value); }));

  doll->damageCom->OnAttacked({.attacker = hero, .hitOnInfo = &effects});
  EXPECT_EQ(playing(), std::tuple(1, 1, 0));
  // Takes away all the damage, as a shield would. The hit then counts as absorbed, which shows in
  // its text and in the effect for no damage.
  doll->shieldDamageCorrector += [](double& damage, std::string_view&) { damage = 0; };
  hero->playerData.crit = 0;
  doll->damageCom->OnAttacked({.attacker = hero, .hitOnInfo = &effects});
  // The counts include what still plays from the first hit, so only Glow is new.
  EXPECT_EQ(playing(), std::tuple(1, 1, 1));
  // An attack of 10 shows as -15 when it is critical.
  EXPECT_THAT(texts, ElementsAre(std::tuple(HPChangeEffect::Crit, HPChangeValueType::PlayerCrit, -15),
                                 std::tuple(HPChangeEffect::Absorb, HPChangeValueType::None, 0)));
}

TEST_F(Presentation, MiniMapMarksTellTheUserFromFriendsAndFoes) {
  // The map and the template for its marks have to be set before the heroes are made, or they
  // would get no mark to colour.
  room->status.isMinimapEnabled = true;
  settings.miniMapOptions.characterMark =
      MakeTemplate("MeshRenderer: {materials: {shader: skin.shader}}", {{"skin.shader", kSkin}});
  const Ref<Player> own = MakeSelf(), ally = MakeHero(12, 1), foe = MakeFoe({0, 0, 5});
  Step();

  const auto color = [](Ref<Player> hero) {
    return hero->GetComponentInChildren<MeshRenderer>()->GetMaterial()->GetColor("_Color");
  };
  EXPECT_EQ(std::tuple(color(own), color(ally), color(foe)), std::tuple(Color::white, Color::green, Color::red));
}

TEST_F(Presentation, AClickOnAHeroHandsOutItsTable) {
  const auto picked = Record("OnPickPlayer");
  const Ref<Player> ally = MakeHero(12, 1);
  Step();
  // Calls the handler directly, without going through the input. The message hands over the hero's
  // script table, from which its fields can be read.
  ally->GetComponent<UIClickableCollider>()->onClick();
  ASSERT_THAT(*picked, SizeIs(1));
  EXPECT_EQ(picked->front().As<ScriptTable>()["playerID"].ToInt(), 12);
}

TEST_F(Presentation, OnlyTheUsersSkillsShowPortraitsAndOnlyWhereTheSettingsAllow) {
  const auto fury = Record<Value>("OnSkillShowPortraitStart"), assist = Record<Value>("OnAssistSkillShowPortraitStart");
  const auto furyEnds = Count("OnSkillShowPortraitStop"), assistEnds = Count("OnAssistSkillShowPortraitStop");
  // Plays both kinds of portrait in full. "Idle" is no assist skill and must announce nothing, so
  // its length of 2 may not turn up among the recorded values.
  const auto show = [](Ref<Player> hero) {
    hero->OnStartSkillShow(1, 0.25f);
    hero->OnStopSkillShow();
    hero->OnStartAssistSkillShow("Idle", 2);
    hero->OnStartAssistSkillShow("Summon", 0.5f);
    hero->OnStopAssistSkillShow();
  };
  const Ref<Player> own = MakeSelf();

  show(MakeHero(12, 1));
  show(own);
  // From here on only the fury portraits are off, and their start and stop both fall silent. The
  // user's two shows therefore give one fury pair and two assist pairs, and the ally's show adds
  // none.
  Make<UIGlobalSettings>()->uiOptions.enableSkillShowFury = false;
  show(own);
  ASSERT_EQ(std::tuple(fury->size(), *furyEnds, assist->size(), *assistEnds), std::tuple(1, 1, 2, 2));
  EXPECT_EQ(std::pair(fury->front().ToFloat(), assist->front().ToFloat()), std::pair(0.25f, 0.5f));
}

TEST_F(Presentation, AHeroInBattleSpeaksTheLineOfItsSkill) {
  // The line is found in two steps, from the state to a skill ID by way of the script and from
  // there to the skill's text. "Idle" has no skill, which gives an empty line.
  RunLua(R"(SkillDataManager.InitBasicData{{skillID = 102, stateName = "Shout", dialogueTexts = "Hyah"}}
            SkillDataManager.getSkillIDByStateName = function(state) return state == "Shout" and 102 or nil end)");
  const Ref<Player> hero = MakeSelf();
  EXPECT_EQ(hero->GetStateDialogueText("Shout"), "Hyah");
  EXPECT_THAT(hero->GetStateDialogueText("Idle"), IsEmpty());
}

TEST_F(Presentation, AFollowerClosesItsShareOfTheWayToThePlayersHeadInEachStep) {
  // The follower finds its target by the Player tag, as nothing here hands it one.
  MakeObject("{tag: Player, position: [10, 0, 0]}");
  const auto follower = Make<FollowPlay>();
  // Stops at the first step that moves the follower, so that exactly one share of the way is
  // measured: 0.4 of the 10 units along x is 4.
  ASSERT_TRUE(StepUntil([&] { return follower->GetTransform().GetPosition() != Vector3::zero; }, 2));
  EXPECT_TRUE(Near(follower->GetTransform().GetPosition(), Vector3(10, 1.513f, 0) * 0.4f));
  EXPECT_EQ(follower->GetArbiter()->GetName(), "Camera Arbiter");
}

}  // namespace
}  // namespace quillmoor
