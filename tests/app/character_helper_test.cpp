/*
 * Calls the CharacterHelper script table from Lua and checks the results there or on the C++
 * objects behind it. One fixture sets up a battle with an activated hero and a fighter and
 * publishes both as Lua globals that the scripts rely on. The other supplies a doll template for
 * avatars, whose creation reports back through a callback. Log messages that a test provokes on
 * purpose are taken out of the log by that same test.
 */
#include "characters/appearance/external_ai_loader.hpp"
#include "characters/entity/move_agent_ai.hpp"
#include "characters/player/player.hpp"
#include "rooms/room/room.hpp"
#include "support/battle_test.hpp"
#include "support/near.hpp"
#include "support/stage_test.hpp"

namespace quillmoor {
namespace {

class CharacterHelperTest : public BattleTest {
 protected:
  // Both characters are member initialisers, so they exist before this body activates the hero and
  // hands them to Lua.
  CharacterHelperTest() {
    hero->Activate();
    Step();
    SetGlobal("hero", hero);
    SetGlobal("heroName", hero->GetName());
    SetGlobal("heroObject", Ref(&hero->GetObject()));
    SetGlobal("brute", brute);
    RunLua("CH = CharacterHelper");
  }

  Ref<Player> hero = AddHero({.name = "Hero", .states = {{"Wave", "CharacterBaseState", "", "", 0.1f}}});
  Ref<FightableCharacter> brute = AddFighter({.name = "Brute", .at = {5, 0, 0}});
};

// The last three calls have no character or AI to work on, yet each must still run its callback,
// or a script waiting for it would never go on.
TEST_F(CharacterHelperTest, CharactersAreToldApartAndMissingOnesGiveNeutralAnswers) {
  RunLua(R"(
    assert(CH.GetPlayerID(heroName) == 1 and CH.GetPlayerObjNameByID(1) == heroName)
    assert(CH.IsRealPlayer(hero) and not CH.IsRealPlayer(brute) and not CH.IsBoss(brute))
    assert(CH.GetPlayerLuaInfo(1).maxSP == 100 and CH.GetPlayerLuaInfo(hero).maxSP == 100)

    assert(CH.GetPlayerID('Nobody') == 0 and CH.GetPlayerObjNameByID(9) == '' and CH.GetPlayerLuaInfo(9) == nil)
    assert(not CH.IsDead(nil) and not CH.IsHeroDead(3) and not CH.IsMaster('Nobody') and CH.GetPlayerMaxHP(9) == 0)
    assert(not CH.SetHeadIcon('Nobody', 'x') and CH.GetCurrentStateName(nil) == '')
    local calls = 0
    local function count() calls = calls + 1 end
    CH.SetupCustomization('Nobody', {}, count)
    CH.MoveToNPC(heroName, 'Nobody', count)
    CH.LoadExternalAI(heroObject, {}, count)
    assert(calls == 3)
  )");
  // Unlike the lookups above, this call raises a Lua error instead of giving a neutral answer.
  EXPECT_THAT(ErrorOf("CH.ResetCharacterNetworkRole(1, 'master')"), testing::HasSubstr("no network role"));
}

// The pattern 'Pot' matches both nodes, the inactive one too, while '^Pot.$' allows one character
// after "Pot" and so matches Pot1 alone. 'Props/Props' finds nothing because a search below a node
// leaves out the node itself.
TEST_F(CharacterHelperTest, NodesAreFoundByPathAndPatternAndOnlyActiveOnesAreMarkers) {
  const auto props =
      MakeObject("{name: Props, /Pot1: {position: [3, 0, 3]}, /Pot12: {active: false, position: [9, 0, 9]}}");
  props->SetName("Props");
  props->GetTransform().SetParent(room->GetSceneRoot());
  RunLua(R"(
    assert(#CH.QuerySceneTransforms('Pot') == 2 and #CH.QuerySceneTransforms('Props/^Pot.$') == 1)
    assert(#CH.QuerySceneTransforms('Props/Props') == 0 and #CH.QuerySceneTransforms('Nowhere/.') == 0)
    CH.SetPosition(heroObject, 'Pot1')
    CH.SetPosition(heroObject, 'Pot12')
  )");
  EXPECT_EQ(log.Take("Unable to locate Nowhere"), 1);
  // The second SetPosition names the inactive Pot12 and must leave the hero at Pot1.
  EXPECT_TRUE(Near(PositionOf(hero), {3, 0, 3}));
}

// SetPlayerHPByRatio takes its share of the current HP, 0.5 of 800 being 400. The other two use
// the maximum of 1000: 0.5 sets 500, and adding 0.25 gives 750, a ratio of 0.75.
TEST_F(CharacterHelperTest, RatiosAreOfTheRightWhole) {
  RunLua(R"(
    CH.SetPlayerHP(800)
    CH.SetPlayerHPByRatio(0.5)
    assert(CH.GetSelfHPValue() == 400)
    CH.ChangeCharacterHPByRatio(heroName, 0.5)
    assert(CH.GetSelfHPValue() == 500)
    CH.IncreaseSelfHPByRatio(0.25)
    assert(CH.GetSelfHPRatioAll() == 0.75)
  )");
}

// The second run of the state is started without a callback, so a count of 2 would mean that the
// first callback had outlived its run.
TEST_F(CharacterHelperTest, AStateReportsItsFinishOnce) {
  RunLua("waves = 0; CH.ChangeStateByNameByCharacter(heroObject, 'Wave', function() waves = waves + 1 end)");
  StepSeconds(0.5f);
  RunLua("CH.ChangeStateByName(heroName, 'Wave')");
  StepSeconds(0.5f);
  EXPECT_EQ(Eval<int>("waves"), 1);
}

// The empty name in the list must be skipped, and the buff must reach the player's second hero
// without activating it.
TEST_F(CharacterHelperTest, AWaitingHeroGetsItsPlayersBuffsAndGoesOnWaiting) {
  DefineEffect("Haste");
  const auto waiting = AddHero({.name = "Second"}, "heroID = 2, heroSlotIndex = 2");
  RunLua("CH.AddBuffsToPlayer(1, {'', 'Haste'}, 1, false)");
  EXPECT_TRUE(hero->ContainsStatusEffect("Haste") && waiting->ContainsStatusEffect("Haste"));
  EXPECT_TRUE(hero->isActivated && !waiting->isActivated);
}

// The ally stands nearest but is no player's hero, so the first call moves nothing. Of the two
// heroes added later, the one 9 away wins over the one 20 away.
TEST_F(CharacterHelperTest, AHeroIsTeleportedToTheNearestOtherHeroOfItsSide) {
  AddFighter({.name = "Ally", .faction = hero->faction(), .at = {0, 0, 2}});
  RunLua("CH.TeleportToNearestPlayer(1)");
  EXPECT_TRUE(Near(PositionOf(hero), {0, 0, 0}, 0.1f));

  AddHero({.name = "Far", .at = {0, 0, 20}}, "playerID = 2")->Activate();
  AddHero({.name = "Near", .at = {0, 0, -9}}, "playerID = 3")->Activate();
  RunLua("CH.TeleportToNearestPlayer(1)");
  EXPECT_TRUE(Near(PositionOf(hero), {0, 0, -9}, 0.1f));
}

// 1.5 ends at the maximum and -3 at zero. The SP ratio applies to the current 80, so 0.25 leaves
// 20.
TEST_F(CharacterHelperTest, FuryIsClampedAndAnSPRatioIsOfWhatIsLeft) {
  RunLua("CH.SetPlayerFuryRatio(1.5)");
  EXPECT_EQ(hero->furyValue(), FightableCharacter::MAX_FURY_VALUE());
  RunLua("CH.SetPlayerFuryValue(-3) CH.SetPlayerSP(80) CH.SetPlayerSPByRatio(0.25)");
  EXPECT_EQ(hero->furyValue(), 0);
  EXPECT_EQ(hero->curSP(), 20);
}

// The number given to AddListener counts the character's object as well: 3 stands for the object,
// 'coin' and '12'. Player 9 has no hero, so 'Lost' must not show up.
TEST_F(CharacterHelperTest, TheHudHearsOnlyOfHeroesThatExist) {
  RunLua(R"(
    local heard = {}
    local function listen(event, count)
      MessengerLuaHelper.AddListener(event, count, function(object, ...)
        assert(object == heroObject)
        table.insert(heard, table.concat({event, ...}, ' '))
      end)
    end
    listen('OnShowFloatingCharGoldTips', 3)
    listen('OnHideFloatingCharGoldTips', 1)
    listen('OnSetOnlineTitle', 2)
    CH.ShowSelfGoldTips('coin', '12')
    CH.HideSelfGoldTips()
    CH.SetPlayerOnlineTitle(9, 'Lost')
    CH.SetPlayerOnlineTitle(1, 'Away')
    told = table.concat(heard, ', ')
  )");
  EXPECT_EQ(Eval<std::string>("told"),
            "OnShowFloatingCharGoldTips coin 12, OnHideFloatingCharGoldTips, OnSetOnlineTitle Away");
}

class AvatarTest : public StageTest {
 protected:
  AvatarTest()
      : StageTest({{"character/Doll.yaml", "{ExternalAILoader: {}, RichAIEx: {}, MoveAgentAI: {}, /Hat: {}}"}}) {}
};

TEST_F(AvatarTest, AnAvatarIsAnInertCopyOnItsParentsLayerAndAMissingTemplateGivesNil) {
  const auto stand = SceneObject::Create("Stand");
  stand->SetLayer(5);
  SetGlobal("stand", Ref(&stand->GetTransform()));
  RunLua(R"(
    CharacterHelper.CreateUIAvatar(stand, 'Doll', 0, function(made) avatar = made; note('doll') end)
    CharacterHelper.CreateCharacter('Ghost', function(made) note(made == nil and 'no ghost') end)
  )");
  // The two creations may finish in either order, so the test waits for both notes and compares
  // them unordered.
  ASSERT_TRUE(WaitUntil([&] { return Eval<int>("#notes") == 2; }));
  EXPECT_THAT(TakeNotes(), testing::UnorderedElementsAre("doll", "no ghost"));
  EXPECT_EQ(log.Take("No prefab is found of name [Ghost]"), 1);
  EXPECT_THAT(log.TakeErrors(), testing::Each(testing::StartsWith("[Resource]")));

  const auto avatar = Eval<Ref<SceneObject>>("avatar");
  // The layer must reach the copy's children too, so the check reads the hat and not the doll's
  // root.
  EXPECT_EQ(stand->GetTransform().Find("Doll/Hat")->GetObject().GetLayer(), 5);
  EXPECT_FALSE(avatar->GetComponent<ExternalAILoader>()->autoLoad);
  EXPECT_FALSE(avatar->GetComponent<MoveAgentAI>()->IsEnabled());
}

}  // namespace
}  // namespace quillmoor
