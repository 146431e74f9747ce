/*
 * Tests the CharacterHelper functions that scripts call, by running Lua and then checking the
 * state of characters, effects, materials and messages. Three fixtures serve this: a plain battle
 * with a hero and a fighter, a running room whose hero has a face, a hand and skills, and a stage
 * for loading avatars. Their constructors publish characters as Lua globals, and the scripts leave
 * results in other globals or in notes that the C++ side reads. A test that provokes log messages
 * takes them out itself.
 */
#include "characters/appearance/character_customization.hpp"
#include "characters/appearance/external_ai_loader.hpp"
#include "characters/appearance/face_controller.hpp"
#include "characters/entity/move_agent_ai.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/found_skill.hpp"
#include "characters/player/player.hpp"
#include "content/tables/companion_data.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "render/effects/fx_manager.hpp"
#include "replication/custom_room_message.hpp"
#include "rooms/room/room.hpp"
#include "statemachine/animation/animation_receivers.hpp"
#include "statuseffects/cooldown_status.hpp"
#include "support/battle_test.hpp"
#include "support/hero_test.hpp"
#include "support/near.hpp"
#include "support/stage_test.hpp"
#include "ui/hud/character_head_info.hpp"

namespace quillmoor {
namespace {

class CharacterHelperTest : public BattleTest {
 protected:
  // The hero and the fighter are built by the member initialisers below, which run before this
  // body. Activation and one step come first, so the scripts start with an active hero.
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

// Lookups that find nobody answer with 0, an empty string, nil or false. Calls that take a
// callback still run it when there is nothing to do, so a waiting script goes on; hence the count
// of 3.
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
  // There is no neutral answer for a change of network role, so the script gets an error.
  EXPECT_THAT(ErrorOf("CH.ResetCharacterNetworkRole(1, 'master')"), testing::HasSubstr("no network role"));
}

// A plain pattern may match anywhere in a name: 'Pot' finds Pot1 and Pot12. With a path in front,
// only nodes below Props are searched, and '^Pot.$' rejects Pot12 for its second digit.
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
  // Pot12 can be queried although it is inactive, but it can't serve as a marker, so the hero
  // stays where Pot1 put it.
  EXPECT_TRUE(Near(PositionOf(hero), {3, 0, 3}));
}

// The whole differs by function. Setting the player's HP by ratio uses what is left, 0.5 * 800 =
// 400; changing a character's HP by ratio sets half of the maximum 1000, so 500; the increase adds
// a quarter of the maximum, which makes 750.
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

// The callback belongs to the run it was passed to. Entering 'Wave' again by another function and
// letting it end must not call it a second time.
TEST_F(CharacterHelperTest, AStateReportsItsFinishOnce) {
  RunLua("waves = 0; CH.ChangeStateByNameByCharacter(heroObject, 'Wave', function() waves = waves + 1 end)");
  StepSeconds(0.5f);
  RunLua("CH.ChangeStateByName(heroName, 'Wave')");
  StepSeconds(0.5f);
  EXPECT_EQ(Eval<int>("waves"), 1);
}

// Player 1 owns both heroes, but only the first is active. The buff has to reach the second one as
// well without waking it.
TEST_F(CharacterHelperTest, AWaitingHeroGetsItsPlayersBuffsAndGoesOnWaiting) {
  DefineEffect("Haste");
  const auto waiting = AddHero({.name = "Second"}, "heroID = 2, heroSlotIndex = 2");
  RunLua("CH.AddBuffsToPlayer(1, {'', 'Haste'}, 1, false)");
  EXPECT_TRUE(hero->ContainsStatusEffect("Haste") && waiting->ContainsStatusEffect("Haste"));
  EXPECT_TRUE(hero->isActivated && !waiting->isActivated);
}

// Being on the same side is not enough: the ally 2 away is a fighter and no hero, so the hero
// stays put. With two real candidates, distance decides, 9 against 20.
TEST_F(CharacterHelperTest, AHeroIsTeleportedToTheNearestOtherHeroOfItsSide) {
  AddFighter({.name = "Ally", .faction = hero->faction(), .at = {0, 0, 2}});
  RunLua("CH.TeleportToNearestPlayer(1)");
  EXPECT_TRUE(Near(PositionOf(hero), {0, 0, 0}, 0.1f));

  AddHero({.name = "Far", .at = {0, 0, 20}}, "playerID = 2")->Activate();
  AddHero({.name = "Near", .at = {0, 0, -9}}, "playerID = 3")->Activate();
  RunLua("CH.TeleportToNearestPlayer(1)");
  EXPECT_TRUE(Near(PositionOf(hero), {0, 0, -9}, 0.1f));
}

// Fury is held between 0 and its maximum, as 1.5 and -3 show. For SP the ratio is taken of the 80
// just set, not of the full amount, so 0.25 gives 20.
TEST_F(CharacterHelperTest, FuryIsClampedAndAnSPRatioIsOfWhatIsLeft) {
  RunLua("CH.SetPlayerFuryRatio(1.5)");
  EXPECT_EQ(hero->furyValue(), FightableCharacter::MAX_FURY_VALUE());
  RunLua("CH.SetPlayerFuryValue(-3) CH.SetPlayerSP(80) CH.SetPlayerSPByRatio(0.25)");
  EXPECT_EQ(hero->furyValue(), 0);
  EXPECT_EQ(hero->curSP(), 20);
}

// Each listener is registered with its full number of arguments, the hero's object included, which
// is why hiding the tips counts 1. The joined text also fixes the order of the events.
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

// The marker has its own scale of 5 so that the test can tell whether it is copied. The expected 3
// comes from setting 2 and then multiplying by 1.5.
TEST_F(CharacterHelperTest, ObjectsAreScaledTurnedAndPutOnMarkers) {
  const auto marker = MakeObject("{position: [3, 0, 4], rotation: [0, 90, 0], scale: 5}");
  marker->SetName("Door");
  marker->GetTransform().SetParent(room->GetSceneRoot());
  const Transform& place = hero->GetTransform();

  RunLua("CH.SetCharacterScale(heroObject, 2) CH.ScaleCharacter(heroObject, 1.5) CH.SetRotation(heroObject, 'Door')");
  // SetRotation takes only the marker's turn; the hero must not have moved to it.
  EXPECT_TRUE(Near(place.GetPosition(), Vector3::zero, 0.1f));
  EXPECT_TRUE(Near(place.Forward(), Vector3::right));
  RunLua("CH.RotateAroundUp(heroObject, 90)");
  // The marker's 90 degrees faced the hero right, and 90 more turn it to face back.
  EXPECT_TRUE(Near(place.Forward(), Vector3::back));
  RunLua("CH.SetTransform(heroObject, 'Door')");
  EXPECT_TRUE(Near(place.GetPosition(), {3, 0, 4}));
  EXPECT_TRUE(Near(place.Forward(), Vector3::right));
  EXPECT_EQ(place.GetLocalScale(), Vector3(3, 3, 3));
}

// The last argument of the initial-state calls decides whether the state is entered at once: false
// leaves the hero in 'Idle', true puts it in 'Wave'. StopMove turns 'Wave' into 'Idle', but with
// isDead set it must leave 'Dead' alone.
TEST_F(CharacterHelperTest, StatesAreSetAndAHeroIsStoppedUnlessItIsDead) {
  RunLua(R"(
    local function state() return CH.GetCurrentStateName(heroObject) end
    CH.SetInitialStateName(heroName, 'Wave', false)
    assert(state() == 'Idle')
    CH.SetInitialStateNameByCharacter(heroObject, 'Wave', true)
    assert(state() == 'Wave')
    CH.StopMove(heroName)
    assert(state() == 'Idle')
    CH.ChangePlayerStateByID(1, 'Juggle')
    CH.ChangePlayerStateByID(1, 'Dead')
    hero.isDead = true
    CH.StopMove(heroName)
    assert(state() == 'Dead')
    CH.ForceTransStateAnimOnce(heroObject)
  )");
  // The template has no such state, so the change is refused with a message and the next one still
  // works.
  EXPECT_EQ(log.Take("Cannot find state [Juggle] on character"), 1);
  EXPECT_TRUE(hero->GetComponent<LegacyAnimationCallback>()->forceTransTimeOnce);
}

// The walker starts at z = 10 and the NPC stands at 16. The NPC is still inactive when the walker
// sets out and is activated on the way, so an inactive target is enough to begin with.
TEST_F(CharacterHelperTest, AHeroSetsOutForAFarNPCAndStaysPutAtANearOne) {
  const auto walker =
      AddHero({.name = "Walker", .at = {0, 0, 10}, .states = {{"MoveTo", "PlayerMoveToState"}}}, "heroID = 2");
  walker->Activate();
  const auto smith = SceneObject::Create("Smith", room->GetSceneRoot());
  smith->GetTransform().SetPosition({0, 0, 16});
  smith->SetActive(false);
  Step();
  SetGlobal("walkerName", walker->GetName());
  RunLua(
      "arrivals = 0; function visit() CH.MoveToNPC(walkerName, 'Smith', function() arrivals = arrivals + 1 end) end");

  RunLua("visit()");
  EXPECT_EQ(walker->GetCurrentStateName(), "MoveTo");
  log.Take("Unknown type to proto:relativeOffset");  // No record can carry that flag to the replicas.
  smith->SetActive(true);
  // It has arrived within a gap of 1.5 and its own radius.
  for (const auto [z, arrivals] : {std::pair(13.9f, 0), {14.1f, 1}}) {
    // Putting the walker at 13.9 leaves 2.1 to go, and 14.1 leaves 1.9. The callback must come
    // only at the second spot, so the limit lies between the two.
    walker->moveAgent->TeleportSimple({0, 0, z});
    Step(3);
    EXPECT_EQ(Eval<int>("arrivals"), arrivals);
  }

  // From here the walker is already near enough, so the visit calls back at once and never enters
  // 'MoveTo'.
  walker->ChangeToIdleState();
  RunLua("visit()");
  EXPECT_EQ(Eval<int>("arrivals"), 2);
  EXPECT_EQ(walker->GetCurrentStateName(), "Idle");
}

// A final `true` asks for the effect's row in the status table. Haste has one for level 2, Might
// has none and causes the one expected error, and Ward, picked up as an item, needs no row.
TEST_F(CharacterHelperTest, BuffsComeFromTheTableOnlyWhenAskedAndTheDeadPickNothingUp) {
  for (const char* name : {"Haste", "Might", "Ward", "Luck"}) DefineEffect(name);
  RunLua(R"(
    StatusEffectDataManager.Init{{name = 'Haste', level = 2}}
    CH.AddBuffToCharacter(heroObject, 'Haste', 2, true)
    CH.AddBuffsToCharacter(heroObject, {'Might'}, 2, true)
    CH.OnEffectItemPicked('Ward')
    CH.UpdatePlayerInfo(1, {spBallRatio = 0.25})
    CH.SetPlayerSP(10)
    CH.OnSPBallPicked()
    hero.isDead = true
    CH.OnEffectItemPicked('Luck')
    CH.OnSPBallPicked()
    hero.isDead = false
  )");
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("Cannot find status config: Might - 2"));
  // The ball gives 0.25 of the maximum SP of 100, so 10 becomes 35. The pick-up made while dead
  // would have raised it to 60.
  EXPECT_EQ(hero->curSP(), 35);
  EXPECT_TRUE(hero->ContainsStatusEffect("Haste") && hero->ContainsStatusEffect("Ward"));
  EXPECT_FALSE(hero->ContainsStatusEffect("Luck"));

  // Haste and Ward carry different buff types, so removing skill buffs takes the first and leaves
  // the second.
  hero->RemoveBuffs(BuffType::PlayerSkillBuff);
  Step();
  EXPECT_TRUE(!hero->ContainsStatusEffect("Haste") && hero->ContainsStatusEffect("Ward"));
}

// Enhancements of different keys add up, while a second one under the same key takes the place of
// the first: 0.25 + 1 = 1.25, not 1.75. Removing the belt leaves the ring's 0.25.
TEST_F(CharacterHelperTest, AnEnhancementReplacesThatOfItsKey) {
  RunLua(R"(
    CH.RegisterSelfEnhancement('ring', {attackEnh = 0.5})
    CH.RegisterSelfEnhancement('ring', {attackEnh = 0.25})
    CH.RegisterSelfEnhancement('belt', {attackEnh = 1})
    assert(hero.enhancement.attackEnh == 1.25)
    CH.UnregisterSelfEnhancement('belt')
    assert(hero.enhancement.attackEnh == 0.25)
  )");
}

// Swapping the table doesn't touch the hero's fields, so attack stays 100 although the new table
// says 1. UpdatePlayerInfo does reach the hero, which then counts as a robot and no longer as a
// real player. Levelling up restores both the 50 lost HP and the SP.
TEST_F(CharacterHelperTest, AHerosTableIsReplacedOrReadAnewAndALevelRefillsIt) {
  RunLua(R"(
    local swapped, tutorial = {attack = 1}, {}
    CH.SetPlayerLuaDataByCharacter(heroObject, swapped)
    assert(CH.GetPlayerLuaInfo(1) == swapped and hero.attack == 100)
    CH.SwitchTutorialPlayerInfo(tutorial)
    assert(CH.GetPlayerLuaInfo(hero) == tutorial and CH.GetPlayerLuaInfo(nil) == nil)

    CH.UpdatePlayerInfo(1, {isRobot = true})
    CH.ChangeCharacterHPByValue(heroName, -50)
    assert(CH.GetPlayerCurrentHP(1) == 950 and CH.GetPlayerMaxHP(1) == 1000)
    assert(CH.IsRobotPlayer(hero) and not CH.IsRealPlayer(hero) and not CH.IsMonsterPlayer(hero))
    CH.LevelUp()
    assert(CH.GetSelfHPRatio() == 1 and hero.curSP == 100)
  )");
}

TEST_F(CharacterHelperTest, ANamedCharacterIsInitialisedOnlyIfItIsAPlayer) {
  // Made from a template directly and added to the room by hand, so this player hasn't had its
  // info set when the script names it. The fighter gets the same call and must keep its 1000 HP.
  const auto bare = Instantiate(FighterTemplate({.name = "Guest", .type = "Player"}))->GetComponent<Player>();
  RoomStatic::AddCharacter(bare);
  SetGlobal("bare", bare);
  RunLua(R"(
    CH.SetPlayerInfo(bare.name, {maxHP = 400, curHP = 300})
    CH.SetPlayerInfo(brute.name, {maxHP = 400})
    assert(bare.curHP == 300 and brute.maxHP == 1000)
  )");
}

// Head plates are refused with false for an unknown name or nil. Player 9 has no character, so
// 'unheard' opens no bubble.
TEST_F(CharacterHelperTest, PlatesAndBubblesAreGivenToTheCharacterMeant) {
  const auto plate = MakeObject("{CharacterHeadInfo: }");
  SetGlobal("plate", Ref(&plate->GetTransform()));
  std::vector<std::pair<std::string, OpenDialogueEventArgs::TextType>> bubbles;
  Messenger::AddListener(MessengerEvents::ON_OPEN_DIALOGUE3D,
                         Callback<OpenDialogueEventArgs>(
                             [&](OpenDialogueEventArgs args) { bubbles.emplace_back(args.text, args.textType); }));
  RunLua(R"(
    assert(CH.SetHeadInfo(heroName, plate, true) and CH.SetHeadIconByCharacter(heroObject, 'knight'))
    assert(not CH.SetHeadInfo('Nobody', plate, false) and not CH.SetHeadInfoByCharacter(nil, plate, false))
    CH.OpenDialogue3D(1, 'greeting')
    CH.OpenDialogue3D(9, 'unheard')
    CH.OpenDialogue3DWithText(1, '[b]Hi', true)
  )");
  EXPECT_EQ(hero->headInfo, plate->GetComponent<CharacterHeadInfo>());
  // This is where the `true` passed to SetHeadInfo ends up.
  EXPECT_TRUE(hero->headInfo->ignoreLvFmt);
  EXPECT_EQ(hero->headIcon, "knight");
  using enum OpenDialogueEventArgs::TextType;
  // The first bubble carries a dialogue's ID and the second literal text; the `true` in that call
  // marks it as rich text.
  EXPECT_THAT(bubbles, testing::ElementsAre(testing::Pair("greeting", DialogueID), testing::Pair("[b]Hi", RichText)));
}

TEST_F(CharacterHelperTest, ADestroyedCharacterLeavesTheRoomAtOnce) {
  // Copied beforehand, because the name is still needed once the character has been destroyed.
  const std::string name = brute->GetName();
  RunLua("CH.DestroyCharacter(brute.name)");
  // The room forgets the character within the call, before any step; its reference is tested only
  // after one.
  EXPECT_FALSE(RoomStatic::GetCharacter(name));
  Step();
  EXPECT_FALSE(brute);
}

// A hero with the parts these tests look at. The mouth texture is a grid of 4 by 1 cells, and each
// animation lists the cells it shows, numbered from 1. Hand lies 1 to the side, so an effect bound
// to it can be told from one at the hero's root.
constexpr char kDoll[] = R"(
from: Hero
AIBehaviorManager:
CharacterCustomization: {mainWeaponRoot: Hand}
AvatarFXController: {fxDatas: [Aura]}
FaceController:
  mouth: Mouth
  gridMouth: [4, 1]
  animations: [{mouthFrames: [1]}, {mouthFrames: [2]}, {mouthFrames: [3, 3, 4]}]
/Mouth: {MeshRenderer: {materials: {shader: skin.shader}}}
/Hand: {position: [1, 0, 0]}
)";

constexpr char kSkin[] = "name: Skin\nproperties: {_GlowColor: [0, 0, 0, 1]}\n---\n#fragment\n";

/// In a running room, whose heroes have skills and effects.
class CharacterHelperInRoomTest : public HeroTest {
 protected:
  // The templates go to the base class because the members below spawn from them. Player 7's hero
  // has 50 of 100 HP, on which the ratio checks rest.
  CharacterHelperInRoomTest()
      : HeroTest({{"character/Doll.yaml", kDoll}, {"character/skin.shader", kSkin}, {"effect/Flash.yaml", "{}"}}) {
    hero->SetHeroSlotIndex(1);
    hero->Initialize(Table("{playerID = 7, heroID = 1, faction = 1, maxHP = 100, curHP = 50, level = 1}"));
    Step();
    SetGlobal("hero", hero);
    RunLua("CH = CharacterHelper");
  }

  Ref<Player> hero = Spawn("Doll")->GetComponent<Player>();
  // Must stay declared after `hero`: members are initialised in order of declaration, and this one
  // searches the hero's children.
  Ref<Renderer> mouth = hero->GetComponentInChildren<Renderer>();
};

// The second hero has 150 of 300 HP, so the player's heroes together have 200 of 400, a ratio of
// 0.5. An unknown player gives 0.
TEST_F(CharacterHelperInRoomTest, HeroesAreFoundBySlotAndAPuppetCountsAsItsOwners) {
  SetGlobal("second", MakeSelf("maxHP = 300, curHP = 150", 2));
  const auto wolf = Spawn("Wolf")->GetComponent<Monster>();
  // One puppet belongs to the hero and one to a monster. The first must answer with its owner's
  // player ID, 7, and the second with 0, as no player stands behind it.
  for (const auto& [name, owner] : {std::pair<const char*, Ref<FightableCharacter>>("mine", hero), {"wolfs", wolf}}) {
    const auto totem = Spawn("Totem")->GetComponent<Puppet>();
    totem->GetObject().SetName(name);
    totem->Setup(PuppetDataManager::GetPuppetData(1).get(), owner, false, "", 0, 0.0f);
    SetGlobal(name, totem);
  }
  RunLua(R"(
    assert(CH.GetPlayerByID(7) == hero and CH.GetPlayerObjByID(7) == hero.object and CH.GetPlayerObjByID(8) == nil)
    assert(CH.GetPlayerByHeroID(7, 2) == second and CH.GetSelfPlayerByHeroID(2) == second)
    assert(CH.GetPlayerByHeroID(8, 2) == nil and CH.GetPlayerHPRatioAll(7) == 0.5 and CH.GetPlayerHPRatioAll(8) == 0)
    assert(CH.GetPlayerIDByFightable(mine) == 7 and CH.GetPlayerIDByFightable(wolfs) == 0)
    assert(CH.GetFactionByMonsterSpawnInfo(nil) == 0)
    assert(CH.QueryTransforms(hero.transform, '^Hand$')[1].parent == hero.transform)
    second.isDead = true
    assert(CH.IsHeroDead(2) and not CH.IsHeroDead(1))
  )");
}

// A maximum of 0 must give a ratio of 0 instead of a division by zero. The new attributes refill
// the HP to 120 and turn an attack of 7.5 into 8, while armour keeps its fraction. The hero is no
// monster, so the same call leaves its 100 alone.
TEST_F(CharacterHelperInRoomTest, AMonstersNewAttributesLeaveItWhole) {
  const auto wolf = Spawn("Wolf")->GetComponent<Monster>();
  RoomStatic::AddCharacter(wolf);
  SetGlobal("wolf", wolf);
  RunLua(R"(
    wolf.maxHP = 0
    assert(CH.GetMonsterHPRatio(wolf) == 0)
    CH.UpdateMonsterAttributes(wolf.name, {maxHP = 120, attack = 7.5, armor = 2.5})
    assert(wolf.curHP == 120 and wolf.attack == 8 and wolf.defence == 0 and wolf.curArmor == 2.5)
    wolf.curHP = 30
    assert(CH.GetMonsterHPRatio(wolf) == 0.25)
    CH.UpdateMonsterAttributes(hero.name, {maxHP = 1})
    assert(hero.maxHP == 100)
  )");
}

TEST_F(CharacterHelperInRoomTest, OnlyAssistSkillsCoolDownAtOnceAndChargedSkillsGainAUse) {
  // Held by reference, so the values read after the script are the live ones. Slot 0 holds an
  // ordinary skill and slot 3 an assist skill.
  auto& slash = hero->cooldown->GetSkillCooldownData(*FoundSkill::InSlot(0, hero));
  auto& summon = hero->cooldown->GetSkillCooldownData(*FoundSkill::InSlot(3, hero));
  slash.cdTime = summon.cdTime = 3;
  // Ten hits fill the gauge and two uses can be stored. Filling the gauge must add a single use,
  // not all that fit.
  slash.maxHitsValue = slash.hitsRequirement = 10;
  slash.maxStoreTimes = 2;
  RunLua("CH.ResetPlayerAssistSkills() CH.FillSkillsHitsValue() CH.SetSelfPlayerComboCount(12)");
  EXPECT_EQ(std::pair(slash.cdTime, summon.cdTime), std::pair(3.0f, 0.0f));
  EXPECT_EQ(slash.storeTimes, 1);
  EXPECT_EQ(hero->comboCount, 12);
}

// Creates a weapon for the hero, since the script is to hide it and the check needs an object to
// look at.
TEST_F(CharacterHelperInRoomTest, LooksReachMaterialsRenderersAndWeapons) {
  const Ref<SceneObject> sword = hero->customization->data.weapon.main = SceneObject::Create("Sword");
  RunLua(R"(
    assert(CH.GetMainWeaponRootByCharacter(hero.object).name == 'Hand')
    CH.SetUIAvatarGray(hero.object, true)
    CH.SetCharacterBrightness(hero.object, 0.5)
    CH.EnableWeaponByCharacter(hero.object, false)
    CH.EnableCharacterRenderByCharacter(hero.object, false)
    CH.SetShadowAvailableByCharacter(hero.object, false)
    CH.ResetCharacterDynamicBones(hero.object)
  )");
  EXPECT_TRUE(mouth->GetMaterial()->IsKeywordEnabled("_GRAY"));
  EXPECT_EQ(mouth->GetMaterial()->GetFloat("_Brightness"), 0.5f);
  // The negated "or" demands that both the sword and the mouth's renderer are off.
  EXPECT_FALSE(sword->IsActiveSelf() || mouth->IsEnabled());

  // The script above left the renderer disabled, so the second round also shows that activating
  // the hero turns it back on.
  for (const bool active : {false, true}) {
    SetGlobal("active", active);
    RunLua("CH.SetSelfPlayerActive(active)");
    EXPECT_EQ(hero->GetObject().IsActiveSelf(), active);
    EXPECT_EQ(mouth->IsEnabled(), active);
  }
}

TEST_F(CharacterHelperInRoomTest, AFaceReturnsToTheDefaultThatWasSet) {
  // Turns the texture offset back into the cell number of the template: an offset of 0.5 is 0.5 *
  // 4 + 1 = cell 3.
  const auto mouthCell = [&] { return mouth->GetMaterial()->GetTextureOffset("_MainTex").x * 4 + 1; };
  // Animation indices start at 0. The default, 1, shows cell 2, and index 2 runs through cells 3,
  // 3 and 4.
  RunLua(R"(
    CH.SetDefaultFaceAnimIndexByCharacter(hero.object, 1)
    CH.SetMouthAnimSpeed(hero.object, 0.1)
    CH.ChangeFaceAnimIndexByCharacter(hero.object, 2, true)
  )");
  StepSeconds(0.5f);
  EXPECT_EQ(mouthCell(), 3);
  // By now the changed animation is over, and the face must show the default's cell 2 and not that
  // of the first animation.
  StepSeconds(3);
  EXPECT_EQ(mouthCell(), 2);
}

TEST_F(CharacterHelperInRoomTest, EffectsPlayOnTheCharacterOrItsBone) {
  for (const char* name : {"Glow", "Flash"}) Preload(name);
  SetGlobal("onBone", FXBindType::Bone);
  // Counted beforehand, so that copies already playing don't matter; the two calls below must add
  // exactly one each.
  const std::size_t glows = Playing("Glow").size();
  RunLua(R"(
    CH.PlayFX(hero.name, 'Glow', false)
    CH.PlayUIAvatarFXs(hero.object, {'Glow'})
    CH.PlayFX(hero.name, 'Flash', onBone, 'Hand', false, Vector3(0, 2, 0), Vector3.zero, Vector3.one)
  )");
  FXManager::Instance().Update();
  EXPECT_EQ(Playing("Glow").size(), glows + 2);
  // The hand's own offset (1, 0, 0) and the (0, 2, 0) passed by the script add up to (1, 2, 0)
  // from the hero.
  EXPECT_TRUE(Near(Playing("Flash").at(0)->GetTransform().GetPosition(),
                   hero->GetTransform().GetPosition() + Vector3(1, 2, 0), 0.01f));
}

// The Lua table has to arrive at C++ listeners as a typed message with all three fields filled.
TEST_F(CharacterHelperInRoomTest, AServersCustomMessageIsBroadcastInTheRoom) {
  std::string heard;
  Messenger::AddListener("OnReceiveCustomRoomMessage", Callback<CustomRoomMessage>([&](CustomRoomMessage message) {
                           heard = Format("{0} {1} {2}", message.sender, message.type, message.message);
                         }));
  RunLua("CH.ReceiveCustomRoomMessage{sender = 3, type = 'cheer', message = 'go'}");
  EXPECT_EQ(heard, "3 cheer go");
}

class AvatarTest : public StageTest {
 protected:
  // The doll carries the AI parts that an avatar must have switched off, and a child to check the
  // layer on.
  AvatarTest()
      : StageTest({{"character/Doll.yaml", "{ExternalAILoader: {}, RichAIEx: {}, MoveAgentAI: {}, /Hat: {}}"}}) {}
};

TEST_F(AvatarTest, PreloadingMakesNoCopyAndLetsTheNextAvatarComeAtOnce) {
  // Notes the number of arguments, which tells a callback without any (0) from one that is passed
  // nil (1).
  RunLua("CharacterHelper.PreloadUIAvatar('Doll', function(...) note(select('#', ...)) end)");
  ASSERT_TRUE(WaitUntil([&] { return Eval<int>("#notes") == 1; }));
  EXPECT_FALSE(SceneObject::Find("Doll(Clone)"));
  RunLua(
      "CharacterHelper.CreateUIAvatar(SceneObject.New('Stand').transform, 'Doll', 0, function(made) note(made.name) "
      "end)");
  // There is no wait after the creation, so its note must have been written during the call. The
  // copy's name is 'Doll', without a "(Clone)" ending.
  EXPECT_THAT(TakeNotes(), testing::ElementsAre("0", "Doll"));
}

TEST_F(AvatarTest, AnAvatarIsAnInertCopyOnItsParentsLayerAndAMissingTemplateGivesNil) {
  const auto stand = SceneObject::Create("Stand");
  stand->SetLayer(5);
  SetGlobal("stand", Ref(&stand->GetTransform()));
  // One template exists and the other doesn't. The failed creation must still call back, with nil,
  // and its note is written only in that case.
  RunLua(R"(
    CharacterHelper.CreateUIAvatar(stand, 'Doll', 0, function(made) avatar = made; note('doll') end)
    CharacterHelper.CreateCharacter('Ghost', function(made) note(made == nil and 'no ghost') end)
  )");
  ASSERT_TRUE(WaitUntil([&] { return Eval<int>("#notes") == 2; }));
  EXPECT_THAT(TakeNotes(), testing::UnorderedElementsAre("doll", "no ghost"));
  EXPECT_EQ(log.Take("No prefab is found of name [Ghost]"), 1);
  // What remains in the log after the expected message may only come from the resource loader.
  EXPECT_THAT(log.TakeErrors(), testing::Each(testing::StartsWith("[Resource]")));

  const auto avatar = Eval<Ref<SceneObject>>("avatar");
  // Checks a child, because setting the layer on the root alone would leave the hat behind.
  EXPECT_EQ(stand->GetTransform().Find("Doll/Hat")->GetObject().GetLayer(), 5);
  EXPECT_FALSE(avatar->GetComponent<ExternalAILoader>()->autoLoad);
  EXPECT_FALSE(avatar->GetComponent<MoveAgentAI>()->IsEnabled());
}

}  // namespace
}  // namespace quillmoor
