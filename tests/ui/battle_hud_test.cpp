/*
 * Checks the overlays of a battle: floating texts, head plates, tips and bubbles, a character's
 * info panel, the prompt for enemies off the screen and an object that follows the player.
 * HudFixture puts one monster in an arena and loads a screen from YAML, and its helpers read parts
 * of that screen by path. Tests change a fighter or broadcast a Messenger event for its object,
 * step time where the result needs a tick, and compare labels, bars and colours. Copies made from
 * a prefab carry (Clone) in their path.
 */
#include "characters/npc/monster_player.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/pickups/reward.hpp"
#include "statuseffects/logics/health/shield_logic.hpp"
#include "statuseffects/status_effect.hpp"
#include "support/allocations.hpp"
#include "support/battle_test.hpp"
#include "support/widget_test.hpp"
#include "ui/follow/follower.hpp"
#include "ui/hud/character_info_ui_handler.hpp"
#include "ui/hud/hp_bar.hpp"
#include "ui/hud/texts/hp_change_args.hpp"
#include "ui/input/input_manager.hpp"
#include "ui/ui_global_settings.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {
namespace {

using namespace MessengerEvents;
using testing::ElementsAre;
using testing::IsEmpty;
using Effect = HPChangeEffect;
using Kind = HPChangeValueType;

/// A screen over an arena with one monster.
class HudFixture : public BattleTest {
 protected:
  void Show(const std::string& yaml, Sources sources = {}) {
    sources.merge(TestAtlasSources());
    screen = MakeScreen(yaml, std::move(sources));
  }
  template <class T>
  T& At(std::string_view path) const {
    // Dereferences the result, so the path must exist and carry a T. Has is the way to ask whether
    // something is gone.
    return *UIParts::Find<T>(screen, path);
  }
  bool Has(std::string_view path) const { return static_cast<bool>(UIParts::Find(screen, path)); }
  bool Shown(std::string_view path) const { return UIParts::Find(screen, path)->IsActiveInHierarchy(); }
  std::string TextOf(std::string_view path) const { return At<Label>(path).GetText(); }
  float BarOf(std::string_view path) const { return At<ProgressBar>(path).GetValue(); }

  Ref<SceneObject> uiCamera = MakeWidgetCamera();
  Ref<SceneObject> screen;
  Ref<FightableCharacter> monster = AddFighter({.name = "Wolf"});
};

class BattleUITest : public HudFixture {
 protected:
  BattleUITest() {
    // At 10 units from the origin with a 90 degree view, half the height of the picture covers 10
    // units; the check of the dead position relies on this.
    MakeObject("{tag: MainCamera, position: [0, 0, -10], Camera: {fieldOfView: 90, cullingMask: [Everything, -UI]}}");
    // Texts serves both damage and buff texts, and Tip both tips and dead positions, so either use
    // of Tip appears under the same clone name. Drop is no file but a part of the screen, and its
    // copies are made beside it.
    Show(R"(
HUDRoot:
BattleUI:
  floatingTextPrefab: Texts
  buffTextPrefab: Texts
  floatingCharInfoPrefab: HeroPlate
  floatingMonInfoPrefab: Plate
  floatingCharGoldTipsPrefab: GoldTip
  dropItemInfoPrefab: Drops/Drop
  tipTextPrefab: Tip
  playerDeadPositionPrefab: Tip
  dialogue3DPrefab: Bubble
/Drops: {/Drop: {Label: {text: Something}}}
)",
         {{"Texts.yaml", "HUDText: {bitmapFont: symbols, effect: Outline}"},
          {"symbols.bitmapfont.yaml", "{atlas: Test, size: 8, symbols: {cri: white}}"},
          {"Plate.yaml", R"(
CharacterHeadInfo:
/Name: {Label: }
/HP: {Sprite: {atlas: Test, spriteName: white}, ProgressBar: , AlphaTween: {from: 1, to: 0, duration: 2}}
/Cast: {Widget: , ProgressBar: , TweenSlider: {from: 0, to: 1}}
)"},
          {"HeroPlate.yaml", "{from: Plate, /Level: {Label: }, /Title: {Label: }, /OnlineTitle: {Label: }}"},
          {"GoldTip.yaml",
           "/Gold: {Sprite: {atlas: Test, spriteName: white}, AlphaTween: {from: 1, to: 0}, /Amount: {Label: }}"},
          {"Tip.yaml", "/Text: {Label: }"},
          {"Bubble.yaml", "{Dialogue3DHandler: {plainTextRoot: Plain, textInverval: 1}, /Plain: {Label: }}"}});
    // ON_CHANGE_HP_FLOATING_TEXT carries the object but no pivot, so the text and the plate have
    // to be added for the wolf beforehand.
    Messenger::Broadcast(ON_ADD_FLOATING_TEXT, wolf, pivot);
    Messenger::Broadcast(ON_ADD_FLOATING_CHAR_INFO, wolf, pivot);
    StepSeconds(3.1f);  // The blank labels are then ready for use.
  }

  /// Each floating text as "size text".
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    // Labels stay among the children for reuse after their text ends, so inactive ones are
    // skipped.
    for (const Transform* child : screen->GetTransform().Children()) {
      const auto label = child->GetComponent<Label>();
      if (label && label->IsActiveAndEnabled())
        texts.push_back(Format("{0} {1}", label->GetFontSize(), label->GetText()));
    }
    return texts;
  }
  void Change(const HPChangeArgs& args) const { Messenger::Broadcast(ON_CHANGE_HP_FLOATING_TEXT, wolf, args); }

  Ref<SceneObject> wolf = monster->GetObject();
  Ref<Transform> pivot = monster->GetFloatingPivot("HudPivot");
};

TEST_F(BattleUITest, EachKindOfChangeHasItsText) {
  // Fractions round away from zero: -0.4 reads -1 and 2.1 reads +3. 1e30 is held at 2147483647,
  // the largest 32-bit int, and an unknown effect and kind fall back to size 48 and white. A crit
  // of 0 keeps its symbol but has no number.
  const std::tuple<Effect, Kind, double, std::string> cases[] = {
      {Effect::None, Kind::PlayerDamage, -0.4, "48 [FF0000]-1[-]"},
      {Effect::None, Kind::Treat, 2.1, "48 [00FF00]+3[-]"},
      {Effect::Crit, Kind::PlayerCrit, 0, "72 cri[FFFF00][-]"},
      {Effect::BackAttack, Kind::PlayerBackAttack, -5, "72 bac[FFFF00]-5[-]"},
      {Effect::RecTPCommon, Kind::PlayerTP, 5, "48 recTPCommon[00FFFF]+5[-]"},
      {Effect::Parry, Kind::PlayerAttack, -50, "48 parry"},
      {Effect::RecSPCommon, Kind::PlayerSP, 5, ""},
      {Effect::Immune, Kind::Ignore, -5, ""},
      {Effect{99}, Kind{99}, 1e30, "48 [FFFFFF]+2147483647[-]"},
  };
  for (const auto& [effect, kind, value, text] : cases) {
    Change(HPChangeArgs::Make(effect, kind, value));
    EXPECT_EQ(Texts(), text.empty() ? std::vector<std::string>() : std::vector{text});
    StepSeconds(3.1f);
  }

  Change(HPChangeArgs::Make(Effect::Crit, Kind::Treat, 7, "fire", 0, true));
  Change(HPChangeArgs::Make("Stunned", 30));
  Messenger::Broadcast(ON_ADD_BUFF_FLOATING_TEXT, wolf, HPChangeArgs::Make("Rage", 30));
  // The three texts live side by side. The size of 30 holds for the one sent as a change, while
  // the buff event shows its text at 50.
  EXPECT_THAT(Texts(), testing::UnorderedElementsAre("48 fire[00FF00]+7[-]", "30 Stunned", "50 [FFFFFF]Rage[-]"));

  StepSeconds(3.1f);
  settings->characterOptions.invincibleResistHUDSize = 33;
  monster->OnResistDamageByInvincible();
  EXPECT_THAT(Texts(), ElementsAre("33 InvResist"));
}

TEST_F(BattleUITest, APlateShowsHPAfterAHitAndNotOnTheDead) {
  EXPECT_FALSE(Shown("Plate(Clone)/Name"));
  Change(HPChangeArgs::Make(Effect::None, Kind::PlayerSP, 5));
  EXPECT_FALSE(Shown("Plate(Clone)/HP"));

  monster->SetCurHP(250);
  // Ignore starts no text but does bring up the HP bar, here at 250 / 1000 = 0.25.
  Change(HPChangeArgs::Make(Effect::None, Kind::Ignore, 0));
  EXPECT_TRUE(Shown("Plate(Clone)/HP"));
  EXPECT_EQ(BarOf("Plate(Clone)/HP"), 0.25f);
  EXPECT_EQ(At<Sprite>("Plate(Clone)/HP").GetColor(), UIGlobalSettings::Options().colorInfo.opponentHP);
  StepSeconds(1);
  EXPECT_NEAR(At<Sprite>("Plate(Clone)/HP").GetAlpha(), 0.5f, 0.05f);

  monster->SetCurHP(0);
  Change(HPChangeArgs::Make(Effect::None, Kind::Ignore, 0));
  EXPECT_FALSE(Shown("Plate(Clone)/HP"));

  Messenger::Broadcast(ON_REMOVE_FLOATING_CHAR_INFO, wolf);
  Messenger::Broadcast(ON_REMOVE_FLOATING_CHAR_INFO, wolf);
  Step();
  EXPECT_FALSE(Has("Plate(Clone)"));
}

TEST_F(BattleUITest, APlateComesBackWithItsCharacterButWithoutItsBars) {
  monster->isFloatingCharInfoEnabled = true;
  Change(HPChangeArgs::Make(Effect::None, Kind::Ignore, 0));
  Messenger::Broadcast(ON_ENABLE_CHAR_INFO_CAST, wolf, true, 5.0f);
  // Both bars are up at this point. Hiding the character takes the plate with it, and showing it
  // again brings back the plate with the bars closed, although the 5 s cast has not run out.
  monster->EnableRender(false);
  EXPECT_FALSE(Shown("Plate(Clone)"));

  monster->EnableRender(true);
  EXPECT_TRUE(Shown("Plate(Clone)"));
  EXPECT_FALSE(Shown("Plate(Clone)/HP"));
  EXPECT_FALSE(Shown("Plate(Clone)/Cast"));
}

TEST_F(BattleUITest, TheScriptsReachItWithTheirOwnValues) {
  SetGlobal("wolf", wolf);
  RunLua(R"(
    local raise = MessengerLuaHelper.Broadcast
    raise("OnSetCharacterFloatingNameColor", wolf, Color(0, 0, 1, 1))
    raise("OnSpawnPlayerDeadPosition", Vector3(5, 0, 0), "Ann")
    raise("OnShowBattleUI", false))");
  EXPECT_EQ(At<Label>("Plate(Clone)/Name").GetColor(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(TextOf("Tip(Clone)/Text"), "Ann");
  EXPECT_FALSE(screen->IsActiveSelf());
}

TEST_F(BattleUITest, AnotherPlayersPlateNamesTheHero) {
  const auto ally = AddHero({.name = "Ally"}, "playerID = 2, name = 'Ann', level = 9, titleName = 'Bold'");
  EXPECT_EQ(TextOf("HeroPlate(Clone)/Name"), "Ann");
  EXPECT_EQ(TextOf("HeroPlate(Clone)/Level"), "9");
  EXPECT_EQ(TextOf("HeroPlate(Clone)/Title"), "Bold");
  EXPECT_EQ(TextOf("HeroPlate(Clone)/OnlineTitle"), "WaitingOthersLoad");
  EXPECT_EQ(At<Label>("HeroPlate(Clone)/Name").GetColor(), UIGlobalSettings::Options().colorInfo.friendName);

  const Ref<SceneObject> object = ally->GetObject();
  Messenger::Broadcast(ON_SET_ONLINE_TITLE, object, std::string("Away"));
  Messenger::Broadcast(ON_SET_CHARACTER_FLOATING_NAMECOLOR, object, Color::red);
  EXPECT_EQ(TextOf("HeroPlate(Clone)/OnlineTitle"), "Away");
  EXPECT_EQ(At<Label>("HeroPlate(Clone)/Name").GetColor(), Color::red);

  EXPECT_FALSE(Shown("GoldTip(Clone)"));
  Messenger::Broadcast(ON_SHOW_FLOATING_CHARGOLDTIPS, object, std::string(), std::string("+5"));
  EXPECT_TRUE(Shown("GoldTip(Clone)"));
  EXPECT_EQ(TextOf("GoldTip(Clone)/Gold/Amount"), "+5");
  EXPECT_EQ(At<Sprite>("GoldTip(Clone)/Gold").GetSpriteName(), "white");
}

TEST_F(BattleUITest, ASecondCastRestartsTheBarWhichHidesAtItsEnd) {
  Messenger::Broadcast(ON_ENABLE_CHAR_INFO_CAST, wolf, true, 1.0f);
  StepSeconds(0.5f);
  Messenger::Broadcast(ON_ENABLE_CHAR_INFO_CAST, wolf, true, 2.0f);
  // 1.5 s into the second cast of 2 s is 0.75. Had the first cast gone on, the bar would have
  // closed at 1 s; the 0.6 s below then passes the end of the second.
  StepSeconds(1.5f);
  EXPECT_NEAR(BarOf("Plate(Clone)/Cast"), 0.75f, 0.03f);
  EXPECT_TRUE(Shown("Plate(Clone)/Cast"));
  StepSeconds(0.6f);
  EXPECT_FALSE(Shown("Plate(Clone)/Cast"));
}

TEST_F(BattleUITest, TipsAndDropLabelsComeAndGoAlsoWhileItIsHidden) {
  // The tip and the drop label are added while the screen is hidden, so the handlers must work on
  // an inactive screen and the result must be there when it returns.
  Messenger::Broadcast(ON_SHOW_BATTLE_UI, false);
  Messenger::Broadcast(ON_ADD_TIP_TEXT, wolf, pivot);
  Messenger::Broadcast(ON_SHOW_TIP_TEXT, wolf, std::string("Beware"));
  LuaFunctionHelper::GetColoredItemName = [](int id) { return Format("Item {0}", id); };
  const auto reward = SceneObject::CreateDormant("Gem", *wolf->GetScene())->AddComponent<Reward>();
  Messenger::Broadcast(ON_ADD_DROP_ITEM_INFO, reward, pivot);
  Messenger::Broadcast(ON_SHOW_BATTLE_UI, true);
  EXPECT_TRUE(Shown("Tip(Clone)"));
  EXPECT_EQ(TextOf("Drops/Drop(Clone)"), "Item 0");
  EXPECT_FALSE(Shown("Drops/Drop"));

  Messenger::Broadcast(ON_SHOW_TIP_TEXT, wolf, std::string());
  EXPECT_FALSE(Shown("Tip(Clone)"));
  EXPECT_EQ(TextOf("Tip(Clone)/Text"), "Beware");
  Messenger::Broadcast(ON_REMOVE_TIP_TEXT, wolf);
  Messenger::Broadcast(ON_REMOVE_DROP_ITEM_INFO, reward);
  Step();
  EXPECT_FALSE(Has("Tip(Clone)"));
  EXPECT_FALSE(Has("Drops/Drop(Clone)"));

  // 5 units to the side at a distance of 10, in a view of 90 degrees that is 720 high.
  Messenger::Broadcast(ON_SPAWN_PLAYER_DEAD_POSITION, Vector3{5, 0, 0}, std::string("Ann"));
  EXPECT_EQ(TextOf("Tip(Clone)/Text"), "Ann");
  // Half of 720 is 360 pixels for 10 units, so 5 units are 180.
  EXPECT_EQ(At<Transform>("Tip(Clone)").GetLocalPosition().x, 180);

  // A direction key held when the screen goes away would stay down with nothing left to release
  // it, so destroying the screen must clear it.
  InputManager::Instance().OnBattleKey(BattleKeyType::Move, BattleKeyState::KeyDown);
  DestroyImmediate(screen);
  EXPECT_FALSE(InputManager::Instance().IsDirectionArrowDown());
}

TEST_F(BattleUITest, ACharacterReusesItsOneBubble) {
  RunLua("DialogueManager.InitDialogue3D{{dialogueID = 'howl', text1 = 'Grr', text2 = 'Awoo'}}");
  monster->OpenDiagloue3D("unknown");
  EXPECT_FALSE(Has("Bubble(Clone)"));

  monster->OpenDialogue3DWithText("Hello", false);
  EXPECT_EQ(TextOf("Bubble(Clone)/Plain"), "Hello");
  // Closing hides the bubble but keeps the object, and the next dialogue opens in it under the
  // same path.
  monster->CloseDialogue3D();
  EXPECT_FALSE(Shown("Bubble(Clone)"));

  monster->OpenDiagloue3D("howl");
  EXPECT_TRUE(Shown("Bubble(Clone)/Plain"));
  StepSeconds(1.2f);
  EXPECT_EQ(TextOf("Bubble(Clone)/Plain"), "Awoo");
  Messenger::Broadcast(ON_DESTROY_DIALOGUE3D, wolf);
  Step();
  EXPECT_FALSE(Has("Bubble(Clone)"));
}

TEST_F(BattleUITest, HitsAllocateNothingOnceItIsWarm) {
  const auto fight = [&] {
    // HP ends at 1000 - 30 * 29 = 130, so it stays above zero and the plate's bar is in use
    // throughout. Every third hit is a crit, and the damage runs from 0 to 4 * 2711 = 10844, so
    // the numbers differ in length.
    for (int hit = 0; hit < 30; ++hit) {
      monster->SetCurHP(1000 - 30 * hit);
      Change(HPChangeArgs::Make(hit % 3 ? Effect::None : Effect::Crit, Kind::PlayerAttack, -(hit % 5) * 2711.0));
      Step(15);  // No divisor of a text's life, so that rounding never decides which label is reused.
    }
  };
  // Whatever is kept for reuse may grow during these rounds; the counted one has to find
  // everything in place. The last check guards against a zero that comes from showing no text at
  // all.
  for (int round = 0; round < 7; ++round) fight();
  EXPECT_EQ(CountAllocations(fight), 0u);
  EXPECT_THAT(Texts(), testing::Not(IsEmpty()));
}

class InfoPanelTest : public HudFixture {
 protected:
  InfoPanelTest() {
    Show(R"(
CharacterInfoUIHandler:
/HP:
  /Label: {Label: }
  /Amount: {Label: }
  /Shield: {ProgressBar: }
  /Progress: {Sprite: {atlas: Test, spriteName: white}, ProgressBar: , /Bg: {Sprite: }}
/SP:
  /Label: {Label: }
  /Progress: {ProgressBar: {numberOfSteps: 5}}
  /FxRoot: {/A: {}, /B: {}, /C: {}, /D: {}}
/Armor: {/Progress: {ProgressBar: }, /CDProgress: {ProgressBar: }}
/Buffs:
  Grid: {cellWidth: 30}
  /Buff: {/Icon: {Sprite: }, /Mask: {Sprite: }, /AccTimes: {Label: }}
)");
    panel = screen->GetComponent<CharacterInfoUIHandler>();
    panel->SetCharacter(monster);
  }

  void SetHP(double cur, double max) {
    monster->SetMaxHP(max);
    monster->SetCurHP(cur);
    Step();
  }

  Ref<CharacterInfoUIHandler> panel;
};

TEST_F(InfoPanelTest, HPIsSplitIntoColouredLayers) {
  const auto& options = UIGlobalSettings::Options();
  const Color a = options.hpBarColors[0], b = options.hpBarColors[1], c = options.hpBarColors[2];
  // With layers of 1000, 2500 is 500 into the third, so it shows x3, the third colour and the
  // second below it. 4500 of 4700 is in the fifth, which is 700 high, and the three colours
  // repeat, so it takes the second. An exact 2000 counts as an empty third layer, but 1000 as a
  // full last one with the background colour below it.
  const std::tuple<int, int, const char*, const char*, Color, Color> cases[] = {
      {2500, 5000, "500 / 1000", "x3", c, b},
      {4500, 4700, "500 / 700", "x5", b, a},
      {3001, 5000, "1 / 1000", "x4", a, c},
      {2000, 5000, "0 / 1000", "x3", c, b},
      {1000, 5000, "1000 / 1000", "", a, options.hpBarBgColor},
      {300, 600, "300 / 600", "", a, options.hpBarBgColor},
  };
  panel->SetHPBarBase(999.2f);
  for (const auto& [cur, max, text, amount, fill, below] : cases) {
    SetHP(cur, max);
    EXPECT_EQ(TextOf("HP/Label"), text);
    EXPECT_EQ(TextOf("HP/Amount"), amount) << text;
    EXPECT_EQ(At<Sprite>("HP/Progress").GetColor(), fill) << text;
    EXPECT_EQ(At<Sprite>("HP/Progress/Bg").GetColor(), below) << text;
  }
  EXPECT_EQ(BarOf("HP/Progress"), 0.5f);
}

TEST_F(InfoPanelTest, ThePercentageRoundsUpAndIsEmptyAtZero) {
  panel->hpDisplayMode = CharacterInfoUIHandler::HpDisplayMode::Ratio;
  // 1 of 300 is 0.33% and rounds up to 1%. 1e9 times 100 is too large for a 32-bit int, so the
  // second case would go wrong if the percentage were worked out in one.
  for (const auto& [cur, max, text] : {std::tuple(1.0, 300.0, "1%"), {1e9, 2e9, "50%"}, {0.0, 300.0, ""}}) {
    SetHP(cur, max);
    EXPECT_EQ(TextOf("HP/Label"), text);
  }
}

TEST_F(InfoPanelTest, SPShowsCompleteStepsAndArmorItsRecovery) {
  EXPECT_FALSE(Shown("SP"));
  EXPECT_FALSE(Shown("Armor"));
  monster->SetMaxSP(100);
  monster->SetCurSP(74);
  monster->InitArmor(200, 10, 1);
  // SP and armor were absent when the fixture chose the monster, so it is chosen again for the
  // panel to bring up those parts.
  panel->SetCharacter(monster);
  // 5 steps make four gaps of 0.25. 74% lies past two of them and shows as 0.5, not as the nearer
  // 0.75, and the second effect is lit while the third is not. The label still gives the exact 74.
  EXPECT_EQ(BarOf("SP/Progress"), 0.5f);
  EXPECT_EQ(TextOf("SP/Label"), "74 / 100");
  EXPECT_TRUE(Shown("SP/FxRoot/B"));
  EXPECT_FALSE(Shown("SP/FxRoot/C"));

  monster->SetMaxSP(3);  // Fewer points than steps.
  monster->SetCurSP(1);
  monster->DeductArmor(50);
  Step();
  EXPECT_EQ(BarOf("SP/Progress"), 0.25f);
  EXPECT_EQ(BarOf("Armor/Progress"), 0.75f);
  EXPECT_FALSE(Shown("Armor/CDProgress"));

  // 200 - 50 - 150 leaves no armor, so the recovery bar takes over: 6 of 10 s is 0.6.
  monster->DeductArmor(150);
  StepSeconds(6);
  EXPECT_FALSE(Shown("Armor/Progress"));
  EXPECT_NEAR(BarOf("Armor/CDProgress"), 0.6f, 0.01f);
}

TEST_F(InfoPanelTest, BuffsComeFirstInTheRowAndShieldsJoinTheHP) {
  DefineEffect("D1", "effectType: Debuff");
  DefineEffect("D2", "effectType: Debuff, duplicateDealType: Accumulate");
  DefineEffect("B");
  DefineEffect("Ward", "subLogics: .", "ShieldLogic: {value: 300, valueAsPercentage: false}");
  RunLua(R"(local rows = {}
    for i, name in ipairs{"D1", "D2", "B"} do rows[i] = {name = name, icon = name, visOnBattleCharInfo = 1} end
    StatusEffectDataManager.InitShow(rows))");
  // D2 is added twice and accumulates to x2. Ward has no row in InitShow and gets no icon, though
  // its 300 still join the HP label.
  for (const char* name : {"D1", "D2", "D2", "B", "Ward"}) monster->AddStatusEffect(name, nullptr);
  SetHP(800, 1000);
  StepSeconds(15);

  const auto row = [&] {
    std::vector<std::string> icons;
    for (const Transform* control : At<Transform>("Buffs").Children()) {
      if (!control->GetObject().IsActiveSelf()) continue;
      const auto stacks = UIParts::Find<Label>(control->GetObject(), "AccTimes");
      icons.push_back(Format("{0}{1} at {2}", UIParts::Find<Sprite>(control->GetObject(), "Icon")->GetSpriteName(),
                             stacks->IsActiveAndEnabled() ? stacks->GetText() : "", control->GetLocalPosition().x));
    }
    return icons;
  };
  EXPECT_THAT(row(), ElementsAre("B at 0", "D2x2 at 30", "D1 at 60"));
  EXPECT_NEAR(At<Sprite>("Buffs/Buff(Clone)/Mask").GetFillAmount(), 0.75f, 0.01f);
  EXPECT_EQ(TextOf("HP/Label"), "800+300 / 1000");
  EXPECT_EQ(CountAllocations([&] { panel->Tick(); }), 0u);

  monster->RemoveStatusEffect("B");
  monster->RemoveStatusEffect("Ward");
  Step();
  EXPECT_THAT(row(), ElementsAre("D1 at 0", "D2x2 at 30"));
  EXPECT_EQ(TextOf("HP/Label"), "800 / 1000");
}

TEST_F(InfoPanelTest, TheScriptHearsOfAHeroOnlyIfItHasTheMethod) {
  SetGlobal("panel", panel);
  SetGlobal("hero", AddHero({.name = "Hero"}, "name = 'Ann'"));
  // The panel has to look up OnSetPlayer at the time of the call: the first SetCharacter finds a
  // string and must pass over it, the next finds a function that was added after SetLuaHandler.
  // The nil character must leave heard alone.
  RunLua(R"(
    local handler = {OnSetPlayer = "not a function"}
    panel:SetLuaHandler(handler)
    panel:SetCharacter(hero)
    function handler:OnSetPlayer(info) self.heard = info.name end
    panel:SetCharacter(hero)
    panel:SetCharacter(nil)
    assert(handler.heard == "Ann"))");
  Step();
}

TEST_F(InfoPanelTest, TheScriptHearsOfPuppetsAndOfHeroesThatFightAsMonsters) {
  const auto totem = Cast<Puppet>(AddFighter({.name = "Totem", .type = "Puppet"}));
  totem->puppetID = 7;
  totem->SetLevel(3);
  const Ref<Player> rival = AddHero({.name = "Rival"}, "playerID = 2");
  // Once this component sits on the hero's object, the panel reports the hero as a monster with
  // the component's id and level. OnSetPlayer is set to error, so a report as a player would fail
  // the script.
  const auto role = rival->GetObject().AddComponent<MonsterPlayer>();
  role->monsterID = 11;
  role->level = 5;

  SetGlobal("panel", panel);
  SetGlobal("totem", totem);
  SetGlobal("rival", rival);
  RunLua(R"(
    local heard = {}
    local function note(kind) return function(_, id, level) table.insert(heard, kind .. id .. "/" .. level) end end
    panel:SetLuaHandler{OnSetMonster = note "monster ", OnSetPuppet = note "puppet ", OnSetPlayer = error}
    panel:SetCharacter(totem)
    panel:SetCharacter(rival)
    assert(table.concat(heard, ", ") == "puppet 7/3, monster 11/5", table.concat(heard, ", ")))");
}

TEST_F(InfoPanelTest, TheBarTakesTheColourOfItsSideUnlessColoursAreOff) {
  const auto& colors = UIGlobalSettings::Options().colorInfo;
  const Ref<Player> hero = AddHero({.name = "Hero"});
  const auto colorFor = [&](Ref<FightableCharacter> fighter) {
    panel->SetCharacter(fighter);
    panel->SetPlayerHpColorByFaction();
    return At<Sprite>("HP/Progress").GetColor();
  };
  EXPECT_EQ(colorFor(monster), colors.opponentHP);
  EXPECT_EQ(colorFor(hero), colors.friendHP);
  panel->disableColorEffect = true;
  EXPECT_EQ(colorFor(monster), colors.friendHP);
}

TEST_F(InfoPanelTest, AShaderBarGetsTheSharesOfHPAndShield) {
  Show(R"(
CharacterInfoUIHandler:
/HP:
  /Progress: {Sprite: {atlas: Test, spriteName: white}, HpBar: {shader: Unlit, hpTex: white, sheildTex: white}}
)");
  panel = screen->GetComponent<CharacterInfoUIHandler>();
  panel->SetCharacter(monster);
  // The whole is the larger of maximum HP and HP plus shield: 800 + 100 fits into 1000, but 800 +
  // 300 makes 1100, and both shares are then taken of that.
  for (const auto& [shield, whole] : {std::pair(100, 1000.0f), {300, 1100.0f}}) {
    panel->UpdateHPShieldValue(shield);
    SetHP(800, 1000);
    EXPECT_FLOAT_EQ(At<HpBar>("HP/Progress").hpRate, 800 / whole);
    EXPECT_FLOAT_EQ(At<HpBar>("HP/Progress").sheildRate, shield / whole);
  }
}

TEST_F(InfoPanelTest, AFuryRowFocusesOneControlForEachPoint) {
  monster->SetFuryValue(1.5f);
  Step();
  Show("/Row: {/Point: {/Focus: {}, /Deactive: {}}}");
  UIDynamicContainer row(At<Transform>("Row/Point"));
  row.Update({panel.Get(), &CharacterInfoUIHandler::FuryUpdater}, false);
  ASSERT_EQ(row.count(), FightableCharacter::MAX_FURY_VALUE());
  // The template is child 0, so the first control is child 1. A fury of 1.5 lights two points,
  // because a part of a point counts as one.
  for (int point = 0; point < row.count(); ++point) {
    const Ref<SceneObject> control = At<Transform>("Row").GetChild(point + 1)->GetObject();
    EXPECT_EQ(UIParts::Find(control, "Focus")->IsActiveInHierarchy(), point < 2);
    EXPECT_EQ(UIParts::Find(control, "Deactive")->IsActiveInHierarchy(), point >= 2);
  }
}

using PlayerFollowerTest = HudFixture;

TEST_F(PlayerFollowerTest, WaitsForTheSelfPlayerAndThenKeepsBesideIt) {
  const Ref<SceneObject> lamp = MakeObject("{position: [9, 9, 9], PlayerFollower: {offset: [0, 2, 0]}}");
  Step();
  EXPECT_EQ(lamp->GetTransform().GetPosition(), (Vector3{9, 9, 9}));

  const Ref<Player> hero = AddHero({.name = "Hero", .at = {3, 0, 4}});
  // Until a self player exists the lamp keeps its place; now its goal is (3, 0, 4) + (0, 2, 0) =
  // (3, 2, 4), with three frames to come within 0.1 of it.
  Step(3);
  EXPECT_LT(Distance(lamp->GetTransform().GetPosition(), PositionOf(hero) + Vector3{0, 2, 0}), 0.1f);
}

using BattlePromptTest = HudFixture;

TEST_F(BattlePromptTest, CountsNearOpponentsThatAreOffTheScreen) {
  Show("{UIBattlePrompt: , /Frame: {/Left: {/Amount: {Label: }}, /Right: {/Amount: {Label: }}}}");
  AddCamera();
  const auto hero = AddHero({.name = "Hero", .at = {0, 0, 1}});
  // Two are too far away, and one is straight behind the camera.
  for (const Vector3 at :
       {Vector3{-8, 0, 1}, {-6, 0, 1}, {-9, 0, 2}, {7, 0, 1}, {11.5f, 0, 1}, {-12, 0, 1}, {0, 0, -8}}) {
    AddFighter({.name = Format("Foe{0}", at.x), .at = at});
  }
  GameMainCamera::Instance().camera()->GetTransform().SetPose({0, 0, -3}, {});
  StepSeconds(0.25f);
  EXPECT_TRUE(Shown("Frame/Left/Amount"));
  // Left has -8, -6 and -9, the last at a distance of about 9.1 from the hero. 7 is alone on the
  // right, and a single enemy shows the side without a number. 11.5 and -12 are out of range, and
  // the one behind the camera counts for neither side.
  EXPECT_EQ(TextOf("Frame/Left/Amount"), "x3");
  EXPECT_TRUE(Shown("Frame/Right"));
  EXPECT_FALSE(Shown("Frame/Right/Amount"));

  // From z = -40 the enemies are in view, so the prompt has reason to close, yet it stays as it
  // was while the hero is dead and catches up once the hero lives again.
  GameMainCamera::Instance().camera()->GetTransform().SetPosition({0, 0, -40});
  hero->isDead = true;
  StepSeconds(0.25f);
  EXPECT_TRUE(Shown("Frame/Left"));
  hero->isDead = false;
  StepSeconds(0.25f);
  EXPECT_FALSE(Shown("Frame/Left"));
}

}  // namespace
}  // namespace quillmoor
