// Downloading and verifying 256 MiB on loopback: the launcher's whole run, and libcurl with MD5 on the same files.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <fstream>

#include "devserver/web_server.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/md5.hpp"
#include "engine/scene/world.hpp"
#include "foundation/settings/game_config.hpp"
#include "pack/release.hpp"
#include "sdk/editions/sdk_config_factory.hpp"
#include "support/temp_folder.hpp"
#include "update/launcher.hpp"

namespace quillmoor {
namespace {

// 128 files of 2 MiB each come to 256 MiB. The last index, 127, is also the largest value that
// fits a signed char, so every file can be filled with a byte of its own and no two files have the
// same content.
constexpr int kFileCount = 128;
constexpr std::int64_t kFileSize = 2 << 20;

std::string NameOf(int file) { return Format("android/{0}", file); }

/// An empty package, and a server with all the files.
struct Site {
  Site() : server(folder / "server") {
    // One file set serves both folders. It is written out as the package while it still has no
    // asset files, then the files are added, it is described again with 2 in place of 1, and the
    // result goes to the server folder. Adding the files earlier would leave the launcher nothing
    // to fetch.
    pack::FileSet files;
    pack::DescribeContent(files, 1);
    pack::WriteFolder(files, folder / "package");
    for (int i = 0; i < kFileCount; ++i) files[NameOf(i)].assign(kFileSize, static_cast<char>(i));
    pack::DescribeContent(files, 2);
    pack::WriteFolder(files, folder / "server");
    server.SetAnswer("needConfirmDownload", false);
  }

  // The clock is stopped here, so deleting up to 256 MiB from the pass before does not count. On
  // the first pass there is no folder yet, which remove_all accepts.
  void EmptyProfile(benchmark::State& state) const {
    state.PauseTiming();
    std::filesystem::remove_all(folder / "profile");
    Folders::SetProfile(folder / "profile");
    state.ResumeTiming();
  }

  // The folder has to stay above the server: members are built in this order, and the server's
  // path comes from the folder. They go in reverse, so the server ends before its files do.
  TempFolder folder;
  devserver::WebServer server;
};

class SilentListener : public Component, public Launcher::IListener {
 public:
  void OnProgress(std::int64_t, std::int64_t) override {}
  void OnStartDownloading() override {}
  void OnRetry(int, int) override {}
  void OnAction(std::string_view) override {}
  // Agreeing at once keeps the run from waiting for a player who is not there.
  void OnNeedConfirm(Delegate<void()> act, std::string_view, std::vector<Value>) override { act(); }
  void OnMusic(bool) override {}
};
ENGINE_TYPE(SilentListener, Component) {}

/// Frames come 60 times a second, as they do behind the launcher screen.
void Update(benchmark::State& state) {
  constexpr std::chrono::microseconds kFrame(16'667);
  const Site site;
  Log::SetFilter(LogLevel::Error);
  Folders::SetPackage(site.folder / "package");
  Settings::Set("editions.Dornet.serverConfigUrls", site.server.ConfigUrl());
  GameConfig::sdkCfg = SDKConfigFactory::CreateSDKConfig("Dornet");
  const Ref<SceneObject> object = SceneObject::Create();
  const Ref<Launcher> launcher = object->AddComponent<Launcher>();
  const Ref<SilentListener> listener = object->AddComponent<SilentListener>();

  for (auto _ : state) {
    site.EmptyProfile(state);
    const TaskHandle run = launcher->StartTask(launcher->StartUpdating(listener));
    while (run.IsRunning()) {
      // The end of the frame is fixed before the step, so the sleep takes only what the step has
      // left of the 16,667 microseconds. A step that takes longer is followed by no sleep. The
      // measured time is thus made of whole frames.
      const auto frameEnd = std::chrono::steady_clock::now() + kFrame;
      World::Step(1.0f / 60.0f);
      std::this_thread::sleep_until(frameEnd);
    }
    // The run can end without having downloaded anything, and that would look like a very fast
    // update. The file with the highest index stands for the whole set.
    if (!std::filesystem::exists(Folders::Writable() + "/" + NameOf(kFileCount - 1))) state.SkipWithError("no update");
  }
  state.SetBytesProcessed(state.iterations() * kFileCount * kFileSize);
  DestroyImmediate(object);
}
// Real time is needed because the loop sleeps for much of each frame, and CPU time would leave
// that out.
BENCHMARK(Update)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void UpdateByHand(benchmark::State& state) {
  struct Sink {
    std::ofstream file;
    Md5 md5 = {};
  };
  // curl_easy_setopt is variadic and converts nothing, so the lambda is first turned into a plain
  // function pointer of the type libcurl expects. libcurl passes 1 as the unnamed size, so the
  // third argument is the byte count. Returning any other number would abort the transfer.
  const curl_write_callback write = [](char* bytes, std::size_t, std::size_t size, void* sink) {
    static_cast<Sink*>(sink)->file.write(bytes, static_cast<std::streamsize>(size));
    static_cast<Sink*>(sink)->md5.Add({bytes, size});
    return size;
  };

  const Site site;
  // One handle serves all the files, which lets libcurl keep its connection open between them.
  const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), &curl_easy_cleanup);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, write);
  for (auto _ : state) {
    site.EmptyProfile(state);
    for (int i = 0; i < kFileCount; ++i) {
      Sink sink{std::ofstream(Format("{0}/{1}", Folders::Writable(), i), std::ios::binary)};
      curl_easy_setopt(curl.get(), CURLOPT_URL, (site.server.Url() + "/en-US/AssetBundles/" + NameOf(i)).c_str());
      // libcurl keeps only the pointer, so it is set again for each file's own sink, which
      // outlives the transfer.
      curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
      if (curl_easy_perform(curl.get()) != CURLE_OK) state.SkipWithError("no download");
      // The digest is not used further, and without this the compiler could drop the work of
      // finishing it.
      benchmark::DoNotOptimize(sink.md5.Finish());
    }
  }
  state.SetBytesProcessed(state.iterations() * kFileCount * kFileSize);
}
BENCHMARK(UpdateByHand)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quillmoor
