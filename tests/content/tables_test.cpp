/*
 * Fills the game's data tables through the Lua functions that the scripts call and reads the rows
 * back through the C++ lookups, so both sides of the binding are checked together. A fill either
 * logs a complaint and goes on or raises a script error; tests fetch the first kind with
 * log.TakeErrors and the second with ErrorOf. Other tests cover text that scripts answer later,
 * player data copied from a Lua table, and the JSON helpers offered to scripts. The last test
 * fills the managers from packed CSV files and counts allocations during lookups.
 */
#include "content/tables/companion_data.hpp"
#include "content/tables/monster_data_manager.hpp"
#include "content/tables/player_data.hpp"
#include "content/tables/skill_data_manager.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "content/tables/world_data.hpp"
#include "engine/core/json.hpp"
#include "support/resource_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using Tables = ScriptTest;

// A repeated key is logged and its row skipped, so puppet 1 stays Med. An unknown weight name
// raises an error in the middle of the fill: row 2 before it is kept, while row 3 and the sound
// row 4 after it are absent.
TEST_F(Tables, FirstRowOfAKeyWinsAndABadRowStopsTheFill) {
  RunLua(R"(PuppetDataManager.Init{{puppetID = 1, weight = "Med", fxScale = "1;3"}, {puppetID = 1, weight = "Max"}})");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Duplicated puppet data [1]"));
  EXPECT_THAT(
      ErrorOf(R"(PuppetDataManager.Init{{puppetID = 2, weight = 3}, {puppetID = 3, weight = "Huge"}, {puppetID = 4}})"),
      HasSubstr("Huge"));

  // Held across ClearData on purpose: the manager forgets the row, but a handle taken earlier must
  // still read it.
  const auto first = PuppetDataManager::GetPuppetData(1);
  // Row 2 gave its weight as the number 3, so a cell may hold the enum's number as well as its
  // name.
  EXPECT_EQ(PuppetDataManager::GetPuppetData(2)->weight, CharacterWeight::Max);
  EXPECT_FALSE(PuppetDataManager::GetPuppetData(3) || PuppetDataManager::GetPuppetData(4));
  PuppetDataManager::ClearData();
  EXPECT_FALSE(PuppetDataManager::GetPuppetData(1));
  EXPECT_EQ(first->weight, CharacterWeight::Med);
  // The cell "1;3" has two of the three numbers, and z comes out as 1.
  EXPECT_EQ(first->fxScale, (Vector3{1, 3, 1}));
}

// List cells differ in what they do with an empty or short item, and callers rely on the
// difference. Where the position matters the gap stays, elsewhere the item is dropped. A change to
// a shared splitting function can therefore break one column while it mends another.
TEST_F(Tables, SkillCellsKeepOrDropTheirEmptyItems) {
  RunLua(R"(
    SkillDataManager.InitBasicData{{skillID = 7, stateName = "Slash", forceCast = 1, dialogueTexts = "a;;b",
                                    extraAudioInfo = {"hit~0.5~3~9", "short~1", "step~1~0~0~0"}}}
    SkillDataManager.InitInitiativeData{
      {skillID = 7, level = 1, efficiencies = "1.5;;0.25", chainBuffNames = "a;;b", attackBoxBuffInfo = "1~Burn",
       statusEffects = "10~1~stun;10~stun", statusEffectBonusEffects = "burn~0.5~3~1;burn~0.5"},
      {skillID = 8, level = 1, attackBoxBuffInfo = "Burn"}}
    SkillDataManager.InitPassiveData{{skillID = 7, level = 3, statusEffects = "Poison;Poison~0;~2;Haste~1"}}
    SkillDataManager.InitAIData{{skillID = 7, hpLessThan = 0.5, distanceByStrategyLevels = "5;2~8"}, {skillID = 8, hpLessThan = ""}})");
  // Exactly one complaint is expected. The other short items, such as "short~1" and the second
  // "burn~0.5", are dropped without a word.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Invlid skill status effect 10~stun,")));

  using namespace SkillDataManager;
  const auto basic = GetSkillBasicData(7);
  EXPECT_THAT(basic->dialogueTexts, ElementsAre("a", "b"));
  // Three items were given, and "short~1" has too few parts to be kept.
  ASSERT_EQ(basic->extraAudioInfos.size(), 2u);
  EXPECT_EQ(basic->extraAudioInfos[0].keepAfterFrame, 9);
  // The voice flag is the optional fifth part: "hit~0.5~3~9" leaves it out and counts as voice,
  // while "step~1~0~0~0" ends in 0 and does not.
  EXPECT_TRUE(basic->extraAudioInfos[0].isVoice && !basic->extraAudioInfos[1].isVoice);

  // Initiative rows take stateName and forceCast from the basic row with the same skillID. Skill 8
  // has no basic row, so its name stays empty but the row itself is still found.
  const auto slash = FindInitiativeRow({7, 1}), orphan = FindInitiativeRow({8, 1});
  EXPECT_TRUE(slash->stateName == "Slash" && slash->forceCast);
  // "1.5;;0.25" keeps its gap as 0, so that 0.25 stays at index 2. In the same way "a;;b" below
  // keeps an empty name, though dialogueTexts dropped it from an equal cell.
  EXPECT_THAT(slash->efficiencies, ElementsAre(1.5f, 0.0f, 0.25f));
  EXPECT_THAT(slash->chainBuffNames, ElementsAre("a", "", "b"));
  // "1~Burn" splits into the target type and the effect name. Skill 8 has "Burn" without a target,
  // which leaves its effect name empty.
  EXPECT_THAT(slash->attackBoxBuffInfo, FieldsAre(AttackBoxBuffInfo::TargetType::Defender, "Burn"));
  EXPECT_THAT(slash->statusEffects, ElementsAre(FieldsAre(10, true, "stun")));
  EXPECT_THAT(slash->statusEffectBonusEffects, ElementsAre(FieldsAre("burn", 0.5f, 3, true)));
  EXPECT_TRUE(orphan->stateName.empty() && orphan->attackBoxBuffInfo.effectName.empty() &&
              orphan->efficiencies.empty());

  // Poison comes out once, with level 3, which is the level of the row and stands nowhere in the
  // cell. "~2" has no name and is dropped.
  EXPECT_THAT(GetSkillPassiveData(7, 3)->statusEffects, ElementsAre(FieldsAre("Poison", 3), FieldsAre("Haste", 1)));
  // An item without "~" belongs to strategy level 0, so "5;2~8" reads as 5 for level 0 and 8 for
  // level 2.
  EXPECT_THAT(GetSkillAIData(7)->distanceByStrategyLevels, ElementsAre(FieldsAre(0, 5), FieldsAre(2, 8)));
  // An empty hpLessThan cell means that no health check is wanted, which is different from a limit
  // of 0.
  EXPECT_TRUE(GetSkillAIData(7)->checkHP && !GetSkillAIData(8)->checkHP);
}

// Lookups for one monster share a single row, and a lookup writes the health and attack of the
// asked level into it. A caller that keeps the handle sees its numbers change when somebody else
// asks for another level.
TEST_F(Tables, MonsterRowTakesTheAttributesOfTheLevelLastAskedFor) {
  RunLua(R"(
    MonsterDataManager.InitMonsterBaseFXConfigs{{configID = "b", bone = "Head", grounded = 2}}
    MonsterDataManager.InitMonsterData{{monsterID = 5, tag = "boss1", race = "Demon", baseFXConfigs = "a;b"}}
    MonsterDataManager.InitMonsterDataHP{{tag = "boss1", level1 = 100, level2 = 250}}
    MonsterDataManager.InitMonsterDataAttack{{tag = "boss1", level1 = 12}})");
  const auto boss = MonsterDataManager::GetMonsterData(5, 1);
  EXPECT_THAT(std::pair(boss->basicHP, boss->basicAttack), FieldsAre(100, 12));
  // Called only for its effect on the row that boss already points to.
  MonsterDataManager::GetMonsterData(5, 2);
  EXPECT_FALSE(MonsterDataManager::GetMonsterData(5, 3) || MonsterDataManager::GetMonsterData(6, 1));
  // Health is 250 from level2. The attack table has no level2, so attack falls to 0 instead of
  // keeping the 12 of level 1. The failed lookup of level 3 has not touched either number.
  EXPECT_THAT(std::pair(boss->basicHP, boss->basicAttack), FieldsAre(250, 0));
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("No attr config for monster: [tag = boss1, level = 3]", "No data config for monsterID: [6]"));
  // The cell names "a" and "b" but only "b" was configured; "a" is left out and, as the list of
  // errors above shows, not logged.
  ASSERT_EQ(boss->baseFXs.size(), 1u);
  EXPECT_THAT(*boss->baseFXs[0], FieldsAre("b", "", "Head", false, FXBindType::Bone));
  EXPECT_NE(ErrorOf(R"(MonsterDataManager.InitMonsterDatCrit{{tag = "x", level = 1}})"), "");
}

// Covers three rules that are easy to break: fractions are rounded where a whole number is meant,
// Lua defaults count as part of a row, and the assist data in a shared row lasts only until the
// next lookup.
TEST_F(Tables, StatusEffectRowsAreReadAndTheirSourceIsResetByEveryLookup) {
  RunLua(R"(
    StatusEffectDataManager.Init{{name = "Burn", level = 2, dodgeRecoverTimes = 2.5, alterCoefficients = "1.5;;2",
                                  extraBuffTimeBonus = "~3;atkUp~0.5"}}
    StatusEffectDataManager.InitShow{{name = "Burn", hudSymCodeNames = [[a;b\nc]], hudSymCodeIcons = "i"}}
    local defaults = {buffResistID = 0, stun = 0.25, burn = 0}
    defaults.__index = defaults
    StatusEffectDataManager.InitBuffResist{setmetatable({buffResistID = 4, burn = 1}, defaults), {buffResistID = 4}}
    StatusEffectDataManager.InitEffectStateBuff{{effectName = "Slow", affectPuppets = {3, 5}, affectProjectiles = "no array"}})");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Duplicated status effect show data. buffResistID = 4"));
  using namespace StatusEffectDataManager;
  const auto burn = GetStatusEffectData("Burn", 2);
  EXPECT_FALSE(GetStatusEffectData("Burn", 1));
  // 2.5 is read as a whole number and becomes 2.
  EXPECT_EQ(burn->dodgeRecoverTimes, 2.0f);
  EXPECT_THAT(burn->alterCoefficients, ElementsAre(1.5f, 2.0f));
  // "~3" has no name and is dropped. An item with a name but no value, like "atkUp" at the end of
  // this test, raises an error instead.
  EXPECT_THAT(burn->extraBuffTimeBonus, ElementsAre(FieldsAre("atkUp", 0.5f)));
  // Whoever looks up the row has to set the assist data afterwards, since the second lookup puts
  // it back to None even through a handle that was taken before.
  burn->assistData.buffType = BuffType::GuardianPetBuff;
  GetStatusEffectData("Burn", 2);
  EXPECT_EQ(burn->assistData.buffType, BuffType::None);

  // Lua's long brackets do not process escapes, so the cell holds a backslash and an n, which the
  // reader turns into a line break. The icon "i" goes in front and the semicolon disappears.
  EXPECT_EQ(GetStatusEffectShowData("Burn")->hudIconName, "iab\nc");
  // stun comes from the defaults behind the metatable and burn from the row itself, which hides
  // the default 0. The ID is not listed as a resistance. Lua promises no order of keys, hence the
  // unordered match.
  EXPECT_THAT(GetBuffResistData(4)->dataList, UnorderedElementsAre(FieldsAre("stun", 0.25f), FieldsAre("burn", 1.0f)));
  // The list must also work with ipairs and named fields on the script side. resists is global so
  // that the Eval calls below can reach it.
  RunLua(R"(resists = {}
            for _, entry in ipairs(StatusEffectDataManager.GetBuffResistData(4).dataList) do
              resists[entry.buffName] = entry.resistValue
            end)");
  EXPECT_EQ(Eval<float>("resists.stun"), 0.25f);
  EffectStateRows rows;
  // affectProjectiles holds a plain string and not an array, so the row is not filed under that
  // name.
  GetEffectForStateDatasByProjectileName("no array", rows);
  EXPECT_THAT(rows, IsEmpty());
  // Lookups append to rows without clearing it: puppets 3 and 5 add one row each and puppet 4 adds
  // none, which makes two.
  for (const int puppet : {3, 4, 5}) GetEffectForStateDatasByPuppetID(puppet, rows);
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_NE(ErrorOf(R"(StatusEffectDataManager.Init{{name = "Bad", extraBuffTimeBonus = "atkUp"}})"), "");
}

TEST_F(Tables, NpcTextIsEmptyUntilTheScriptsAnswerForIt) {
  std::optional<std::string> text;
  UIDataManager::GetNPCText("greeting", [&](std::string answer) { text = answer; });
  // With no script function to ask, the callback runs at once with an empty text. The exchange
  // resets text, so the next check can tell "not answered" from "answered with nothing".
  EXPECT_EQ(std::exchange(text, std::nullopt), "");

  RunLua(
      "UIDataManager.getNPCText = function(id, done) answer = function() UIDataManager.OnNPCTextCallback(done, id .. "
      "'!') end end");
  UIDataManager::GetNPCText("greeting", [&](std::string answer) { text = answer; });
  EXPECT_FALSE(text);
  RunLua("answer()");
  EXPECT_EQ(text, "greeting!");
}

// Missing keys leave a field as it was, so From and RefreshData can be applied one after the
// other. Keys are matched by exact case: "Level" and the unnamed 5 are ignored, and level stays 3.
TEST_F(Tables, PlayerDataTakesOverJustWhatATableCarries) {
  PlayerData data;
  EXPECT_FALSE(data.isValid());
  data.From(Eval<ScriptTable>("{playerID = 7, level = 3, maxHP = 900.5, armor = 2.5, fxScale = '2', Level = 9, 5}"));
  data.RefreshData(
      Eval<ScriptTable>("{playerID = 9, curHP = 16777217, armorRecoveryTime = 3.5, isFirstTimeEnterLobby = 1}"));
  // RefreshData does not take the playerID 9. curHP passes through a float, which cannot hold
  // 16777217 and gives 16777216. Armor and its recovery time are rounded with halves going to the
  // even number: 2.5 becomes 2 and 3.5 becomes 4.
  EXPECT_THAT(std::tuple(data.playerID, data.level, data.maxHP, data.curHP, data.armor, data.armorRecoveryTime),
              FieldsAre(7, 3, 900.5, 16777216.0, 2.0f, 4.0f));
  EXPECT_TRUE(data.isValid() && data.isFirstTimeEnterLobby && data.gender == CharacterGender::Man);
  // A lone number is used for all three axes.
  EXPECT_EQ(data.fxScale, (Vector3{2, 2, 2}));
}

TEST_F(Tables, JsonHelpersStopEarlyAndSurviveUnrulyFunctions) {
  // ArrayRemoveIf leaves the 3 at index 0 although the function says yes to it. A comparer that
  // always gives -0.5 keeps the order, and one that empties the array while it is being sorted
  // still ends with 1, 2, 3 in it. ObjectReduce stops at the first nil, so it is called for "b"
  // and "a" but not for "c". On an empty array the function error is not called at all.
  RunLua(R"(
    local H = ScriptJsonHelper
    local array = Json.Parse('[3, 1, {"id": 2}, 2]')
    H.ArrayRemoveIf(array, function(x) return x == 3 end)
    assert(H.ArrayIndexOf(array, 3) == 0 and H.ArrayIndexOf(array, 9) == -1)
    H.ArrayRemoveIf(array, function(x) return type(x) ~= "number" end)

    local function joined() return H.ArrayReduce(array, "", function(text, x) return text .. x end) end
    H.ArraySortBy(array, function() return -0.5 end)
    assert(joined() == "312")
    H.ArraySortBy(array, function(a, b) H.ArrayRemove(array, a) return a - b end)
    assert(joined() == "123")

    local object, calls = Json.Parse('{"b": 1, "a": 2, "c": 3}'), 0
    assert(H.ObjectReduce(object, 0, function(_, key) calls = calls + 1 return key == "b" or nil end) == nil and calls == 2)
    local walk = H.GetEnumerator(object)
    assert(H.MoveNext(walk) and walk.Current.Key == "b" and walk.Current.Value == 1)
    assert(H.ArrayAllOf(H.NewJsonArray(), error) and not H.ArrayAnyOf(H.NewJsonArray(), error)))");
}

TEST_F(Tables, JsonHelpersCountFromZeroDropNilResultsAndSeeWhatIsAppended) {
  RunLua(R"(
    local H = ScriptJsonHelper
    object = Json.Parse('{"b": 1, "a": 2}')
    array, seen = Json.Parse('["x", "y"]'), ""
    H.ObjectEach(object, function(key, value, index) seen = seen .. key .. value .. index end)
    H.ArrayEach(array, function(element, index)
      seen = seen .. element .. index
      if index == 0 then H.ArrayInsert(array, "z") end
    end))");
  // Reads as key, value, index for the object ("b", 1, 0) and element, index for the array ("x",
  // 0). Objects keep the order of the text. The "z" inserted during the first call is still
  // visited.
  EXPECT_EQ(Eval<std::string>("seen"), "b10a21x0y1z2");

  const auto json = [&](std::string_view call) { return ToJson(Eval(Format("ScriptJsonHelper.{0}", call))); };
  EXPECT_EQ(json("ObjectPairs(object)"), R"([["b",1],["a",2]])");
  EXPECT_EQ(json("ObjectValues(object)"), "[1,2]");
  // A nil result adds no element instead of leaving a hole, so the mapped array can be shorter
  // than its source.
  EXPECT_EQ(json("ObjectMap(object, function(key, value) return value == 2 and key or nil end)"), R"(["a"])");
  EXPECT_EQ(json("ArrayMap(array, function(element, index) return index ~= 1 and element or nil end)"), R"(["x","z"])");
}

using PackedTables = ResourceTest;

// Lookups may run often during play, so they must not touch the heap. The tag and the state name
// are longer than a string can store inline; a lookup that built a temporary string from them
// would be counted.
TEST_F(PackedTables, ScriptFillsEveryManagerFromTheConfigurationAndLookupsAllocateNothing) {
  // One wide row serves every table: each reader takes its own columns.
  InstallPackage(
      {{"config/rows.csv",
        "skillID,level,monsterID,tag,stateName,configID,heroID,name,buffResistID,property,upToProperty,puppetID,"
        "guardianPetID,npcID,itemID,guideBoardID,text,prefab\n"
        "7,1,7,a tag too long to be kept inline,a state name too long to be kept "
        "inline,7,7,7,7,7,2,7,7,7,7,07,Hello,Imp\n"},
       {"config/levels.csv", "tag,level1\na tag too long to be kept inline,40\n"}});
  LoadConfiguration();
  RunLua(R"(
    local manager = ResourceManager.Instance
    local rows, levels
    manager:LoadCSVFileInLua("rows", function(loaded) rows = loaded end)
    manager:LoadCSVFileInLua("levels", function(loaded) levels = loaded end)
    local S, M, E = SkillDataManager, MonsterDataManager, StatusEffectDataManager
    for _, fill in ipairs{S.InitBasicData, S.InitInitiativeData, S.InitPassiveData, S.InitAIData, M.InitMonsterBaseFXConfigs,
                          M.InitMonsterData, M.InitMonsterSkillData, M.InitMonsterHeroCorrectData, E.Init, E.InitShow,
                          E.InitEffectStateBuff, PropertyDataManager.InitPropertyData, PuppetDataManager.Init,
                          GuardianPetDataManager.InitPetLocalData, NpcDataManager.InitNpcData, ItemDataManager.Init,
                          GuideBoardDataManager.Init} do
      fill(rows)
    end
    M.InitMonsterDataHP(levels)
    E.InitBuffResist{{buffResistID = 7}}
    assert(M.GetMonsterPrefab(7) == "Imp" and M.GetMonsterPrefab(8) == nil and #M.GetMonsterBaseFXs(7) == 0))");

  bool found = false;
  const auto lookUpAll = [&] {
    using namespace SkillDataManager;
    using namespace MonsterDataManager;
    using namespace StatusEffectDataManager;
    // The chain stops at the first lookup that fails, so found being true also proves that the
    // later ones ran and were counted. The health of 40 shows that the levels file was joined by
    // its tag, and "7" finds the guide board written as 07.
    found = GetSkillBasicData(7) && FindInitiativeRow({7, 1}) && GetSkillPassiveData(7, 1) && GetSkillAIData(7) &&
            GetMonsterData(7, 1)->basicHP == 40 && GetMonsterSkillData(7, "a state name too long to be kept inline") &&
            GetMonsterBaseFXConfig("7") && GetMonsterHeroCorrectionData(7) && GetStatusEffectData("7", 1) &&
            GetStatusEffectShowData("7") && GetBuffResistData(7) && PropertyDataManager::IsPropertyUpTo(7, 2) &&
            PuppetDataManager::GetPuppetData(7) && GuardianPetDataManager::GetPetLocalData(7) &&
            NpcDataManager::GetNpcData(7) && ItemDataManager::GetItemData(7) &&
            GuideBoardDataManager::GetGuideBoardText("7") == "Hello";
  };
  EXPECT_EQ(CountAllocations(lookUpAll), 0u);
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace quillmoor
