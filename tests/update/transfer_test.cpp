/*
 * Tests the classes that move single files, against a server that holds the same ten bytes under
 * three names. Each download is told which size, and mostly which checksum, to expect, so a test
 * provokes a failure by changing the entry or the server's answer. The downloads run as tasks of
 * `owner`, and the tests wait for them before comparing reports, requests and saved files.
 */
#include "engine/host/folders.hpp"
#include "engine/io/md5.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "support/start_up_test.hpp"
#include "update/transfer/downloader.hpp"
#include "update/transfer/downloading_file.hpp"
#include "update/transfer/downloading_task.hpp"
#include "update/transfer/www_file.hpp"

namespace quillmoor {
namespace {

using namespace testing;
using engine::Ref;  // Not the matcher.

// Ten characters without the closing NUL, hence the 10 in Entry and Resume.
constexpr char kBytes[] = "0123456789";

class TransferTest : public StartUpTest {
 protected:
  TransferTest() {
    for (const char* name : {"a", "b", "c"}) ReplaceFile(folder / "server" / name, kBytes);
  }

  // Clients ask below the language's path, though the files lie directly in the server's folder.
  std::string Url(std::string_view name) const { return Format("{0}/en-US/AssetBundles/{1}", server->Url(), name); }
  static AssetsList::AssetInfo Entry(std::string name) { return {std::move(name), 10, Md5::Of(kBytes)}; }

  Ref<Component> owner = Make<DispatcherEx>();
};

TEST_F(TransferTest, DownloadReportsExactlyOnceAndNeverAfterItIsDisposed) {
  std::vector<std::string> reports;
  const auto report = [&](const std::string& error) { reports.push_back(error); };
  DownloadingFile disposed(Url("a"), Entry("disposed"), report);
  DownloadingFile failed(Url("a"), Entry("failed"), report);
  DownloadingFile climbing(Url("a"), Entry("../climbing"), report);
  // The same digest as Md5::Of gives, but in capitals: comparing must ignore the case.
  const AssetsList::AssetInfo inCapitals{"good", 10, "781E5E245D69B566979B86E28D23F2C7"};
  const auto good = std::make_shared<DownloadingFile>(Url("a"), inCapitals, report);
  owner->StartTask(DownloadingFile::Run(good));
  std::make_unique<DownloadingFile>(Url("a"), Entry("destroyed"), report).reset();
  // Nothing has been reported yet, not even for `climbing`, whose name is refused without the test
  // ever starting it.
  EXPECT_THAT(reports, IsEmpty());
  disposed.Dispose();
  failed.SetFailed("why");

  ASSERT_TRUE(WaitUntil([&] { return good->done() && climbing.done(); }));
  // Gives a second or late report the chance to show up.
  Step(5);
  EXPECT_THAT(reports, UnorderedElementsAre("why", HasSubstr("../climbing"), ""));
  EXPECT_THAT(pack::ReadFolder(Folders::Profile()), ElementsAre(Pair(EndsWith("/good"), kBytes)));
  EXPECT_EQ(log.TakeErrors().size(), 2u);
}

TEST_F(TransferTest, BatchGoesOneByOneAndStopsAtTheFirstFailure) {
  std::vector<std::string> seen;
  DownloadingTask batch(
      owner, server->Url() + "/en-US/AssetBundles",
      [&](const auto& error, const auto& file) { seen.push_back(file.fname + ":" + error.value_or("ok")); },
      [&](std::int64_t done, std::int64_t total) { seen.push_back(Format("{0}/{1}", done, total)); });
  batch.StartTask();
  // Starting an empty batch only leaves this text, and the same batch can still be filled and
  // started.
  EXPECT_EQ(batch.Current(), "Error! DownloadingTask's fileinfos is NULL");

  for (const char* name : {"a", "b", "missing", "c"}) batch.AddDownloadFile(Entry(name));
  batch.StartTask();
  ASSERT_TRUE(WaitUntil([&] { return batch.done(); }));
  // Four entries of 10 bytes make the total of 40. Progress comes before the file's own result, a
  // failed file adds none, and "c" is not even asked for.
  EXPECT_THAT(seen, ElementsAre("10/40", "a:ok", "20/40", "b:ok", "missing:Size incorrect: 0!=10"));
  EXPECT_EQ(batch.Current(), "Size incorrect: 0!=10");
  EXPECT_THAT(TakeRequests(), ElementsAre("a", "b", "missing"));
  log.TakeErrors();
}

TEST_F(TransferTest, UrlExistsOnlyWithStatus200) {
  // 204 is a success too, but not the status that counts as existing.
  Intercept("/b", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
  EXPECT_TRUE(Downloader::IsUrlExist(Url("a"), 30'000));
  EXPECT_FALSE(Downloader::IsUrlExist(Url("b"), 30'000));
  EXPECT_FALSE(log.Contains("doesn't exist"));
  // An answer with the wrong status is not logged, while a failed connection is.
  EXPECT_FALSE(Downloader::IsUrlExist("http://127.0.0.1:1/", 30'000));
  EXPECT_TRUE(log.Contains("doesn't exist"));
}

class ResumingTest : public TransferTest, public WithParamInterface<WWWFile::Transport> {
 protected:
  /// Continues a file that holds `part`, and gives the handle's error.
  std::string Resume(const std::string& part, std::int64_t length = 10) {
    ReplaceFile(Saved("a"), part);
    WWWFile file(Url("a"), length, Saved("a"), {}, {}, GetParam());
    const TaskHandle task = owner->StartTask(file.Run());
    // Waits for the end of the task and for an outcome on the handle, so that the error is not
    // read too early.
    EXPECT_TRUE(WaitUntil([&] { return !task.IsRunning() && (file.isCompleted || file.error); }));
    log.TakeErrors();
    return file.errMsg;
  }

  /// Answers every GET so, whatever range it asks for.
  void AnswerWith(int status, std::string body, std::string range = {}) {
    Intercept("/a", [=](const httplib::Request& request, httplib::Response& response) {
      if (request.method != "GET") return;
      // After the handler, httplib would cut the body to the requested ranges by itself. Without
      // ranges the answer goes out exactly as the test wrote it.
      const_cast<httplib::Request&>(request).ranges.clear();
      response.status = status;
      response.set_content(body, "text/plain");
      if (!range.empty()) response.set_header("Content-Range", range);
    });
  }
};

TEST_P(ResumingTest, AsksOnlyForWhatIsMissing) {
  EXPECT_EQ(Resume("0123"), "");
  EXPECT_EQ(ReadFile(Saved("a")), kBytes);
  EXPECT_THAT(TakeRequests(), Contains("a bytes=4-"));

  AnswerWith(500, "not to be asked");
  // A file that is already whole needs no request, or the 500 would show up as an error.
  EXPECT_EQ(Resume(kBytes), "");

  Intercept("/a", {});
  Const::DownloadResumable = false;
  // With resuming switched off, the old bytes are dropped instead of continued.
  EXPECT_EQ(Resume("junk"), "");
  EXPECT_EQ(ReadFile(Saved("a")), kBytes);
}

TEST_P(ResumingTest, AppendsNothingButTheRangeThatItAskedFor) {
  AnswerWith(200, kBytes);
  // A 200 carries the whole file even though a range was asked for. Appending it would give
  // "01230123456789".
  EXPECT_EQ(Resume("0123"), "");
  EXPECT_EQ(ReadFile(Saved("a")), kBytes);

  AnswerWith(404, "no such page");
  EXPECT_THAT(Resume("0123"), HasSubstr("404-Not Found"));
  // The error page stays out of the file, and the four good bytes are kept.
  EXPECT_EQ(ReadFile(Saved("a")), "0123");

  // The file goes on at byte 4, but this range starts at 2, so appending it would repeat "23".
  AnswerWith(206, "23456789", "bytes 2-9/10");
  EXPECT_THAT(Resume("0123"), HasSubstr("does not continue"));
  EXPECT_EQ(ReadFile(Saved("a")), "0123");
}

TEST_P(ResumingTest, TransferThatEndsShortIsAnErrorAndKeepsItsBytes) {
  // The server has only ten of the twelve bytes: four are there, six arrive, and the sum falls
  // short.
  EXPECT_EQ(Resume("0123", 12), "Size error");
  EXPECT_EQ(ReadFile(Saved("a")), kBytes);
}

TEST_P(ResumingTest, RequestThatCannotStartEndsTheTask) {
  Const::DownloadResumable = false;
  WWWFile file("nonsense://a", 10, Saved("a"), {}, {}, GetParam());
  const TaskHandle task = owner->StartTask(file.Run());
  // Waits for the task alone, since a request that never began must not keep it running.
  EXPECT_TRUE(WaitUntil([&] { return !task.IsRunning(); }));
  EXPECT_TRUE(file.error);
  EXPECT_EQ(log.TakeErrors().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Transports, ResumingTest, Values(WWWFile::Transport::Streaming, WWWFile::Transport::Internal));

}  // namespace
}  // namespace quillmoor
