/*
 * Drives a bar of battle buttons with touches and hero state, then checks the masks, grey icons
 * and labels it shows and the keys InputManager reports as down. The fixture builds the bar from
 * YAML, feeds four skills through Lua, and makes the first of three heroes the self player. A test
 * changes a cooldown record, SP, fury or the self player and steps at least a frame before it
 * reads the bar, since the bar picks up such changes on its tick. The member hero stays the first
 * one even after a switch.
 */
#include "ui/controls/battle_buttons.hpp"

#include "characters/player/found_skill.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/input/flat_collider.hpp"
#include "engine/widgets/text/label.hpp"
#include "statuseffects/cooldown_status.hpp"
#include "support/allocations.hpp"
#include "support/hero_test.hpp"
#include "support/widget_test.hpp"
#include "ui/effects/ui_effect.hpp"
#include "ui/effects/ui_skill_effect.hpp"
#include "ui/hud/hp_bar.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {
namespace {

constexpr char kButton[] = R"(
Widget: {width: 80, height: 80}
FlatCollider:
/Icon: {Sprite: {atlas: Test, spriteName: white}}
/ReleaseMask: {active: false, Sprite: {atlas: Test, spriteName: white, imageType: Filled, width: 80, height: 80}}
/FX: {}
/AssistChain: {}
/Energy: {/StoreTimes: {Label: }, /Text: {Label: }}
/HP: {/Label: {Label: }}
)";

// The skill buttons take their slots in the order found under Skills, at whatever depth: Timed,
// Charged, Fury and Call answer Skill1 to Skill4. The positions are 100 or more apart and a button
// is 80 wide, so a touch meets one button.
constexpr char kBars[] = R"(
BattleButtons: {attack: Attack, dodge: Dodge, skillsRoot: Skills}
AssistButtons: {buttonObjects: [Second, Third]}
/Attack: {from: _button, position: [-500, 0, 0]}
/Dodge: {from: _button, position: [-400, 0, 0], /ReleaseMask: {FlatCollider: }, /FX_StoreTimes: {active: false}}
/Second: {from: _button, position: [0, 200, 0]}
/Third: {from: _button, position: [100, 200, 0]}
/Skills:
  /Timed: {from: _button, position: [0, 0, 0]}
  /Holder: {/Charged: {from: _button, position: [100, 0, 0]}}
  /Fury: {from: _button, position: [200, 0, 0], /ReleaseMask: {UISkillEffect: {shader: Unlit}}}
  /Call: {from: _button, position: [300, 0, 0]}
)";

/// Heroes 1 and 2 have a skill in each of four slots; hero 3 has none.
constexpr char kSkills[] = R"(
  local basic = {}
  for id = 201, 204 do basic[#basic + 1] = {skillID = id, stateName = "S" .. id, attackType = 1} end
  SkillDataManager.InitBasicData(basic)
  SkillDataManager.InitInitiativeData{
    {skillID = 201, level = 1, cdTime = 4, spRequirement = 15},
    {skillID = 202, level = 1, hitsRequirement = 10, maxStoreTimes = 1},
    {skillID = 203, level = 1, furyRequirement = 80},
    {skillID = 204, level = 1, cdTime = 20, spRequirement = 30, chainBuffNames = "Mark"}}
  LuaFunctionHelper.GetEquippedSkillInfo = function(slot, ...)
    local armed = slot < 4 and RoomStatic.GetSelfPlayer().heroID ~= 3
    return armed and {skillID = 201 + slot, level = 1, skillSlotIndex = slot} or nil
  end
  LuaFunctionHelper.GetEquippedSkillSlotIndex = function(id) return id - 201 end
)";

class BattleButtonsTest : public WithTouches<HeroTest> {
 protected:
  BattleButtonsTest() {
    // A change makes the hero who leaves wait 8 s and the other partner 1 s, and an assist costs 5
    // s. The mask fractions in the partner test are shares of these times.
    settings.playerOptions.playerSwitch = {
        .cooldownOnStart = false, .cooldownAfterChange = 8, .cooldownAfterAssist = 5, .cooldownAfterChangeOther = 1};
    // Slot n holds skill 201 + n. The script asks for the self player at the time of the call, so
    // its answer is nil while hero 3 plays, whichever hero the caller has in mind.
    RunLua(kSkills);
    Sources sources = TestAtlasSources();
    sources["ui/Test.atlas.yaml"] = "{sprites: {white: white.png}, material: {shader: Unlit}}";
    sources["ui/_button.yaml"] = kButton;
    screen = MakeScreen(kBars, sources);
    for (int slot = 1; slot <= 3; ++slot) heroes.push_back(MakeSelf("maxSP = 100", slot));
    hero = heroes[0];
    room->SwitchSelfPlayer(1, true);
    hero->SetCurSP(100);
    Step();
  }

  Ref<SceneObject> Part(std::string_view path) const { return UIParts::Find(screen, path); }
  bool Shown(std::string_view path) const { return Part(path)->IsActiveSelf(); }
  std::string TextOf(std::string_view path) const { return UIParts::Find<Label>(screen, path)->GetText(); }
  /// 0 while the mask is down.
  float Mask(const std::string& button) const {
    const Ref<SceneObject> mask = Part(button + "/ReleaseMask");
    return mask->IsActiveSelf() ? mask->GetComponent<Sprite>()->GetFillAmount() : 0.0f;
  }
  bool IsGray(const std::string& button) const {
    const auto effect = UIParts::Find<UIEffect>(screen, button + "/Icon");
    return effect && effect->isGray;
  }
  CooldownStatus::SkillCooldownData& RecordOf(int slot) const {
    // Dereferences the lookup, so slot must be 0 to 3 and hero 3 must not be playing. The result
    // is a reference, which lets a test edit the live record.
    return hero->cooldown->GetSkillCooldownData(*FoundSkill::InSlot(slot, hero));
  }
  static bool IsDown(BattleKeyType key) { return InputManager::Instance().IsBattleKeyDown(key); }

  Ref<SceneObject> camera = MakeWidgetCamera();
  Ref<SceneObject> screen;
  std::vector<Ref<Player>> heroes;
  Ref<Player> hero;
};

TEST_F(BattleButtonsTest, AKeyIsDownWhileItsButtonIsHeldAndShown) {
  Press(Part("Attack"));
  EXPECT_TRUE(IsDown(BattleKeyType::Attack));
  Release();
  EXPECT_FALSE(IsDown(BattleKeyType::Attack));

  Press(Part("Skills/Holder/Charged"));
  EXPECT_TRUE(IsDown(BattleKeyType::Skill2));
  // The finger is still down here; hiding a parent of the button is enough to let the key go.
  Part("Skills")->SetActive(false);
  EXPECT_FALSE(IsDown(BattleKeyType::Skill2));
  Release();

  EXPECT_TRUE(BattleButtons::IsBattleButton("Charged"));
  EXPECT_FALSE(BattleButtons::IsBattleButton("Holder"));
  EXPECT_FALSE(BattleButtons::IsSkillCastable(BattleKeyType::Skill5));
}

TEST_F(BattleButtonsTest, ALockDropsPressesAndReleasesAndGoesWithTheBar) {
  Press(Part("Attack"));
  BattleButtons::Lock(true);
  // The lock drops this release as well, so Attack stays down although the finger is gone, while
  // the press on Timed does not arrive.
  Release();
  Press(Part("Skills/Timed"));
  EXPECT_TRUE(IsDown(BattleKeyType::Attack));
  EXPECT_FALSE(IsDown(BattleKeyType::Skill1));
  Release();

  DestroyImmediate(screen);
  EXPECT_FALSE(BattleButtons::IsLocked());
  EXPECT_FALSE(BattleButtons::HasInstance());
  EXPECT_TRUE(room->SwitchSelfPlayer(2));
}

TEST_F(BattleButtonsTest, ACooldownMasksAndRefusesButDoesNotGrey) {
  hero->ResetSkillCooldown(0, std::nullopt);
  StepSeconds(1);
  // The skill cools for 4 s, so after 1 s the mask covers 3 / 4 = 0.75.
  EXPECT_NEAR(Mask("Skills/Timed"), 0.75f, 0.02f);
  EXPECT_FALSE(Shown("Skills/Timed/FX"));
  EXPECT_FALSE(IsGray("Skills/Timed"));
  Press(Part("Skills/Timed"));
  EXPECT_FALSE(IsDown(BattleKeyType::Skill1));
  Release();
  EXPECT_EQ(CountAllocations([&] { screen->GetComponent<BattleButtons>()->Tick(); }), 0u);

  StepSeconds(3.1f);
  EXPECT_EQ(Mask("Skills/Timed"), 0);
  EXPECT_TRUE(Shown("Skills/Timed/FX"));
  // One short of the 15 SP the skill needs: the mask goes to full with no cooldown running.
  hero->SetCurSP(14);
  Step();
  EXPECT_EQ(Mask("Skills/Timed"), 1);
  hero->AddStatus(CharacterStatusMask::IgnoreSPConsumption);
  Step();
  EXPECT_EQ(Mask("Skills/Timed"), 0);
}

TEST_F(BattleButtonsTest, TheLiquidRisesWithFuryAndIgnoresSmallChanges) {
  const Ref<SceneObject> mask = Part("Skills/Fury/ReleaseMask");
  // The level is fury over the 80 required. 21 gives 0.2625, a move of 0.0125 that is ignored; 22
  // gives 0.275, and 0.025 away from the shown 0.25 is enough.
  for (const auto [fury, level] : {std::pair(20.0f, 0.25f), {21.0f, 0.25f}, {22.0f, 0.275f}}) {
    hero->SetFuryValue(fury);
    Step();
    EXPECT_NEAR(mask->GetComponent<UISkillEffect>()->hight, level, 1e-5f) << fury;
  }
  EXPECT_TRUE(IsGray("Skills/Fury"));
  hero->SetFuryValue(80);
  Step();
  EXPECT_FALSE(mask->IsActiveSelf());
  EXPECT_FALSE(IsGray("Skills/Fury"));
}

TEST_F(BattleButtonsTest, TheDodgeCountsItsChargesAndBlocksTouchesWithNoneLeft) {
  auto& dodge = hero->cooldown->GetDodgeCooldownData();
  const auto store = [&](int times, int most) {
    dodge.storeTimes = times;
    dodge.maxStoreTimes = most;
    dodge.cdTime = 50;
    dodge.maxCDTime = 100;
    Step();
  };
  const auto blocker = UIParts::Find<FlatCollider>(screen, "Dodge/ReleaseMask");

  store(2, 2);
  // Turned off by hand so that the checks below see what later changes of the charges do: 2 to 1
  // to 0 must leave it off, and 0 to 1 turns it on.
  Part("Dodge/FX_StoreTimes")->SetActive(false);
  EXPECT_EQ(Mask("Dodge"), 0);
  EXPECT_EQ(TextOf("Dodge/Energy/StoreTimes"), "2");
  store(1, 2);
  EXPECT_NEAR(Mask("Dodge"), 0.5f, 0.01f);
  EXPECT_EQ(TextOf("Dodge/Energy/StoreTimes"), "1");
  Press(Part("Dodge"));
  EXPECT_TRUE(IsDown(BattleKeyType::Dodge));
  Release();
  store(0, 2);
  EXPECT_FALSE(Shown("Dodge/FX_StoreTimes")) << "no charge has come back yet";
  EXPECT_TRUE(blocker->IsActiveAndEnabled());
  EXPECT_FALSE(Shown("Dodge/Energy"));
  // With a maximum of 1 there is nothing to count, so the Energy part stays hidden though a charge
  // is there.
  store(1, 1);
  EXPECT_TRUE(Shown("Dodge/FX_StoreTimes"));
  EXPECT_FALSE(Shown("Dodge/Energy"));
}

TEST_F(BattleButtonsTest, ANewHeroInheritsNeitherGreyNorSkills) {
  RecordOf(1).storeTimes = 0;
  RecordOf(1).hitsValue = 4;
  Step();
  // 4 of the 10 hits are made, which leaves 1 - 0.4 = 0.6 masked.
  EXPECT_NEAR(Mask("Skills/Holder/Charged"), 0.6f, 1e-5f);
  EXPECT_TRUE(IsGray("Skills/Holder/Charged"));

  room->SwitchSelfPlayer(2);
  Step();
  EXPECT_FALSE(IsGray("Skills/Holder/Charged"));
  EXPECT_TRUE(Shown("Skills/Fury/ReleaseMask"));

  room->SwitchSelfPlayer(3);
  Step();
  EXPECT_FALSE(Shown("Skills/Fury/ReleaseMask"));
  EXPECT_FALSE(BattleButtons::IsSkillCastable(BattleKeyType::Skill1));
}

TEST_F(BattleButtonsTest, AnAssistSkillComesBackOnceItIsAffordableAgain) {
  EXPECT_FALSE(Shown("Skills/Call"));
  RecordOf(3).ClearCDTime();
  Step();
  ASSERT_TRUE(Shown("Skills/Call"));

  Press(Part("Skills/Call"));
  EXPECT_TRUE(IsDown(BattleKeyType::Skill4));
  hero->SetCurSP(0);
  // Call needs 30 SP. Losing them hides the button under the finger, and the key must not stay
  // down with it.
  Step(2);
  EXPECT_FALSE(Shown("Skills/Call"));
  EXPECT_FALSE(IsDown(BattleKeyType::Skill4));
  Release();

  hero->SetCurSP(100);
  Step();
  EXPECT_TRUE(Shown("Skills/Call"));
}

TEST_F(BattleButtonsTest, TheChainMarkerShowsWhileANearOpponentCarriesAChainBuff) {
  RecordOf(3).ClearCDTime();
  settings.battleFormulaOptions.assistChainDetectRadius = 5;
  const Ref<Player> foe = MakeFoe({0, 0, 2});
  Step(2);
  EXPECT_FALSE(Shown("Skills/Call/AssistChain"));

  ASSERT_TRUE(foe->AddStatusEffect("Mark", 0, nullptr, nullptr, {}, true));
  Step();
  EXPECT_TRUE(Shown("Skills/Call/AssistChain"));
  EXPECT_FALSE(Shown("Skills/Timed/AssistChain"));

  foe->SetPosition({0, 0, 9});
  Step();
  EXPECT_FALSE(Shown("Skills/Call/AssistChain"));
}

TEST_F(BattleButtonsTest, PartnersWaitAfterASwitchAnAssistAndADeath) {
  EXPECT_EQ(TextOf("Second/Energy/Text"), "100%");
  EXPECT_EQ(TextOf("Second/HP/Label"), "100 / 100");
  Tap(Part("Second"));
  ASSERT_EQ(RoomStatic::GetSelfPlayer(), heroes[1]);

  StepSeconds(0.5f);
  // The Second button now stands for the hero who left, with 7.5 of 8 s still to wait. The part
  // already waited, 0.5 / 8 = 6.25%, matches the 7% below when rounded up.
  EXPECT_NEAR(Mask("Second"), 7.5f / 8, 0.01f);
  EXPECT_NEAR(Mask("Third"), 0.5f, 0.05f);
  EXPECT_EQ(TextOf("Second/Energy/Text"), "7%");
  Tap(Part("Second"));
  EXPECT_EQ(RoomStatic::GetSelfPlayer(), heroes[1]);

  StepSeconds(8);
  EXPECT_EQ(Mask("Second"), 0);
  // The assist skill makes the partner on Second wait 5 s, so 4 / 5 = 0.8 is left a second later.
  // The dead one on Third gets a full mask and cannot be switched to.
  heroes[1]->OnCastSkill(*FoundSkill::InSlot(3, heroes[1]), true);
  heroes[2]->isDead = true;
  StepSeconds(1);
  EXPECT_NEAR(Mask("Second"), 0.8f, 0.01f);
  EXPECT_EQ(Mask("Third"), 1);
  Tap(Part("Third"));
  EXPECT_EQ(RoomStatic::GetSelfPlayer(), heroes[1]);
}

TEST_F(BattleButtonsTest, APartnersBarFollowsItsHealthToItsFall) {
  heroes[2]->SetCurHP(40);
  Step();
  EXPECT_EQ(TextOf("Third/HP/Label"), "40 / 100");

  heroes[2]->SetCurHP(0);
  // Health and death reach the bar in the same step, so it must still write the last value for a
  // dead partner, or 40 would stay on the label.
  heroes[2]->isDead = true;
  Step();
  EXPECT_EQ(TextOf("Third/HP/Label"), "0 / 100");
}

}  // namespace
}  // namespace quillmoor
