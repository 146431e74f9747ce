/*
 * Checks how the program deals with the system around it: settings, saved preferences, device
 * identity, signals, links and messages from a phone's host. Tests write small files into their
 * own folder, call the static services and read the results back. These services keep state for
 * the whole process, so the order of calls matters, such as overriding settings before applying
 * them. Inbox stands at the receiving end of the host's messages.
 */
#include <csignal>
#include <thread>

#include "engine/core/types/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/host/application.hpp"
#include "engine/host/device.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/phone_host.hpp"
#include "engine/host/platform.hpp"
#include "engine/host/preferences.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/file.hpp"
#include "engine/scene/layers.hpp"
#include "support/world_test.hpp"

namespace engine {

class Inbox : public Component {
 public:
  void OnText(std::string text) { texts.push_back(std::move(text)); }

  std::vector<std::string> texts;
};

// Registers the method under the text by which PhoneHost::Deliver asks for it.
ENGINE_TYPE(Inbox, Component) { type.Message("OnText", &Inbox::OnText); }

namespace {

using testing::ElementsAre;

using HostTest = WorldTest;

TEST_F(HostTest, OverridesReplaceOneSettingAndLeaveItsNeighbours) {
  ReplaceFile(folder / "settings.yaml", "server: {port: 80, name: home}\nlayers: {Player: 8}");
  Settings::Load(folder / "settings.yaml");
  // An assignment is split at its first equals sign, so "key=x=y #z" gives key the text "x=y #z",
  // with the # kept as plain text.
  for (const char* assignment : {"server.port=81", "server.urls=[a, b]", "key=x=y #z", "platform=Android"}) {
    Settings::Override(assignment);
  }
  Settings::Apply();

  EXPECT_EQ(Settings::GetInt("server.port"), 81);
  EXPECT_THAT(Settings::GetTexts("server.name"), ElementsAre("home"));
  EXPECT_THAT(Settings::GetTexts("server.urls"), ElementsAre("a", "b"));
  EXPECT_EQ(Settings::GetText("key"), "x=y #z");
  EXPECT_EQ(Settings::GetInt("server.absent", 5), 5);
  EXPECT_TRUE(Platform::IsAndroid());
  EXPECT_EQ(Layers::Find("Player"), 8);
  EXPECT_THROW(Settings::Override("nothing"), DataError);
  // A present value of the wrong kind throws; the fallback is for absent keys, as with
  // server.absent.
  EXPECT_THROW(Settings::GetInt("server.name"), DataError);
}

TEST_F(HostTest, PreferencesOutliveTheProcessAndKeepTheirKinds) {
  Preferences::SetInt("level", 2'000'000'000);
  Preferences::SetInt("coins", 100'000);
  Preferences::SetFloat("volume", 0.1f);
  // The text is full of YAML syntax and ends in a line break, yet must come back unchanged after
  // the reload.
  Preferences::SetString("name", "null: \"é\"\n");
  Preferences::SetString("gone", "x");
  Preferences::DeleteKey("gone");
  Preferences::Reload();

  EXPECT_EQ(Preferences::GetInt("level"), 2'000'000'000);
  EXPECT_EQ(Preferences::GetInt("coins"), 100'000);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Preferences::GetString("name"), "null: \"é\"\n");
  // The key exists as a float, so asking for an integer gives the fallback and no conversion.
  EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
  EXPECT_FALSE(Preferences::HasKey("gone"));

  // The list is left open, so the file cannot be parsed. Reload must then drop the old values and
  // log a message instead of throwing.
  ReplaceFile(Folders::Profile() + "/preferences.yaml", "integers: [");
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("level"));
  EXPECT_TRUE(log.Contains("preferences are damaged"));
}

TEST_F(HostTest, TheDeviceKnowsItsLanguageAndHasAnIdForEachProfile) {
  // Region decides for zh_TW, but in zh-Hans-HK the written script goes before the region.
  const std::pair<const char*, SystemLanguage> locales[] = {{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                                                            {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
                                                            {"ko_KR", SystemLanguage::Korean},
                                                            {"C.UTF-8", SystemLanguage::English},
                                                            {"tlh", SystemLanguage::Unknown}};
  for (const auto& [locale, language] : locales) EXPECT_EQ(Device::LanguageOfLocale(locale), language) << locale;

  const std::string id = Device::Id();
  EXPECT_EQ(Device::Id(), id);
  Folders::SetProfile(folder / "second");
  EXPECT_NE(Device::Id(), id);
}

TEST_F(HostTest, ASignalAsksForAQuitAndTheFirstExitCodeHolds) {
  Application::HandleSignals();
  // raise returns only after the handler has run, so the signal's request, with code 0, comes
  // before Quit(3) and keeps its code.
  std::raise(SIGTERM);
  Application::Quit(3);
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_EQ(Application::ExitCode(), 0);
}

TEST_F(HostTest, AUrlReachesTheOpenerAsOneArgumentAndLocalPathsNever) {
  // The script writes its number of arguments and the first of them to a file beside itself.
  ReplaceFile(folder / "opener", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.out\"\n");
  std::filesystem::permissions(folder / "opener", std::filesystem::perms::owner_all);
  Settings::Set("app.urlOpener", (folder / "opener").string());

  for (const char* url : {"", "--help", "/bin/sh", "FILE:///etc/passwd"})
    EXPECT_FALSE(Application::OpenUrl(url)) << url;
  // A shell would split this at the space and semicolon and run the part in $(). The expected "1|"
  // shows that it arrived whole, as one argument.
  EXPECT_TRUE(Application::OpenUrl("https://localhost/a b;$(id)"));
  // The opener runs as a process of its own, so its output may come later.
  EXPECT_TRUE(WaitUntil([&] { return TryReadFile(folder / "opener.out") == "1|https://localhost/a b;$(id)"; }));
}

TEST_F(HostTest, TheHostsMessagesArriveOnTheMainThreadInOrder) {
  const Ref<Inbox> inbox = Make<Inbox>("Receiver");
  std::thread([] {
    PhoneHost::Deliver("Receiver", "OnText", "one");
    PhoneHost::Deliver("Nobody", "OnText", "lost");
    PhoneHost::Deliver("Receiver", "OnText", "two");
  }).join();
  // The thread has been joined, so all three messages are waiting, but none is handed over before
  // the main thread steps.
  EXPECT_TRUE(inbox->texts.empty());
  Step();

  EXPECT_THAT(inbox->texts, ElementsAre("one", "two"));
  // A message without a receiver is logged once and does not hold up the one behind it.
  EXPECT_EQ(log.Take("Nobody has no receiver"), 1);
  EXPECT_THROW(PhoneHost::Current(), HostError);
}

}  // namespace
}  // namespace engine
