/*
 * Checks how configuration text travels from a packed bundle to its C++ and Lua readers, and how
 * CSV cells become JSON values. The fixture tests write a package to disk, call LoadConfiguration
 * or Init, and read back through ConfigLoader, a script or the localization table. Files and
 * settings have to be in place before loading, and a test that swaps packages calls UnloadAll in
 * between so that the new bundle is read.
 */
#include "content/config/config_holder.hpp"
#include "content/config/config_loader.hpp"
#include "content/config/csv_parser.hpp"
#include "engine/assets/bundle_file.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/core/json.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/file.hpp"
#include "engine/widgets/text/localization.hpp"
#include "foundation/settings/game_config.hpp"
#include "support/resource_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr char kBundle[] = "configpackage_config.assetbundle";

class ConfigurationTest : public ResourceTest {
 protected:
  // The handmade bundle must be written after the empty package is installed, so that it is the
  // one left on disk. The text goes in as given, malformed documents included.
  static void InstallDocument(std::string yaml) {
    InstallPackage({});
    const BundleFile bundle{kBundle, {{"config", "config", "TextAsset", {}, std::move(yaml)}}};
    ReplaceFile(Folders::Package() + "/android/" + kBundle, bundle.Encode());
  }
};

TEST(CsvParserTest, ReadsCellsLinesAndQuotesByItsOwnRules) {
  // Cells are trimmed, even of the wide space U+3000, but headers keep their blanks and quotes.
  // Under a repeated header the last cell wins: `a,a` over `1,2` gives 2. A surplus cell is
  // dropped and a short row lacks the later keys. In `x,5" nail,y` the comma before the stray
  // quote does not split, the one after it does.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "[]"},
      {"id,name\n1,\"a,b\"\n", R"([{"id":1,"name":"a,b"}])"},
      {"a,b,c,d\n2.5,07,-3,+4", R"([{"a":2.5,"b":7,"c":-3,"d":4}])"},
      {"a,b,c,d\ninf,nan,0x10,1;2~3", R"([{"a":"inf","b":"nan","c":"0x10","d":"1;2~3"}])"},
      {"a\r\n1\n\r2\r3\n \t,\n\n4", R"([{"a":1},{"a":2},{"a":3},{"a":4}])"},
      {"a,b\n1,2,3\n4\n,5", R"([{"a":1,"b":2},{"a":4},{"a":"","b":5}])"},
      {"a,a, b,\"c\"\n1,2, x ,\u3000y", R"([{"a":2," b":"x","\"c\"":"y"}])"},
      {"a,b\n\"say \"\"hi\"\" now\",\"12\"", R"([{"a":"say \"\"hi\"\" now","b":12}])"},
      {"a,b\nx,5\" nail,y", R"([{"a":"x,5\" nail","b":"y"}])"},
  };
  for (const auto& [csv, json] : cases) EXPECT_EQ(ToJson(CSVParser::ParseInJson(csv)), json) << csv;
}

TEST(CsvParserTest, LargeNumbersPassThroughAFloatAndLargeCellsDoNoHarm) {
  // Above 2^32 neighbouring floats lie 512 apart, so 4294967297 becomes 4294967296. The quoted
  // commas must stay one cell, however many there are.
  const std::string commas(200'000, ',');
  const Value row = CSVParser::ParseInJson("big,text\n4294967297,\"" + commas + "\"")->front();
  EXPECT_EQ(row["big"], Value(4294967296.0f));
  EXPECT_EQ(row["text"].ToString(), commas);
}

TEST_F(ConfigurationTest, ScriptsReadEveryKindOfFileFromTheScrambledBundle) {
  std::string everyByte;
  // Zero bytes and invalid UTF-8 are included, so a text conversion on the way to Lua would show.
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  InstallPackage({{"package/settings.yaml", "content: {configKey: 167}"},
                  {"config/tables/monster.csv", "id,name,speed\n1,Slime,2.5\n\n2,史莱姆,3\n"},
                  {"config/empty.csv", ""},
                  {"config/states.json", "\xEF\xBB\xBF{\"count\": 3}"},
                  {"config/raw.txt", everyByte}});
  EXPECT_THAT(OpenInstalled(kBundle)->Load<TextAsset>("config")->bytes, Not(HasSubstr("Slime")));
  LoadConfiguration();

  // No frame is stepped before the asserts, so the loaders have to answer before they return. An
  // empty CSV gives a table without rows, but a JSON file asked for as CSV gives nil.
  RunLua(R"(
    local manager = ResourceManager.Instance
    manager:LoadCSVFileInLua("tables.monster", function(rows) monsters = rows end)
    assert(#monsters == 2 and monsters[1].speed == 2.5 and monsters[2].name == "史莱姆")
    manager:LoadCSVFileInLua("empty", function(rows) empty = #rows end)
    manager:LoadCSVFileInLua("states", function(rows) noTable = rows == nil end)
    manager:LoadJsonFile("states", function(json) states = json end)
    manager:LoadCSVFileInJson("tables.monster", function(rows) jsonRows = rows end)
    manager:LoadTextFile("raw", function(text) raw = text end)
    manager:LoadTextFile("absent", function(text) absent = text end)
    assert(empty == 0 and noTable and absent == "")
  )");
  EXPECT_EQ(Eval("states")["count"], Value(3));
  EXPECT_EQ(Eval("jsonRows").AsArray()->at(0)["name"].ToString(), "Slime");
  EXPECT_EQ(Eval<std::string>("raw"), everyByte);
}

TEST_F(ConfigurationTest, ADocumentFromAnotherToolReadsOneByteForEachCharacter) {
  Settings::Set("content.configKey", "0xE0");
  // With the key E0, the characters 85, A0 and 81 are 'e', '@' and 'a'.
  InstallDocument(R"(fileInfos:
    - {fileName: a, fileType: Txt, content: "first"}
    - {fileName: a, fileType: Txt, content: "\N\_\x81\u0081¢"})");
  LoadConfiguration();
  // The last character, U+00A2, is two bytes in this source but counts as one: A2 xor E0 is 42,
  // 'B'. Of two entries with the same name the later one stays.
  EXPECT_EQ(ConfigLoader::GetConfigFileContent("a"), "e@aaB");
}

TEST_F(ConfigurationTest, AnUnreadableBundleStopsStartUpAndSaysSo) {
  for (const char* yaml : {"", "fileInfos: [", "files: []", "fileInfos: [{fileType: Xml}]", "fileInfos: [{size: 1}]"}) {
    InstallDocument(yaml);
    ConfigLoader::Init([] { FAIL() << "start-up went on"; });
    Step(5);
    EXPECT_EQ(log.Take(std::string("start-up has stopped: the bundle ") + kBundle), 1) << yaml;
    resources->UnloadAll();
  }
}

TEST_F(ConfigurationTest, BadJsonIsReportedAndCallsNobody) {
  InstallPackage({{"config/list.json", "[1]"}, {"config/cut.json", "{\"a\":"}, {"config/null.json", "null"}});
  LoadConfiguration();
  for (const std::string name : {"list", "cut", "null", "absent"}) {
    // The lambda's parameter type picks the object form, so a valid array is as wrong here as a
    // cut file.
    ConfigLoader::Instance().LoadJsonFile(name, [](JsonObjectPtr) { FAIL(); });
    EXPECT_EQ(log.Take("config:" + name + ".json is incorrect! "), 1);
  }

  ConfigLoader::Instance().LoadJsonFile("list", [](JsonArrayPtr) { throw std::runtime_error("mine"); });
  // Unlike missing JSON, a missing CSV still calls back, with an empty array. The loader catches
  // what the callback throws and logs its text.
  ConfigLoader::Instance().LoadCSVFileInJson(
      "absent", [](JsonArrayPtr rows) { throw std::runtime_error(Format("{0} rows", rows->size())); });
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("config:list.json is incorrect! mine", "config: absent.csv is incorrect! 0 rows"));
}

TEST_F(ConfigurationTest, ASecondInitDropsOldTablesKeepsOldTextsAndSurvivesAFailedFile) {
  InstallPackage({{"config/old.csv", "id\n1"}});
  LoadConfiguration();
  EXPECT_TRUE(ConfigLoader::GetConfigCSVLuaTable("old"));

  resources->UnloadAll();
  InstallPackage({{"config/new.csv", "id\n2"}, {"config/notes.txt", "after"}});
  // Without the interpreter new.csv cannot become a Lua table, which makes it the failing file;
  // notes.txt must load all the same.
  lua->Close();
  DestroyImmediate(lua);
  LoadConfiguration();

  EXPECT_EQ(log.Take("config: new is incorrect! "), 1);
  EXPECT_FALSE(ConfigLoader::GetConfigCSVLuaTable("old") || ConfigLoader::GetConfigCSVLuaTable("new"));
  EXPECT_EQ(ConfigLoader::GetConfigFileContent("old"), "id\n1");
  EXPECT_EQ(ConfigLoader::GetConfigFileContent("notes"), "after");
}

TEST_F(ConfigurationTest, TheCurrentLanguageReplacesTheLaunchersTexts) {
  InstallPackage({{"config/locales/en-US.txt", "play = Play"}, {"config/locales/zh-CN.txt", "play = 开始"}});
  ConfigLoader::LoadLocalization("wait = Please wait");
  EXPECT_EQ(Localization::Get("wait"), "Please wait");

  LoadConfiguration();
  GameConfig::language = "en-US";
  resources->LoadLocalization(nullptr);
  EXPECT_EQ(Localization::Get("play"), "Play");
  EXPECT_FALSE(Localization::Exists("wait"));
}

TEST_F(ConfigurationTest, ProtosAreDoneOnlyWhenAllThreeFilesHaveAnswered) {
  Sources files = {{"config/proto/clientProtos.json", "{}"}, {"config/proto/serverProtos.json", "{}"}};
  int done = 0;
  // The first round lacks dictionary.json, and a missing JSON file calls nobody, so the completion
  // stays out. The file is added at the end of that round.
  for (const int expected : {0, 1}) {
    resources->UnloadAll();
    InstallPackage(files);
    LoadConfiguration();
    resources->LoadProtos([&] { ++done; });
    EXPECT_EQ(done, expected);
    files["config/proto/dictionary.json"] = "[]";
  }
  EXPECT_EQ(log.Take("config:proto.dictionary.json is incorrect!"), 1);
}

TEST_F(ConfigurationTest, LooseFilesAreFetchedByTheirDottedNames) {
  ReplaceFile(Folders::Writable() + "/Config/tables/item.csv", "id");
  std::vector<std::string> texts;
  for (const char* name : {"tables.item", "tables.item_default", "tables.absent"}) {
    // Dots become folders: `tables.item` reads Config/tables/item.csv. The `_default` name answers
    // with empty text and no error, while the absent file is logged.
    ConfigLoader::Instance().GetConfigFileText(name, "csv", [&](const std::string& text) { texts.push_back(text); });
  }
  Step(2);
  EXPECT_THAT(texts, ElementsAre("id", "", ""));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("/Config/tables/absent.csv] failed. err: ")));

  // The direct loader is expected to read GameResource two levels above the package folder, hence
  // `draft` and not the writable copy's `id`.
  std::filesystem::create_directories(folder / "app/package");
  Folders::SetPackage(folder / "app/package");
  ReplaceFile(folder / "GameResource/Config/tables/item.csv", "draft");
  EXPECT_EQ(ConfigLoader::DirectlyLoadConfigTextSync("tables.item", "csv"), "draft");
}

}  // namespace
}  // namespace quillmoor
