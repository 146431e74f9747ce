/*
 * Turns start-up texts into AppData objects and checks what each yields: given values, defaults or
 * null. A further case saves the settings and loads them through a callback, and the last one maps
 * system languages to codes.
 */
#include "framework/app_data.hpp"

#include "engine/host/folders.hpp"
#include "engine/io/file.hpp"
#include "framework/application_helper.hpp"
#include "framework/registry/base.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

using StartUpFile = WorldTest;

TEST_F(StartUpFile, AbsentKeysKeepTheirDefaults) {
  // A key without a value counts as absent, while an empty list is kept and differs from no list.
  const auto data = AppData::Parse("sdk: Dornet\nchannel:\nplugins: []", false);
  EXPECT_EQ(data->sdk, "Dornet");
  EXPECT_EQ(data->channel, "TEST0001");
  EXPECT_EQ(data->lang, std::nullopt);
  EXPECT_THAT(data->plugins, Optional(ElementsAre()));
  EXPECT_EQ(AppData::Parse("", false), nullptr);
  EXPECT_THAT(log.Messages(), ElementsAre());
}

TEST_F(StartUpFile, BrokenFileGivesTheDefaultsAndAWarning) {
  // One bad key or value discards the whole text: the valid sdk of the first one is lost too. Keys
  // are case-sensitive.
  for (const char* text :
       {"sdk: Dornet\nversion: 2", "sdk: [Dornet", "sdk: [a]", "plugins: one", "just text", "Sdk: x"}) {
    const auto data = AppData::Parse(text, true);
    // The default sdk is empty, so both joined give the default channel alone.
    EXPECT_EQ(data->sdk + data->channel, "TEST0001") << text;
    EXPECT_EQ(data->plugins, std::nullopt) << text;
    EXPECT_EQ(log.Take("Parse app.dat err: "), 1) << text;
  }
}

TEST_F(StartUpFile, LoadAnswersOnceInALaterFrame) {
  const auto owner = Make<Manager>();
  std::vector<std::shared_ptr<AppData>> answers;
  const auto load = [&] {
    const std::size_t before = answers.size();
    AppData::Load(*owner, [&](std::shared_ptr<AppData> data) { answers.push_back(data); });
    // The callback must not run inside Load; the steps below give it frames to run in.
    EXPECT_EQ(answers.size(), before);
    Step(5);
  };

  load();
  AppData{.channel = "007", .lang = "en-US", .plugins = std::vector<std::string>{"a", "b"}}.SaveToFile(
      Folders::Package() + "/app.dat");
  load();

  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]->channel, "TEST0001");
  EXPECT_EQ(answers[1]->channel, "007");
  EXPECT_EQ(answers[1]->lang, "en-US");
  EXPECT_THAT(answers[1]->plugins, Optional(ElementsAre("a", "b")));
}

TEST_F(StartUpFile, LanguageWithoutContentHasNoCode) {
  EXPECT_EQ(LanguageHelper::GetLanguageCode(SystemLanguage::Korean), "kr-KR");
  EXPECT_EQ(LanguageHelper::GetLanguageCode(SystemLanguage::Portuguese), std::nullopt);
  EXPECT_EQ(log.Take("if need!  system language is: Portuguese"), 1);
}

}  // namespace
}  // namespace quillmoor
