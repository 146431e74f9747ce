/*
 * Checks what is shown over characters: head plates, HP bars, widgets that follow a target in the
 * world, and the combat texts that pop up, stack and fade. The fixtures build a screen from a text
 * description, tie its widgets to targets and keep references to the parts under test. A test then
 * changes values or adds texts, steps frames, and reads positions, areas, captions or the log.
 * Frame order matters throughout: a follower needs its target before its first frame, and texts
 * take up their places and age as frames are stepped.
 */
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/images/texture_widget.hpp"
#include "foundation/util/str_ext.hpp"
#include "framework/lua_function_helper.hpp"
#include "support/allocations.hpp"
#include "support/sample_shaders.hpp"
#include "support/screen_test.hpp"
#include "ui/follow/follower.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/character_head_info.hpp"
#include "ui/hud/hp_bar.hpp"
#include "ui/hud/hud_floating_text.hpp"
#include "ui/hud/texts/hp_change_args.hpp"
#include "ui/hud/texts/hud_text.hpp"
#include "ui/hud/texts/hud_text_ceiling.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

// The HP slider names the Shadow slider by its path, so one change of HP concerns both bars. The
// plate reference is fetched after the scene stands, and the three readers look the widgets up
// afresh at each call.
class HeadPlateTest : public ScreenTest {
 protected:
  HeadPlateTest() {
    Show(R"(
/Plate:
  CharacterHeadInfo:
  /HeadIcon: {TextureWidget: }
  /Level: {Label: }
  /Bars:
    /Shadow: {Widget: , Slider: }
    /HP: {Widget: , Slider: , UIAnimatedSlider: {shandow: /Plate/Bars/Shadow}, /Label: {Label: }}
)");
    plate = UIUtils::GetLoadedCharacterHeadInfo(*At("Plate"));
  }

  float Bar() const { return At<Slider>("Plate/Bars/HP").GetValue(); }
  float Shadow() const { return At<Slider>("Plate/Bars/Shadow").GetValue(); }
  std::string Caption() const { return At<Label>("Plate/Bars/HP/Label").GetText(); }

  Ref<CharacterHeadInfo> plate;
};

TEST_F(HeadPlateTest, ShowsRoundedUpValuesAndAnEmptyBarForNoMaximum) {
  plate->SetHP(99.2, 500.1);
  EXPECT_EQ(Caption(), "100 / 501");
  // The bar uses the exact values and only the caption rounds up: 99.2 / 500.1 is 0.1984, which
  // passes, while 100 / 501 is 0.1996 and would be outside the tolerance.
  EXPECT_NEAR(Bar(), 0.198f, 0.001f);
  // A maximum of 0 cannot be divided by; the bar is expected to be empty while the caption still
  // shows both numbers.
  plate->SetHP(5, 0);
  EXPECT_EQ(Caption(), "5 / 0");
  EXPECT_EQ(Bar(), 0);
  plate->SetSP(1, 2);  // The plate has no such bar.

  LuaFunctionHelper::GetFormattedLevel = [](int level) { return Format("Lv.{0}", level); };
  plate->SetLevel(12);
  EXPECT_EQ(At<Label>("Plate/Level").GetText(), "Lv.12");
  // The flag bypasses the formatting hook set above, so the same level appears as a bare number.
  plate->ignoreLvFmt = true;
  plate->SetLevel(12);
  EXPECT_EQ(At<Label>("Plate/Level").GetText(), "12");
}

TEST_F(HeadPlateTest, TheShadowDrainsByFramesAndRisesAtOnce) {
  plate->SetHP(40, 100);
  // The drain takes exactly 60 frames: after 59 the shadow is still above the bar, and the next
  // step lands it on 0.4.
  Step(59);
  EXPECT_GT(Shadow(), Bar());
  Step();
  EXPECT_EQ(Shadow(), 0.4f);
  plate->SetHP(90, 100);
  // No step precedes this check: on a rise the shadow must be set together with the bar, or it
  // would lag below it.
  EXPECT_EQ(Shadow(), 0.9f);
}

TEST_F(HeadPlateTest, TheOpeningFillTakesItsStepsAndIgnoresHPMeanwhile) {
  int changes = 0;
  plate->StartOpenAnimation(0.5f);
  // Subscribed after the start, so the count covers only the changes that the stepped frames make.
  At<Slider>("Plate/Bars/HP").onChange += [&] { ++changes; };
  Step(10);
  plate->SetHP(100, 100);
  // The fill grows by 0.01 a frame, so ten frames give about 0.1. Had SetHP got through, the bar
  // would stand at 1.
  EXPECT_LT(Bar(), 0.11f);
  EXPECT_EQ(Shadow(), 0);

  ASSERT_TRUE(StepUntil([&] { return !plate->isOpenAnimation(); }, 45));
  // 0.5 / 0.01 gives 50 changes. Ten frames have passed already, so the limit of 45 above leaves a
  // few to spare for the remaining 40.
  EXPECT_EQ(changes, 50);
  plate->SetHP(100, 100);
  EXPECT_EQ(Bar(), 1);

  // The goal of 1.5 is beyond the slider's end. The animation has to finish once the bar is full,
  // after about 100 frames, instead of waiting for a value that is never reached.
  plate->StartOpenAnimation(1.5f);
  EXPECT_TRUE(StepUntil([&] { return !plate->isOpenAnimation(); }, 110)) << "a bar never gets past 1";
}

TEST_F(HeadPlateTest, AnIconShowsOnceLoadedAndMayOutliveItsPlate) {
  InstallPackage({{"ui/face.yaml", "TextureWidget: {texture: dot}"}, {"ui/late.yaml", "TextureWidget:"}});
  plate->SetHeadIcon("face");
  EXPECT_FALSE(At("Plate/HeadIcon")->IsActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return At("Plate/HeadIcon")->IsActiveSelf(); }));
  EXPECT_TRUE(At<TextureWidget>("Plate/HeadIcon").GetMainTexture());

  plate->SetHeadIcon("late");
  // No frame passes between the request and the destruction, so the icon arrives by the load below
  // with no plate left to receive it.
  DestroyImmediate(screen);
  Load("late", ResourceType::UITexture);
}

using HpBarTest = ScreenTest;

TEST_F(HpBarTest, SharesTheBarWhenHPAndShieldExceedIt) {
  Show("/Bar: {Sprite: {atlas: Test, spriteName: frame}, HpBar: {shader: Unlit, hpTex: white, sheildTex: white}}");
  const Ref<Material> material = At<Widget>("Bar").GetMaterial();
  // Sets both rates, steps one frame so that the bar can pass them on to its material, and returns
  // the three shader values as one vector for a single comparison.
  const auto fills = [&](float hp, float shield) {
    At<HpBar>("Bar").hpRate = hp;
    At<HpBar>("Bar").sheildRate = shield;
    Step();
    return Vector3{material->GetFloat("_Hp"), material->GetFloat("_Shield"), material->GetFloat("_IsOver")};
  };
  EXPECT_TRUE(Near(fills(0.5f, 0.3f), {0.5f, 0.3f, 0}));
  // 0.8 + 0.4 = 1.2 is more than the bar holds, so HP gets 0.8 / 1.2 = 0.667 and the shield value
  // becomes 1, the end of the bar, with the over flag set. The case before sums to 0.8 and passes
  // through unchanged.
  EXPECT_TRUE(Near(fills(0.8f, 0.4f), {0.667f, 1, 1}));
  EXPECT_TRUE(Near(fills(0, 0), {0, 0, 1}));
  Step(3);
  // The rates have been zero for four frames by now, yet the message is expected once and not once
  // a frame.
  EXPECT_EQ(log.Take("Have no hp and shield!"), 1);

  DestroyImmediate(screen);
  EXPECT_FALSE(material);
}

// Each row gets past the check that stopped the row before it and fails at the next one, so the
// list also fixes the order: sprite, atlas sprite, textures, shader.
TEST_F(HpBarTest, SaysWhatIsMissing) {
  Show(R"(
/A: {Label: , HpBar: }
/B: {Sprite: {atlas: Test, spriteName: none}, HpBar: }
/C: {Sprite: {atlas: Test, spriteName: white}, HpBar: {hpTex: white}}
/D: {Sprite: {atlas: Test, spriteName: white}, HpBar: {hpTex: white, sheildTex: white}}
)");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("[A] have no sprite", "[B] have no atlasSprite",
                                            "[C] have no HpTexture or SheildTex", "[D]'s shader is missing"));
}

/// A target in the world and a widget "Tag" that follows it.
class FollowTest : public ScreenTest {
 protected:
  FollowTest() {
    MakeGameCamera();
    screen = MakeScreen("{HUDRoot: , /Tag: {UIFollowTarget: , HUDText: , /Picture: {}}}");
    follow = At("Tag")->GetComponent<UIFollowTarget>();
    // The target is a member with an initialiser, so it exists before this body runs. It has to be
    // assigned before the first Step, because a follower without one is destroyed by default.
    follow->target = target;
    emitter = At("Tag")->GetComponent<HUDText>();
    Step();
  }

  // Lists labels in the order of the hierarchy and leaves out inactive ones, so labels waiting in
  // a pool do not appear. It searches from the screen because the labels are placed beside the
  // emitter's widget, not under it.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Ref<Label>& label : screen->GetComponentsInChildren<Label>()) texts.push_back(label->GetText());
    return texts;
  }

  Ref<Transform> target = SceneObject::Create("Hero")->GetTransform();
  Ref<UIFollowTarget> follow;
  Ref<HUDText> emitter;
};

TEST_F(FollowTest, AWidgetCoversItsTargetAndHidesWhenThatCannotBeSeen) {
  std::vector<bool> changes;
  follow->onChange = [&](bool visible) { changes.push_back(visible); };
  follow->offset = {0, 5, 7};
  target->SetPosition({1.01f, 2, 0});
  Step();
  // A world unit is 36 screen units here: 1.01 * 36 = 36.36 becomes 36, and 2 * 36 + 5 = 77. The 7
  // in the offset's depth does not reach the position.
  EXPECT_EQ(PlaceOf("Tag"), (Vector3{36, 77, 0}));

  target->SetPosition({30, 0, 0});
  Step();
  EXPECT_FALSE(At("Tag/Picture")->IsActiveSelf());
  // While hidden, the widget keeps its last place instead of moving out to 30 * 36 = 1080, where
  // it goes once hiding is turned off below.
  EXPECT_EQ(PlaceOf("Tag").x, 36);

  follow->disableIfInvisible = false;
  Step();
  EXPECT_EQ(PlaceOf("Tag").x, 1080);

  // At -20 the target is behind the camera, which the widget shows by its depth of -10000.
  // UpdateOnce places it at once, without a frame.
  target->SetPosition({0, 0, -20});
  follow->UpdateOnce(true);
  EXPECT_EQ(PlaceOf("Tag").z, -10000);
  // The callback was set when the widget was already in view, and the list begins with false, so
  // it reports changes and not the state of each frame.
  EXPECT_THAT(changes, ElementsAre(false, true, false));
}

TEST_F(FollowTest, WithoutATargetItGoesOrSwitchesOffOrLooksAgain) {
  Show(R"(
/Gone: {UIFollowTarget: }
/Off: {UIFollowTarget: {destroyWithTarget: false}}
/ByPath: {UIFollowTargetEx: {targetPath: Hero}}
)");
  EXPECT_FALSE(screen->GetTransform().Find("Gone"));
  EXPECT_FALSE(At<UIFollowTarget>("Off").IsEnabled());
  EXPECT_EQ(PlaceOf("ByPath").y, 144);

  // With its target gone, the follower by path logs the failed search but stays alive, and picks
  // up the new object of the same name in a later frame: 2 * 36 = 72.
  DestroyImmediate(target->GetObject());
  Step();
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Target path invalid:Hero"));
  SceneObject::Create("Hero")->GetTransform().SetPosition({2, 0, 0});
  Step();
  EXPECT_EQ(PlaceOf("ByPath").x, 72);
}

TEST_F(FollowTest, AFollowerCrossesCamerasAndSwitchesOffWithItsTarget) {
  const auto follower = At("Tag/Picture")->AddComponent<Follower>();
  // The picture is a child of the tag, so the tag must stop following or it would carry the
  // picture along with its own moves.
  follow->enableUpdate = false;
  follower->disableWithTarget = true;
  target->SetPosition({2, 0, 0});
  follower->ResetTarget(target, {0, 0.5f, 0});
  // ResetTarget places the follower at once, so no step comes before this. Only x and y are
  // compared; the depth is replaced by 0.
  EXPECT_TRUE(Near(Vector3::FromXY(PlaceOf("Tag/Picture").XY()), {72, 180, 0}));

  target->GetObject().SetActive(false);
  Step();
  EXPECT_FALSE(At("Tag/Picture")->IsActiveSelf());
}

TEST_F(FollowTest, NumbersOfOneSignMergeWithinASecondAndTextsNever) {
  emitter->Add(2, {}, 0);
  emitter->Add(-7, {}, 0);
  emitter->Add(0.5f, {}, 0);
  emitter->Add(0, {}, 0);
  emitter->Add("Miss", {}, 0);
  emitter->Add("Miss", {}, 0);
  StepSeconds(1.5f);
  emitter->Add(4, {}, 0);
  emitter->SetEnabled(false);
  emitter->Add("Unseen", {}, 0);
  // 2 and 0.5 merge across the -7 between them and show as +2, and 0 adds nothing. The 4 comes 1.5
  // seconds later, too late to merge, so it gets a label of its own. Equal texts stay separate,
  // and a disabled emitter takes none.
  EXPECT_THAT(Texts(), ElementsAre("+2", "-7", "Miss", "Miss", "+4"));
}

TEST_F(FollowTest, AScriptThatGivesNothingToShowAddsNoLabel) {
  SetGlobal("emitter", emitter);
  // A nil or a zero must add no label, while a nil colour or a trailing nil size must not keep a
  // real text from showing.
  RunLua("emitter:Add(nil, nil, 0); emitter:Add(0, nil, 0); emitter:Add('Miss', nil, 0, nil)");
  EXPECT_THAT(Texts(), ElementsAre("Miss"));
}

TEST_F(FollowTest, TextsStackStayWhereTheyAppearedAndLiveOnRealTime) {
  // With the time scale at 0 the game stands still, yet the checks below expect the texts to rise,
  // fade and go.
  Time::SetScale(0);
  emitter->Add("First", Color::red, 2, 30);
  emitter->Add("Second", {}, 2, 24);
  // Moved after both texts were added: they must keep the x of 0 at which they appeared and not
  // follow the target to 5.
  target->SetPosition({5, 0, 0});
  StepSeconds(1);
  EXPECT_EQ(PlaceOf("1"), (Vector3{0, 0, 0}));
  // Texts hang from their place at the top left, so the older one stands its own height higher, clear of the newer.
  EXPECT_EQ(PlaceOf("0"), (Vector3{0, 30, 0}));
  EXPECT_EQ(At<Label>("0").GetColor(), Color::red);

  StepSeconds(3);  // Two thirds of the rise, and half of the fade.
  EXPECT_NEAR(PlaceOf("1").y, 29.6f, 0.1f);
  EXPECT_NEAR(At<Label>("1").GetAlpha(), 0.5f, 0.01f);
  // A stay of 2 seconds comes on top of the 3 seconds of a text's own life, so it ends at 5. This
  // step brings the time to 5.1.
  StepSeconds(1.1f);
  EXPECT_FALSE(emitter->isVisible());
  EXPECT_THAT(Texts(), ElementsAre());
}

TEST_F(FollowTest, TextsAgeWithTheFramesAndNotWithTheWallClock) {
  // A machine that stalls for seconds between two frames of a fixed step, as a busy one may in a scenario: the text
  // has lived one frame, as every other part of the game has.
  emitter->Add("Hit", {}, 0);
  Step();
  // Five seconds is more than a text without a stay lives, so one aged by the wall clock would be
  // gone after the next step.
  Time::SkipClocks(5);
  Step();
  ASSERT_THAT(Texts(), ElementsAre("Hit"));
  EXPECT_LT(At<Label>("0").GetTransform().GetLocalScale().y, 0.5f) << "it is still growing";
  StepSeconds(3.1f);
  EXPECT_THAT(Texts(), ElementsAre());
}

TEST_F(FollowTest, ACharactersOwnTextsNeverCoverEachOther) {
  struct Case {
    const char* what;
    Pivot pivot;
    Vector2 scatter;
    std::vector<std::pair<const char*, int>> texts;
  };
  const Case cases[] = {
      {"anchors scattered up and down by 18 pixels",
       Pivot::Bottom,
       {0.1f, 0.5f},
       {{"-59", 20}, {"-59", 20}, {"-97", 20}}},
      {"a small text under a big one, hanging down", Pivot::Top, {}, {{"-131", 36}, {"-97", 20}, {"-8", 36}}},
      {"a text of two lines", Pivot::Left, {}, {{"Break\nArmour", 20}, {"-40", 20}}},
  };
  // A fixed seed gives the same scatter in each run, so a failure can be repeated.
  Random::Seed(3);
  for (const Case& each : cases) {
    // An emitter of its own, since a label keeps the pivot that it was made with.
    const Ref<HUDText> texts = Instantiate(At("Tag"), screen->GetTransform())->GetComponent<HUDText>();
    texts->GetComponent<UIFollowTarget>()->target = target;
    texts->pivot = each.pivot;
    texts->randomOffsetToTarget = each.scatter;
    // Remembers the labels that exist before the texts are added, inactive ones included, so that
    // the loop below can pick out the new ones by exclusion.
    const auto before = screen->GetComponentsInChildren<Label>(Inactive::Include);
    for (const auto& [text, size] : each.texts) texts->Add(text, {}, 0, size);
    StepSeconds(0.5f);

    std::vector<Ref<Label>> labels;
    for (const Ref<Label>& label : screen->GetComponentsInChildren<Label>()) {
      if (std::ranges::find(before, label) == before.end()) labels.push_back(label);
    }
    // Stops here if a text has no label, since the comparison of pairs below would pass with
    // nothing to compare.
    ASSERT_EQ(labels.size(), each.texts.size()) << each.what;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        const Area shared =
            labels[i]->GetAreaIn(&screen->GetTransform()).Overlap(labels[j]->GetAreaIn(&screen->GetTransform()));
        // Two areas cover each other only if they overlap in both directions. Stacked texts touch
        // edge to edge, so an overlap of up to 0.01 in height is taken as rounding.
        EXPECT_FALSE(shared.Width() > 0 && shared.Height() > 0.01f)
            << each.what << ": " << labels[i]->GetText() << " covers " << labels[j]->GetText() << " by "
            << shared.Height();
      }
    }
    DestroyImmediate(texts->GetObject());
    // The labels do not sit under the emitter, so time is given for the rest to run out before the
    // next case adds its own.
    StepSeconds(3.1f);
  }
}

TEST_F(FollowTest, TextsAreScatteredWithinTheirRange) {
  emitter->randomOffsetToTarget = {0.5f, 0};
  for (int text = 0; text < 20; ++text) emitter->Add("Hit", {}, 0);
  Step();
  std::set<float> places;
  for (const Ref<Label>& label : screen->GetComponentsInChildren<Label>()) {
    places.insert(label->GetTransform().GetLocalPosition().x);
  }
  EXPECT_GT(places.size(), 1u);
  // The range is in world units: 0.5 * 36 = 18 screen units to either side. The check above
  // demands more than one place, since no scatter at all would pass this one.
  EXPECT_THAT(places, testing::Each(testing::FloatNear(0, 18)));
}

TEST_F(FollowTest, TextsOfNeighboursStandApartAndEachKeepsItsOwnStack) {
  // A second character 9 pixels to the right, with an emitter of its own beside the first.
  const Ref<Transform> neighbour = SceneObject::Create("Wolf")->GetTransform();
  neighbour->SetPosition({0.25f, 0, 0});
  const Ref<SceneObject> other = Instantiate(At("Tag"), screen->GetTransform());
  other->GetComponent<UIFollowTarget>()->target = neighbour;
  Step();

  emitter->Add(-88, {}, 2);
  emitter->Add("Miss", {}, 2);
  other->GetComponent<HUDText>()->Add(-7, {}, 2);
  other->GetComponent<HUDText>()->Add("Dodge", {}, 2);
  StepSeconds(1);

  std::map<std::string, Area> areas;
  // Both maps are keyed by the text, so the four texts have to differ.
  std::map<std::string, Vector3> places;
  for (const Ref<Label>& label : screen->GetComponentsInChildren<Label>()) {
    areas[label->GetText()] = label->GetAreaIn(&screen->GetTransform());
    places[label->GetText()] = label->GetTransform().GetLocalPosition();
  }
  // Only pairs from different characters are compared here; the order within one character's stack
  // is checked by the heights below.
  for (const std::string first : {"-88", "Miss"}) {
    for (const std::string second : {"-7", "Dodge"}) {
      const Area shared = areas.at(first).Overlap(areas.at(second));
      EXPECT_FALSE(shared.Width() > 0 && shared.Height() > 0) << first << " covers " << second;
    }
  }
  // The latest lowest, the one before a font size above it: they move aside, never up or down.
  EXPECT_EQ(places.at("Miss").y, 0);
  EXPECT_EQ(places.at("-88").y, 20);
}

TEST_F(FollowTest, ARowOfCharactersHitAtOnceShowsEveryNumberApart) {
  // Eight monsters in a row, 9 pixels apart, each hit for the same amount in one frame.
  std::vector<Ref<HUDText>> emitters = {emitter};
  for (int i = 1; i < 8; ++i) {
    const Ref<Transform> monster = SceneObject::Create("Goblin")->GetTransform();
    monster->SetPosition({0.25f * static_cast<float>(i), 0, 0});
    const Ref<SceneObject> tag = Instantiate(At("Tag"), screen->GetTransform());
    tag->GetComponent<UIFollowTarget>()->target = monster;
    emitters.push_back(tag->GetComponent<HUDText>());
  }
  Step();
  // Equal numbers merge only within one emitter, so eight emitters must give eight labels, which
  // the assertion below confirms.
  for (const Ref<HUDText>& each : emitters) each->Add(-234, {}, 2);
  StepSeconds(1);

  std::vector<Area> areas;
  for (const Ref<Label>& label : screen->GetComponentsInChildren<Label>()) {
    if (label->GetText() == "-234") areas.push_back(label->GetAreaIn(&screen->GetTransform()));
  }
  ASSERT_EQ(areas.size(), 8u);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      const Area shared = areas[i].Overlap(areas[j]);
      // The overlap's width goes negative when two areas stand apart, so -5 demands a gap: at the
      // same height, neighbours 3 units apart give -3 and fail.
      EXPECT_FALSE(shared.Width() > -5 && shared.Height() > 0)
          << areas[i].left << ".." << areas[i].right << " " << areas[j].left << ".." << areas[j].right;
    }
  }
}

TEST_F(FollowTest, TextsStayBelowACeilingWhereverItIsDrawnAndWhileItIsShown) {
  // A bar from 30 to 50 units up, over the middle: the third of three texts of 20 would stand from 20 to 40.
  const Ref<SceneObject> bar =
      MakeObject("{position: [0, 40, 0], HUDTextCeiling: , /Line: {Widget: {width: 200, height: 20}}}");
  bar->GetTransform().SetParent(screen->GetTransform(), Keep::LocalPose);
  for (const char* text : {"-131", "-97", "-59"}) emitter->Add(text, {}, 2);
  // Sorted from the lowest up, so the result does not depend on the order of the labels. Without a
  // ceiling the tops are 0, 20 and 40; the bar's lower edge at 30 pushes all three down by 10.
  const auto tops = [&] {
    std::vector<float> found;
    for (const Ref<Label>& label : screen->GetComponentsInChildren<Label>()) {
      found.push_back(label->GetAreaIn(&screen->GetTransform()).top);
    }
    std::ranges::sort(found);
    return found;
  };
  StepSeconds(1);
  EXPECT_THAT(tops(), ElementsAre(-10, 10, 30)) << "lowered together, still one above the other";

  bar->GetTransform().SetLocalPosition({0, 60, 0});
  Step();
  EXPECT_THAT(tops(), ElementsAre(0, 20, 40)) << "the bar moved up out of their way";
  bar->GetTransform().SetLocalPosition({0, 40, 0});
  // The ceiling component itself stays active here; only the widget that gives it an extent is
  // switched off, and that alone must free the texts.
  bar->GetTransform().Find("Line")->GetObject().SetActive(false);
  Step();
  EXPECT_THAT(tops(), ElementsAre(0, 20, 40)) << "nothing of the bar is shown";
  bar->GetTransform().Find("Line")->GetObject().SetActive(true);
  // The line is 200 wide, so around 300 it spans 200 to 400 and is clear of the texts at the
  // middle, though it is low enough again to limit them.
  bar->GetTransform().SetLocalPosition({300, 40, 0});
  Step();
  EXPECT_THAT(tops(), ElementsAre(0, 20, 40)) << "the bar is off to the side";
}

TEST_F(FollowTest, ACharacterWithTwoTextsInARowDoesNotSplitTheRow) {
  // Five characters on one spot, hit at once; the second of them shows a second text beside its number, at the same
  // height, as the texts of its status effects may.
  std::vector<Ref<HUDText>> emitters;
  std::vector<int> owners;
  const auto addEmitter = [&](Ref<Transform> character, int owner) {
    const Ref<SceneObject> tag = Instantiate(At("Tag"), screen->GetTransform());
    tag->GetComponent<UIFollowTarget>()->target = character;
    emitters.push_back(tag->GetComponent<HUDText>());
    owners.push_back(owner);
  };
  std::vector<Ref<Transform>> characters;
  for (int i = 0; i < 5; ++i) {
    characters.push_back(SceneObject::Create("Goblin")->GetTransform());
    characters.back()->SetPosition({0.1f * static_cast<float>(i), 0, 0});
  }
  // Owner 1 appears twice, which gives six emitters for five characters. The characters stand 0.1
  // * 36 = 3.6 screen units apart, so their numbers must be moved aside to be clear of each other.
  for (const int owner : {0, 1, 1, 2, 3, 4}) addEmitter(characters[owner], owner);
  // The tag served as the template for the clones, so it can go only after the last of them is
  // made.
  DestroyImmediate(At("Tag"));
  Step();
  // Each emitter's own number tells its label apart.
  for (std::size_t i = 0; i < emitters.size(); ++i) emitters[i]->Add(ToText(-100 - static_cast<int>(i)), {}, 2);
  StepSeconds(0.5f);

  std::vector<std::pair<int, Area>> areas;
  for (const Ref<Label>& label : screen->GetComponentsInChildren<Label>()) {
    // Turns the number back into the emitter's index: -103 gives -100 + 103 = 3, and the owners
    // list then gives its character.
    const auto emitter = static_cast<std::size_t>(-100 - std::stoi(label->GetText()));
    areas.emplace_back(owners.at(emitter), label->GetAreaIn(&screen->GetTransform()));
  }
  ASSERT_EQ(areas.size(), 6u);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      // Texts of the same character are left out, because this test is about the row staying apart
      // around them.
      if (areas[i].first == areas[j].first) continue;
      const Area shared = areas[i].second.Overlap(areas[j].second);
      EXPECT_FALSE(shared.Width() > 0 && shared.Height() > 0)
          << "the texts of " << areas[i].first << " and " << areas[j].first << " share " << shared.Width();
    }
  }
}

TEST_F(FollowTest, AReusedLabelIsDrawnInFrontOfWhatLiesBesideIt) {
  emitter->InitObjectsPool();
  // Lets the texts used to fill the pool run out, so that the Add below takes an existing label,
  // whose depth dates from before the plate.
  StepSeconds(3.1f);
  // A plate that came after the emitter, with the depth that its bar has in its template.
  const Ref<Widget> plate = WidgetTools::AddWidget<Widget>(*screen);
  plate->SetDepth(4);
  emitter->Add("Hit", {}, 0);
  for (const Ref<Label>& label : screen->GetComponentsInChildren<Label>()) {
    if (label->GetText() == "Hit") EXPECT_GT(label->GetDepth(), plate->GetDepth());
  }
}

TEST_F(FollowTest, ANewTextComesInFrontOfWhateverCameForwardSinceTheLastInTheSameFrame) {
  emitter->InitObjectsPool();
  StepSeconds(3.1f);
  const Ref<Widget> scripted = WidgetTools::AddWidget<Widget>(*screen);
  const Ref<SceneObject> hidden = MakeObject("{active: false, Widget: {depth: 1000}}");
  hidden->GetTransform().SetParent(screen->GetTransform(), Keep::LocalPose);
  const Ref<SceneObject> elsewhere = MakeObject("{Widget: {depth: 900}}");
  SetGlobal("plate", scripted);

  // The order counts: the depths of 700, 900 and 1000 rise, so each change overtakes the text
  // added before it. Nothing steps a frame between a change and its text, so a depth remembered
  // from earlier in the frame would be noticed.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"nothing since the last text", [] {}},
      {"a plate made after it", [&] { WidgetTools::AddWidget<Widget>(*screen); }},
      {"a plate that a script sets deeper", [&] { RunLua("plate.depth = 700"); }},
      {"a plate brought over from elsewhere", [&] { elsewhere->GetTransform().SetParent(screen->GetTransform()); }},
      {"a plate shown again", [&] { hidden->SetActive(true); }},
  };
  emitter->Add("First", {}, 0);
  for (const auto& [what, change] : cases) {
    change();
    emitter->Add(what, {}, 0);
    // The new text is recognised by its wording, the name of the case. All other active widgets,
    // earlier texts among them, go into the maximum, which starts at the smallest int so that
    // negative depths count too.
    int text = 0, others = std::numeric_limits<int>::min();
    for (const Ref<Widget>& widget : screen->GetComponentsInChildren<Widget>()) {
      const auto label = Cast<Label>(widget);
      if (label && label->GetText() == what) {
        text = widget->GetDepth();
      } else {
        others = std::max(others, widget->GetDepth());
      }
    }
    EXPECT_GT(text, others) << what;
  }
}

TEST_F(FollowTest, AnOldFontMovesToTheFieldOfItsKindOnEnabling) {
  const auto pictures = MakeAsset<BitmapFont>();
  emitter->font = pictures;
  // Hiding and showing the tag enables the emitter again, and that is when the old field is sorted
  // out: a font of pictures moves to the bitmap field.
  ShowAgain("Tag");
  EXPECT_EQ(emitter->bitmapFont, pictures);

  const auto wrapper = MakeAsset<BitmapFont>();
  wrapper->dynamicFont = MakeAsset<Font>();
  wrapper->dynamicStyle = FontStyle::Bold;
  emitter->font = wrapper;
  ShowAgain("Tag");
  // This font only wraps a dynamic one, so the emitter takes over the inner font and its style,
  // and the old field ends up empty.
  EXPECT_EQ(emitter->ambigiousFont(), wrapper->dynamicFont);
  EXPECT_EQ(emitter->fontStyle, FontStyle::Bold);
  EXPECT_FALSE(emitter->font);
}

TEST_F(FollowTest, AWarmEmitterReusesItsLabelsAndAnimatesWithoutAllocating) {
  emitter->InitObjectsPool();
  StepSeconds(3.1f);
  for (int i = 0; i < 10; ++i) emitter->Add("Hit", {}, 0);
  // Inactive labels are counted too, so a total of ten for ten texts means that none was made
  // beside those in use.
  EXPECT_EQ(screen->GetComponentsInChildren<Label>(Inactive::Include).size(), 10u);
  EXPECT_EQ(CountAllocations([&] { emitter->Tick(); }), 0);

  // The emitter still has a text on this label, and its next update has to cope with the label
  // being gone.
  DestroyImmediate(At("3"));
  Step();
  DestroyImmediate(At("Tag"));
  // The labels outlive the emitter in the hierarchy, so it must switch them off as it goes, or
  // they would stand still on the screen.
  EXPECT_FALSE(At<Label>("9").IsEnabled());
}

TEST_F(FollowTest, ANamePlateThatWentWithItsHudDoesNotBlockTheName) {
  const auto plates = Make<HudFloatingText>();
  plates->floatingTextPrefab = MakeTemplate("/CharacterName: {Label: }");
  plates->OnAddFloatingText(target->GetObject(), target);
  DestroyImmediate(screen);

  // The same helper now meets a new screen while its first plate went with the old one. If that
  // entry still counted, no plate would be made and the name would have nowhere to show.
  screen = MakeScreen("HUDRoot:");
  plates->OnAddFloatingText(target->GetObject(), target);
  HudFloatingText::SetFloatingName(target->GetObject(), "Wren");
  EXPECT_THAT(Texts(), ElementsAre("Wren"));
}

TEST_F(FollowTest, NamePlatesAreKeptByTheirCharactersName) {
  const auto plates = Make<HudFloatingText>();
  plates->floatingTextPrefab = MakeTemplate("{/CharacterName: {Label: }, /GuildInfo: {Label: }}");
  SceneObject& hero = target->GetObject();
  plates->OnAddFloatingText(hero, target);
  // Adding the same character twice must not give a second plate: the list below would then hold
  // more than the two labels.
  plates->OnAddFloatingText(hero, target);
  HudFloatingText::SetFloatingName(hero, "Wren");
  HudFloatingText::SetFloatingTextGuildInfo(hero, "Quills");
  EXPECT_THAT(Texts(), ElementsAre("Wren", "Quills"));

  plates->OnRemoveFloatingText(hero);
  Step();
  HudFloatingText::SetFloatingName(hero, "Wren");
  EXPECT_THAT(Texts(), ElementsAre());
  // The log names the object, Hero, and not the name shown on the plate: the lookup goes by the
  // object's name. Setting a name after the removal is reported and adds nothing.
  EXPECT_EQ(log.Take("not found instance:Hero"), 1);
}

/// The sample's damage numbers over a hero, in a window of 960x540.
class SampleNumbersTest : public ScreenTest {
 protected:
  SampleNumbersTest() {
    Screen::Reset(960, 540);
    MakeGameCamera();
    screen = MakeScreen("{HUDRoot: , /Texts: {from: _value_texts, UIFollowTarget: }}",
                        SampleSources({"ui/hud/_value_texts.yaml", "ui/hud/symbols.bitmapfont.yaml",
                                       "ui/Hud.atlas.yaml", "ui/art", "ui/hud/art", "shaders/gray_and_flow.shader"}));
    // Before the first frame, in which a follower without a target goes.
    At<UIFollowTarget>("Texts").target = hero;
    Step();
    texts = At("Texts")->GetComponent<HUDText>();
  }
  // The screen's size is shared beyond this fixture, so it is put back for the tests that follow.
  ~SampleNumbersTest() override { Screen::Reset(); }

  /// The pixels of the picture that the label's letters were drawn at in the last frame, as it stands on the screen:
  /// the font size that it laid them out at, scaled as its rectangle is, and no more than their rasterised size. 0 when
  /// it drew nothing that can be seen.
  static float DrawnPixels(Label& label) {
    if (label.GetDrawnPixelSize() == 0 || label.GetFinalAlpha() < 0.01f) return 0.0f;
    const std::array<Vector3, 4> corners = label.GetWorldCorners();
    const Ref<Camera> camera = WidgetTools::FindCameraForLayer(label.GetObject().GetLayer());
    // Corners 0 and 2 lie opposite each other, so their difference in y is the label's height on
    // the screen. A size of 28 in a local area 28 high that stands 14 pixels high gives 28 * 14 /
    // 28 = 14.
    const float high = camera->WorldToScreenPoint(corners[2]).y - camera->WorldToScreenPoint(corners[0]).y;
    return std::min(static_cast<float>(label.GetFittedFontSize()) * high / label.GetLocalArea().Height(),
                    static_cast<float>(label.GetDrawnPixelSize()));
  }

  Ref<Transform> hero = SceneObject::Create("Hero")->GetTransform();
  Ref<HUDText> texts;
};

TEST_F(SampleNumbersTest, ANewNumberIsReadableThroughoutItsPop) {
  // Frames much shorter than a scenario's, so that the first moments of the pop are drawn too.
  step = 0.004f;
  constexpr int kNormalSize = 28;  // The battle's font size for a plain hit.
  texts->Add(-131, {}, 0, kNormalSize);
  int drawn = 0;
  // With steps of 0.004 this makes 62 frames, the last at 0.248 seconds.
  for (int frame = 1; frame * step <= 0.25f; ++frame) {
    Step();
    for (const Ref<Label>& label : screen->GetComponentsInChildren<Label>()) {
      const float pixels = label->GetText() == "-131" ? DrawnPixels(*label) : 0.0f;
      // Frames in which nothing can be seen are skipped, not failed. The count after the loop
      // allows at most 12 of the 62, so a number that stays invisible cannot pass.
      if (pixels == 0.0f) continue;
      ++drawn;
      // The limit is a hair under 12 pixels, which leaves room for rounding in the scale.
      EXPECT_GE(pixels, 11.95f) << "at " << frame * step << " s";
    }
  }
  EXPECT_GE(drawn, 50) << "frames that drew the number";
}

TEST_F(SampleNumbersTest, NoNumberCoversAnotherCharactersInAnyFrame) {
  // Crowds of three to seven, hit together in four sweeps, sometimes critically, each seen in frames of its own length,
  // so that the numbers are caught at every stage of their pop and rise. A number names its character by its second
  // digit.
  constexpr float kMostShared = 0.05f;  // Of the smaller of two numbers, the most that the other may cover.
  for (std::uint32_t crowd = 0; crowd < 40; ++crowd) {
    // Each crowd has its own fixed seed, and all of its random values follow from it, so the crowd
    // number in a failure message is enough to repeat it.
    Random::Seed(1000 + crowd);
    step = Random::Range(0.008f, 0.045f);
    const int count = Random::Range(3, 8);
    const float spread = Random::Range(0.2f, 1.0f);
    // The crowd's emitters, and so their labels, and its characters go with these two.
    const Ref<Transform> texts = SceneObject::Create("Crowd")->GetTransform();
    texts->SetParent(screen->GetTransform(), Keep::LocalPose);
    const Ref<Transform> monsters = SceneObject::Create("Monsters")->GetTransform();
    std::vector<Ref<HUDText>> emitters;
    for (int i = 0; i < count; ++i) {
      const Ref<Transform> monster = SceneObject::Create("Goblin")->GetTransform();
      monster->SetParent(monsters, Keep::LocalPose);
      monster->SetPosition({Random::Range(-spread, spread), Random::Range(-0.35f, 0.35f), Random::Range(-1.0f, 1.0f)});
      const Ref<SceneObject> tag = Instantiate(At("Texts"), texts);
      tag->GetComponent<UIFollowTarget>()->target = monster;
      // From here the emitter moves only when UpdateOnce is called just before a text is added.
      tag->GetComponent<UIFollowTarget>()->enableUpdate = false;
      emitters.push_back(tag->GetComponent<HUDText>());
    }
    Step();
    for (int sweep = 0; sweep < 4; ++sweep) {
      for (int i = 0; i < count; ++i) {
        // The upper end is exclusive for integers, so one hit in four is critical. It gets a
        // larger font and a symbol prefix, which makes numbers of unequal size meet.
        const bool crit = Random::Range(0, 4) == 0;
        // As the battle's HUD shows a change: the emitter is brought over its character first.
        emitters[static_cast<std::size_t>(i)]->followTarget->UpdateOnce(false);
        emitters[static_cast<std::size_t>(i)]->Add(
            crit ? StrExt::Format("cri[FFFF00]-2{0}5[-]", i) : StrExt::Format("[FFFFFF]-1{0}0[-]", i), std::nullopt,
            0.0f, crit ? 38 : 28);
      }
      const float wait = Random::Range(0.1f, 0.7f);
      for (float time = 0; time < wait; time += step) {
        Step();
        std::vector<std::pair<char, Area>> numbers;
        for (const Ref<Label>& label : texts->GetObject().GetComponentsInChildren<Label>()) {
          // Finds the first minus, the one of the number; the closing colour tag has another one
          // after it. For character 3 the text holds -130 or -235, and two places on from the
          // minus is the 3. Characters run to 6 at most, so one digit is enough.
          const std::size_t minus = label->GetText().find('-');
          if (minus == std::string::npos || !label->IsActiveAndEnabled() || label->GetFinalAlpha() < 0.01f) continue;
          numbers.emplace_back(label->GetText()[minus + 2], label->GetAreaIn(&screen->GetTransform()));
        }
        for (std::size_t i = 0; i < numbers.size(); ++i) {
          for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            const auto& [one, a] = numbers[i];
            const auto& [other, b] = numbers[j];
            const Area shared = a.Overlap(b);
            // A character's own numbers are not compared with each other, and a pair that is apart
            // in either direction shares nothing.
            if (one == other || shared.Width() <= 0 || shared.Height() <= 0) continue;
            // The share is measured against the smaller area, so a small number hidden behind a
            // large critical one counts in full.
            const float smaller = std::min(a.Width() * a.Height(), b.Width() * b.Height());
            EXPECT_LE(shared.Width() * shared.Height() / smaller, kMostShared)
                << "crowd " << crowd << ", sweep " << sweep << ", " << time << " s: the numbers of " << one << " and "
                << other << " share " << shared.Width() << " by " << shared.Height();
          }
        }
      }
    }
    DestroyImmediate(texts->GetObject());
    DestroyImmediate(monsters->GetObject());
  }
}

TEST_F(ScriptTest, FloatingTextRecordsCarryOnlyTheSymbolsThatTheHudShows) {
  // Three records cover the cases: Burn is shown and has a font size, Oil is shown without one,
  // and Secret is kept off the HUD.
  RunLua(R"(StatusEffectDataManager.InitShow{
    {name = "Burn", visOnHud = 1, hudFontSize = 40, hudSymCodeNames = "burn", hudSymCodeIcons = "fire"},
    {name = "Oil", visOnHud = 1, hudSymCodeNames = "oil", hudSymCodeIcons = "drop"},
    {name = "Secret", visOnHud = 0, hudSymCodeNames = "no", hudSymCodeIcons = "no"}})");
  const auto hit = [](std::string_view buff) {
    return HPChangeArgs::Make(HPChangeEffect::Crit, HPChangeValueType::PlayerCrit, -9.0, buff, true);
  };
  // A hit carries the effect's icon code, whereas a status text below carries its name code.
  // Secret gives no symbol data, and an empty effect name still leaves the value of -9 intact.
  EXPECT_THAT(*hit("Burn").customData, testing::FieldsAre("fire", true, 40));
  EXPECT_FALSE(hit("Secret").customData);
  EXPECT_EQ(hit("").value, -9.0);

  // The second effect's icon comes before the first one's name, drop + burn, and the size of 40 is
  // Burn's. With Secret as the second, the name stands alone.
  EXPECT_THAT(*HPChangeArgs::Make("Burn", "Oil")->customData, testing::FieldsAre("dropburn", false, 40));
  EXPECT_EQ(HPChangeArgs::Make("Burn", "Secret")->customData->symbolCode, "burn");
  // The first effect decides whether there is a record at all: a hidden or unknown one gives none,
  // even though Oil could be shown.
  EXPECT_FALSE(HPChangeArgs::Make("Secret", "Oil"));
  EXPECT_FALSE(HPChangeArgs::Make("Unknown"));
}

}  // namespace
}  // namespace quillmoor
