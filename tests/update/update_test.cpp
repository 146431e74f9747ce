/*
 * Runs the whole start-up update against a test server and compares what the player sees with the
 * requests, the log and the files on disk. A test usually changes `content`, publishes it under a
 * time stamp and runs the launcher, or launches it and steps in before the outcome. Intercept puts
 * another answer in place of the server's, and an empty handler takes it away again. Requests and
 * log messages pile up until they are taken, so tests take them before the part they measure.
 * Later runs within a test find the writable folder as the earlier ones left it.
 */
#include <sys/resource.h>

#include <csignal>

#include "engine/host/application.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/preferences.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/md5.hpp"
#include "foundation/settings/game_config.hpp"
#include "support/start_up_test.hpp"
#include "update/mode_launcher.hpp"
#include "update/ui_launcher.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using engine::Ref;  // Not the matcher.

constexpr char kScripts[] = "android/luapackage_lua64.assetbundle";
constexpr char kService[] = "/api/gameChannel/";
constexpr char kRestartButton[] = "Luancher/Update/BtnAction";
constexpr char kBoxButton[] = "MessageBox/Buttons/Button";

httplib::Server::Handler Answer(int status, std::string body) {
  // The body is captured by value, because the handler runs long after this function has returned.
  return [=](const httplib::Request&, httplib::Response& response) {
    response.status = status;
    response.set_content(body, "text/plain");
  };
}

/// Announces all of `body`, hangs up after `sent` bytes, and refuses to resume.
httplib::Server::Handler BreakOff(std::string body, std::size_t sent) {
  return [=](const httplib::Request& request, httplib::Response& response) {
    response.status = request.has_header("Range") ? 503 : 200;
    if (response.status != 200) return;
    // The full length is announced first, so returning false after a part makes httplib drop the
    // connection, and the client can tell that the transfer is short.
    response.set_content_provider(body.size(), "text/plain", [=](std::size_t, std::size_t, httplib::DataSink& sink) {
      sink.write(body.data(), sent);
      return false;
    });
  };
}

class UpdateTest : public StartUpTest {
 protected:
  bool SavedRecordIsIncomplete() const {
    VersionFile record;
    // Reads the file on disk, which is what the next start will find, and not the state of the
    // running launcher.
    record.Read(ReadFile(Saved("version.xml")));
    return record.Incompleted();
  }

  /// The launcher says this, and offers its restart button.
  void ExpectFailure(const std::string& text) {
    // Outcome comes first, since the launcher's texts are settled only when the run has ended.
    EXPECT_THAT(Outcome(), HasSubstr(text));
    EXPECT_THAT(LauncherText("Luancher/Update/State"), HasSubstr(text));
    EXPECT_TRUE(LauncherPart(kRestartButton)->IsActiveInHierarchy());
    // These errors are expected, and taking them lets later checks start from none.
    log.TakeErrors();
  }

  /// The names of the records and lists that have been saved, in order.
  std::vector<std::string> Saves() const {
    std::vector<std::string> names;
    for (const std::string& line : log.Messages()) {
      // Treating the whole message as a path leaves what follows its last slash, which is the name
      // of the saved file.
      if (line.starts_with("file ") && line.find(" saved to ") != line.npos) names.push_back(fs::path(line).filename());
    }
    return names;
  }

  std::string PressRestart() {
    Tap(LauncherPart(kRestartButton));
    return Outcome();
  }
};

TEST_F(UpdateTest, FirstRunEmptiesTheWritableFolderWithoutFollowingLinks) {
  ReplaceFile(Saved("android/stale"), "old");
  ReplaceFile(folder / "outside/precious", "keep");
  // Emptying the folder has to remove the link itself and leave alone what it points to.
  fs::create_directory_symlink(folder / "outside", Saved("link"));

  EXPECT_EQ(Run(), "started");
  EXPECT_EQ(LauncherText("Luancher/Update/State"), "Ready");
  EXPECT_THAT(pack::ReadFolder(Folders::Writable()), ElementsAre(Key("filelist.txt"), Key("version.xml")));
  EXPECT_EQ(ReadFile(Saved("filelist.txt")), ReadFile(folder / "package/filelist.txt"));
  EXPECT_TRUE(fs::is_directory(Saved("android")));
  EXPECT_EQ(ReadFile(folder / "outside/precious"), "keep");
  // The server has nothing newer than the package, so reading its record is enough.
  EXPECT_THAT(TakeRequests(), ElementsAre("version.xml"));
}

TEST_F(UpdateTest, WritableFolderThatIsALinkIsNotEmptied) {
  ReplaceFile(folder / "outside/precious", "keep");
  // Removing works only while the folder is still empty; the link then takes its place.
  fs::remove(Folders::Writable());
  fs::create_directory_symlink(folder / "outside", Folders::Writable());

  Launch();
  ExpectFailure("cannot be prepared");
  EXPECT_EQ(ReadFile(folder / "outside/precious"), "keep");
}

TEST_F(UpdateTest, FetchesOnlyWhatChangedRunsTheNewScriptAndThenHasNothingToDo) {
  SetScript("Log.Warning('the new script')");
  // The space and the "#" have to be escaped in the URL, where a bare "#" would begin a fragment
  // and cut off the name.
  content["android/a #1"] = "new";
  // A file of no bytes still has to be fetched and saved.
  content["android/empty"] = "";
  Publish(101);

  EXPECT_EQ(Run(), "started");
  EXPECT_EQ(log.Take("the new script"), 1);
  EXPECT_THAT(TakeRequests(),
              UnorderedElementsAre("version.xml", "filelist.txt", kScripts, "android/a #1", "android/empty"));
  EXPECT_THAT(WrongFiles(), IsEmpty());
  EXPECT_FALSE(SavedRecordIsIncomplete());

  EXPECT_EQ(Run(), "started");
  EXPECT_EQ(log.Take("the new script"), 1);
  EXPECT_THAT(TakeRequests(), ElementsAre("version.xml"));

  // A package with newer content does away with the downloads.
  SetScript("Log.Warning('the packaged script')");
  Install(102);
  EXPECT_EQ(Run(), "started");
  EXPECT_EQ(log.Take("the packaged script"), 1);
  EXPECT_FALSE(fs::exists(Saved(kScripts)));
}

TEST_F(UpdateTest, ARecordThatSaysCompleteIsSavedOnlyAfterItsList) {
  ASSERT_EQ(Run(), "started");
  EXPECT_THAT(Saves(), ElementsAre("filelist.txt", "version.xml"));

  // The record marked as incomplete, the list after the twentieth file and after the last, and the record.
  AddFiles(25, 10);
  Publish(101);
  // Drops the messages of the first run, whose saves would otherwise be counted again.
  log.TakeAll();
  ASSERT_EQ(Run(), "started");
  // The incomplete mark is on disk before any list is. If the final record came before the last
  // list, a break between them would leave a record that vouches for more than the list holds.
  EXPECT_THAT(Saves(), ElementsAre("version.xml", "filelist.txt", "filelist.txt", "version.xml"));
}

TEST_F(UpdateTest, ExpansionFilePackageUpdatesLikeAFullOne) {
  Install(100, PackageSizeMode::OBB);
  AddFiles(1, 10);
  // The stamp equals the package's, so it is not a newer stamp that gets the list and the extra
  // file fetched here.
  Publish(100);

  EXPECT_EQ(Run(), "started");
  EXPECT_TRUE(log.Contains("Current Launch mode:  OBB"));
  EXPECT_EQ(Const::packageSizeMode, PackageSizeMode::OBB);
  EXPECT_THAT(TakeRequests(), ElementsAre("version.xml", "filelist.txt", "android/extra/0"));
}

TEST_F(UpdateTest, DownloadOfTheThresholdsSizeWaitsForConsent) {
  server->SetAnswer("confirmDownloadSize", "2048");
  // One byte below the threshold, so nobody is asked.
  AddFiles(1, 2047);
  Publish(101);
  EXPECT_EQ(Run(), "started");

  // Two files of 1024 bytes meet the threshold of 2048 exactly, and that already calls for
  // consent.
  AddFiles(2, 1024, 2);
  Publish(102);
  TakeRequests();
  EXPECT_EQ(Run(), "There is 2.00KB of new content to download.");
  // Leaves time for a download that does not wait for the button; only the record and the list may
  // have been requested.
  Step(20);
  EXPECT_THAT(TakeRequests(), ElementsAre("version.xml", "filelist.txt"));

  Tap(LauncherPart(kBoxButton));
  EXPECT_FALSE(LauncherPart("MessageBox")->IsActiveSelf());
  EXPECT_EQ(Outcome(), "started");
  EXPECT_EQ(LauncherText("Luancher/Update/Progress/Total/Progress/Num"), "2.00KB/2.00KB");
  EXPECT_THAT(WrongFiles(), IsEmpty());
}

TEST_F(UpdateTest, ForcedUpdateOpensOnlyAWebOrStorePageAndQuits) {
  const fs::path opener = folder / "opener", opened = folder / "opener.log";
  // The script notes how many arguments it got and the first of them, in a file next to itself. A
  // "1" in front thus proves that the address came as a single argument.
  ReplaceFile(opener, "#!/bin/sh\necho \"$#:$1\" >> \"$0.log\"\n");
  fs::permissions(opener, fs::perms::owner_exec, fs::perm_options::add);
  Settings::Set("app.urlOpener", opener.string());
  server->SetAnswer("forceUpdate", "TRUE");

  // The first four must open nothing. The last is a store page, whose ";b" would be cut off or run
  // as a command if a shell read it.
  for (const char* url : {"file:///etc/passwd", "/bin/true", "smb://host/share", " ", "market://details?id=a;b"}) {
    server->SetAnswer("forceUpdateUrl", url);
    EXPECT_EQ(Run(), "Please install the new version of the game.");
    Tap(LauncherPart(kBoxButton));
    EXPECT_TRUE(Application::IsQuitRequested());
  }
  // The opener is a process of its own and may write after the launcher has asked to quit, hence
  // the wait.
  ASSERT_TRUE(WaitUntil([&] { return TryReadFile(opened).value_or("").ends_with("b\n"); }));
  // A single line in the log means that none of the earlier addresses reached the opener.
  EXPECT_EQ(ReadFile(opened), "1:market://details?id=a;b\n");
  // A forced update is decided before any record is requested.
  EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(UpdateTest, OnlyAnotherMajorVersionNeedsANewPackage) {
  Settings::Set("app.version", "1.9.0");
  Publish(101);
  EXPECT_EQ(Run(), "started");

  Settings::Set("app.version", "2.0.0");
  Publish(102);
  // Going from 1.0.0 to 1.9.0 was an ordinary update, but from 1.9.0 to 2.0.0 the first number
  // differs. The message names the version that the last update brought.
  EXPECT_EQ(Run(), "Version 1.9.0 is out of date. Please install the new one.");
}

TEST_F(UpdateTest, AsksTheInternalServiceFirstAndGoesOnUntilOneSucceeds) {
  // The handler writes `target` on a thread of the server while the test reads it on its own.
  std::mutex mutex;
  std::string target;
  Intercept("/internal/", [&](const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(mutex);
    target = request.target;
    Answer(200, R"({"code": 500, "msg": "busy"})")(request, response);
  });
  GameConfig::enableInternalGM = true;
  GameConfig::internalGMUrl() = server->Url() + "/internal";
  // Every text is escaped, so none of them can add a key of its own.
  Settings::Set("device.id", "D1&forceUpdate=true");
  // Only the text between the two "#" is sent as the server's name. Its space becomes "+", and the
  // two UTF-8 bytes of "é" become "%c3%a9".
  Preferences::SetString("LastPlayingServer", "7#Mo or&é#x");
  // The public service answers after the internal one has failed, and switches the update off, so
  // no file is requested.
  server->SetAnswer("enableUpdate", 0);

  EXPECT_EQ(Run(), "started");
  // The refusal of the internal service is logged but does not stop the start.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("error:{")));
  EXPECT_THAT(TakeRequests(), IsEmpty());
  const std::lock_guard lock(mutex);
  EXPECT_EQ(
      target,
      "/internal/?channelID=SAMPLE01&deviceID=D1%26forceUpdate%3dtrue&fullVersion=1.0.0&timeStamp=100&appPlatform=Linux"
      "&lastServerName=Mo+or%26%c3%a9&appVersion=1.0.0&forceUpdate=false");
}

TEST_F(UpdateTest, BadConfigurationAnswersEndInAMessageAndRestartTriesAgain) {
  // The braces of a server's message must be shown as they are and not be filled in as
  // placeholders. A message that is a key of the launcher's own texts, such as "Completed", is
  // shown translated.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"code": 503, "msg": "Back at {0} or {"})", "The server says: Back at {0} or {"},
      {R"({"code": 503, "msg": "Completed"})", "The server says: Ready"},
      {R"({"code": 200})", "nothing that this version understands"},
      {"<html>Bad Gateway</html>", "nothing that this version understands"},
      {"", "cannot be reached"},
  };
  for (const auto& [body, shown] : cases) {
    // Every case has status 502, so it is the body that decides: a readable one is used, an
    // unreadable one is reported as such, and only an empty one counts as no answer.
    Intercept(kService, Answer(502, body));
    Launch();
    ExpectFailure(shown);
  }
  Intercept(kService, {});
  EXPECT_EQ(PressRestart(), "started");
}

TEST_F(UpdateTest, ServerThatStallsOrIsDownEndsInAMessage) {
  std::atomic<int> reads = 0;
  std::atomic<bool> over = false;
  // Blocks the server's thread until `over` changes, so the client hears nothing and has to give
  // up by itself.
  const auto stall = [&](const httplib::Request&, httplib::Response&) { over.wait(false); };

  // Each stall costs its real time-out, so only the last of the six reads gets one.
  Intercept("/version.xml", [&](const httplib::Request& request, httplib::Response& response) {
    if (++reads == 6) stall(request, response);
    response.status = 503;
  });
  Launch();
  EXPECT_TRUE(WaitUntil([&] { return log.Contains("Downloading failed: timeout"); }));
  ExpectFailure("cannot be read");

  Intercept(kService, stall);
  Launch();
  ExpectFailure("cannot be reached");
  EXPECT_TRUE(log.Contains("request Http already timeout "));

  // Handlers that still wait must be let go before the server is taken down, or they would never
  // return.
  over = true;
  over.notify_all();
  // From here on nobody listens at all, which has to end in the same message as a server that
  // stays silent.
  server.reset();
  Launch();
  ExpectFailure("cannot be reached");
}

TEST_F(UpdateTest, LanguageThatTheServerLacksFallsBackToTheRecords) {
  Preferences::SetString("AppLang", "zh-TW");
  std::atomic<int> refused = 0;
  Intercept("/zh-TW/AssetBundles/version.xml", [&](const httplib::Request&, httplib::Response& response) {
    ++refused;
    response.status = 404;
  });
  AddFiles(1, 10);
  Publish(101);

  EXPECT_EQ(Run(), "started");
  // The record in the preferred language is tried five times before the fallback. The requests
  // listed below include none of these, which is why they are counted here.
  EXPECT_EQ(refused, 5);
  EXPECT_THAT(TakeRequests(), ElementsAre("version.xml", "filelist.txt", "android/extra/0"));
}

TEST_F(UpdateTest, TheLauncherSpeaksEveryLanguageThatTheEditionMayPick) {
  const std::map<std::string, std::string> ready = {
      {"zh-CN", "就绪"}, {"zh-TW", "就緒"}, {"en-US", "Ready"}, {"kr-KR", "준비 완료"}};
  for (const std::string& language : Const::allowedLanguages) {
    SCOPED_TRACE(language);
    Preferences::SetString("AppLang", language);
    EXPECT_EQ(Run(), "started");
    EXPECT_EQ(GameConfig::language, language);
    // `at` throws for an allowed language that has no entry above, so a new language cannot slip
    // through untested.
    EXPECT_EQ(LauncherText("Luancher/Update/State"), ready.at(language));
  }
}

TEST_F(UpdateTest, BadDownloadsAreRetriedAndNeverReplaceAGoodFile) {
  content["android/file"] = "good old";
  Publish(101);
  ASSERT_EQ(Run(), "started");
  content["android/file"] = "good new";
  Publish(102);

  // The 404 carries exactly the right bytes, yet none of them count. "evil new" has the right
  // length of 8, so only its checksum gives it away.
  const std::pair<httplib::Server::Handler, std::string> cases[] = {
      {Answer(404, "good new"), "Size incorrect: 0!=8"},
      {Answer(200, "short"), "Size incorrect: 5!=8"},
      {Answer(200, "good new and more"), "Size incorrect: 17!=8"},
      {Answer(200, "evil new"), "Checksum incorrect: " + Md5::Of("evil new") + "!=" + Md5::Of("good new")},
      {BreakOff("good new", 4), "Downloading failed: "},
  };
  for (const auto& [handler, error] : cases) {
    SCOPED_TRACE(error);
    Intercept("/android/file", handler);
    TakeRequests();
    // Messages left from the previous case would satisfy the waits below at once.
    log.TakeAll();
    Launch();
    ASSERT_TRUE(WaitUntil([&] { return log.Contains("Start Downloading"); }));
    const float start = Time::Now();
    ASSERT_TRUE(WaitUntil([&] { return log.Contains("Downloading failed: "); }));
    // Five attempts have four pauses between them, which double from 1 to 8 and add up to 15
    // seconds.
    EXPECT_GE(Time::Now() - start, 1 + 2 + 4 + 8);
    EXPECT_TRUE(log.Contains(error));
    ExpectFailure("The download has failed");
    EXPECT_THAT(TakeRequests(), Contains("android/file").Times(5));
    // The old file is untouched, and no half-finished one lies beside it.
    EXPECT_THAT(pack::ReadFolder(Saved("android")), ElementsAre(Pair("file", "good old")));
    // The mark stays until everything has arrived, so the next start knows that there is more to
    // fetch.
    EXPECT_TRUE(SavedRecordIsIncomplete());
  }

  Intercept("/android/file", {});
  EXPECT_EQ(PressRestart(), "started");
  EXPECT_THAT(WrongFiles(), IsEmpty());
}

TEST_F(UpdateTest, RetryFetchesOnlyWhatIsStillMissing) {
  AddFiles(5, 1024);
  Publish(101);
  Intercept("/extra/2", [this](const httplib::Request&, httplib::Response& response) {
    response.status = 500;
    // The first request removes this handler again, so only one attempt fails.
    Intercept("/extra/2", {});
  });

  Launch();
  ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(Launcher::Instance); }));
  // With one job at a time the order of the requests is fixed: 0, 1, 2, then 2 again, 3 and 4.
  ModeLauncher::MaxDownloadingJobsInParaller = 1;
  // Files 0 and 1 have arrived, so the second round has only three of the five left.
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("Start Downloading: files 3"); }));
  EXPECT_EQ(LauncherText("Luancher/Update/Progress/Total/Progress/Num"), "2.00KB/5.00KB");
  // The list on disk already knows the finished files before the retry begins, so a break at this
  // point would not cost them.
  EXPECT_THAT(ReadFile(Saved("filelist.txt")), AllOf(HasSubstr("extra/1|"), Not(HasSubstr("extra/2|"))));

  EXPECT_EQ(Outcome(), "started");
  // The two placeholders stand for the record and the list.
  EXPECT_THAT(TakeRequests(), ElementsAre(_, _, EndsWith("0"), EndsWith("1"), EndsWith("2"), EndsWith("2"),
                                          EndsWith("3"), EndsWith("4")));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Size incorrect")));
}

TEST_F(UpdateTest, FullDiskEndsInAMessageAndLosesNothing) {
  AddFiles(1, 1000);
  Publish(101);
  ASSERT_EQ(Run(), "started");
  const std::string good = content["android/extra/0"];
  AddFiles(1, 2 << 20, 2);
  Publish(102);

  // Writing beyond the file size limit raises this signal, which by default ends the process. When
  // it is ignored the write fails instead, much as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // First there is room for the records but not for the download, and then for nothing.
  for (const auto& [room, shown] : {std::pair(1 << 20, "The download has failed"), {10, "The update has failed"}}) {
    // Only the soft limit is lowered. The hard one stays, since an ordinary process could not
    // raise it again. The first room of 1 MiB is too small for the file of 2 MiB, and the second,
    // of 10 bytes, even for a record.
    const rlimit limit{static_cast<rlim_t>(room), usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    Launch();
    ExpectFailure(shown);
    // The limit holds for the whole process, so it is lifted before the results are checked.
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_THAT(pack::ReadFolder(Saved("android")), ElementsAre(Pair("extra/0", good)));
    EXPECT_TRUE(SavedRecordIsIncomplete());
  }
  EXPECT_EQ(PressRestart(), "started");
  EXPECT_THAT(WrongFiles(), IsEmpty());
}

TEST_F(UpdateTest, ListedNamesThatClimbOutWriteNothing) {
  Publish(101);
  // Size and checksum fit the body that is served for "evil", so nothing but the name can keep
  // such an entry out.
  const std::string entry = "|4|" + Md5::Of("evil") + "\n";
  Intercept("evil", Answer(200, "evil"));
  Intercept("/filelist.txt", Answer(200, "../evil" + entry + "a\\..\\..\\evil" + entry + (folder / "evil").string() +
                                             entry + "assets.zip" + entry));

  EXPECT_EQ(Run(), "started");
  // The three names that leave the folder are dropped as malformed: one with slashes, one with
  // backslashes and one absolute. "assets.zip" is a proper name, but it is not fetched either.
  EXPECT_EQ(log.Take("filelist data error"), 3);
  EXPECT_THAT(TakeRequests(), ElementsAre("version.xml", "filelist.txt"));
  // Searches the test's whole folder, because a file that climbed out would lie outside the
  // writable one.
  EXPECT_THAT(pack::ReadFolder(folder), Each(Key(Not(EndsWith("evil")))));
}

TEST_F(UpdateTest, DamageFoundByVerifyingIsMendedEvenAfterAnInterruption) {
  AddFiles(2, 100);
  Publish(101);
  ASSERT_EQ(Run(), "started");
  ReplaceFile(Saved("android/extra/1"), "damaged");
  // This marker makes the next start verify the saved files.
  ModeLauncher::CreateUnsafeFile();

  Intercept(kService, Answer(500, ""));
  Launch();
  ExpectFailure("cannot be reached");
  // The marker is used up although the start failed, so the damage found has to be remembered in
  // another way.
  EXPECT_FALSE(ModeLauncher::IsAssetsUnsafe());

  Intercept(kService, {});
  TakeRequests();
  EXPECT_EQ(PressRestart(), "started");
  // The stamp is still 101, so the list and the one file are fetched only because of what the
  // verifying found.
  EXPECT_THAT(TakeRequests(), ElementsAre("version.xml", "filelist.txt", "android/extra/1"));
  EXPECT_THAT(WrongFiles(), IsEmpty());
}

TEST_F(UpdateTest, SizeScanFindsAFileThatWasCutShort) {
  AddFiles(3, 100);
  Publish(101);
  ASSERT_EQ(Run(), "started");
  fs::resize_file(Saved("android/extra/1"), 50);
  // The file is the same in 101 and 102, so comparing the lists alone would not reveal that half
  // of it is gone.
  Publish(102);
  TakeRequests();

  const Ref<Launcher> previous = Launcher::Instance;
  Launch();
  // Waits until the old launcher is gone and the new one has its mode launcher, or the flag would
  // be set on the wrong one or on none.
  ASSERT_TRUE(WaitUntil([&] { return !previous && Launcher::Instance && Launcher::Instance->modeLauncher; }));
  Launcher::Instance->modeLauncher->verifyFileSize = true;
  EXPECT_EQ(Outcome(), "started");
  EXPECT_THAT(TakeRequests(), ElementsAre("version.xml", "filelist.txt", "android/extra/1"));
}

class MinimalPackageTest : public UpdateTest {
 protected:
  MinimalPackageTest() {
    server->SetAnswer("needConfirmDownload", false);
    AddFiles(3, 5000);
    Install(100, PackageSizeMode::Minimal);
    Publish(100);
    // Can be read only after publishing, and is kept so that tests can serve a cut or altered copy
    // of it.
    archive = ReadFile(folder / "server/assets.zip");
  }

  void ExpectComplete() {
    EXPECT_THAT(WrongFiles(), IsEmpty());
    // The archive and both markers must be gone at the end, or the next start would take the
    // update for unfinished.
    for (const char* name : {"assets.zip", "tempMode", "assetsUnsafe"}) EXPECT_FALSE(fs::exists(Saved(name))) << name;
    EXPECT_FALSE(SavedRecordIsIncomplete());
  }

  std::string archive;
};

TEST_F(MinimalPackageTest, ResumesAPartialArchiveAndAsksOnlyForTheRest) {
  EXPECT_FALSE(fs::exists(folder / "package" / kScripts));
  // Leaves 3072 bytes, which the question below shows as 3.00KB: it counts the rest and not the
  // whole archive.
  const std::size_t part = archive.size() - 3072;
  // The first attempt brings the part, and further ones that ask for the rest are refused, so the
  // part is what remains.
  Intercept("/assets.zip", BreakOff(archive, part));
  Launch();
  ExpectFailure("The download has failed");
  EXPECT_EQ(ReadFile(Saved("assets.zip")), archive.substr(0, part));

  Intercept("/assets.zip", {});
  server->SetAnswer("needConfirmDownload", true);
  server->SetAnswer("confirmDownloadSize", 1);
  TakeRequests();
  EXPECT_EQ(PressRestart(), "There is 3.00KB of new content to download.");
  Tap(LauncherPart(kBoxButton));
  EXPECT_EQ(Outcome(), "started");
  EXPECT_THAT(TakeRequests(),
              ElementsAre("version.xml", "filelist.txt", "assetszipinfo.txt", Format("assets.zip bytes={0}-", part)));
  ExpectComplete();

  EXPECT_EQ(Run(), "started");
  EXPECT_THAT(TakeRequests(), ElementsAre("version.xml"));
}

TEST_F(MinimalPackageTest, PartOfAnArchiveThatHasSinceChangedIsDropped) {
  Intercept("/assets.zip", BreakOff(archive, 4000));
  Launch();
  ExpectFailure("The download has failed");

  Intercept("/assets.zip", {});
  // Replaces the content, so that the 4000 bytes already saved belong to an archive that no longer
  // exists.
  AddFiles(3, 5000, 2);
  Publish(101);
  TakeRequests();
  EXPECT_EQ(PressRestart(), "started");
  // The entry has no "bytes=", so the archive was requested from its start.
  EXPECT_THAT(TakeRequests(), Contains("assets.zip"));
  ExpectComplete();
}

TEST_F(MinimalPackageTest, WhatADamagedArchiveLacksIsDownloadedFileByFile) {
  // Flips one bit inside a file's data. The search works because the archive holds these bytes
  // uncompressed, and the length stays the same.
  archive[archive.find(content["android/extra/1"]) + 10] ^= 1;
  Intercept("/assets.zip", Answer(200, archive));

  EXPECT_EQ(Run(), "started");
  EXPECT_THAT(TakeRequests(), Contains("android/extra/1"));
  ExpectComplete();
}

TEST_F(MinimalPackageTest, BadArchivesAndRecordsEndInAMessage) {
  Intercept("/assets.zip", Answer(200, archive + "more"));
  Launch();
  ExpectFailure("The download is damaged");
  // A damaged archive is deleted, so a later start cannot build on it.
  EXPECT_FALSE(fs::exists(Saved("assets.zip")));

  // The description names another archive than the one expected.
  Intercept("/assetszipinfo.txt", Answer(200, "other.zip|1|00\n"));
  Launch();
  ExpectFailure("cannot be read");
}

TEST_F(MinimalPackageTest, UnzipThatBrokeOffAfterTheRecordIsDoneAgainWithoutADownload) {
  ASSERT_EQ(Run(), "started");
  // Restores the state of a break during unpacking: the archive and the marker are there and a
  // file is missing, while the saved record already says complete.
  ReplaceFile(Saved("assets.zip"), archive);
  ModeLauncher::CreateTempMode(PackageSizeMode::Minimal);
  fs::remove(Saved("android/extra/2"));
  TakeRequests();

  EXPECT_EQ(Run(), "started");
  // The missing file comes out of the archive on disk, so neither is requested.
  EXPECT_THAT(TakeRequests(), ElementsAre("version.xml", "filelist.txt"));
  ExpectComplete();
}

}  // namespace
}  // namespace quillmoor
