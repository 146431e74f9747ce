#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <memory>
#include <thread>

#include "app/game_manager.hpp"
#include "devserver/configuration.hpp"
#include "devserver/game_server.hpp"
#include "devserver/web_server.hpp"
#include "engine/assets/scene_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/host/application.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/screen.hpp"
#include "engine/host/settings.hpp"
#include "engine/scene/world.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "foundation/settings/const.hpp"
#include "framework/lua_manager.hpp"
#include "net/client/protocol.hpp"
#include "net/client/wire_client.hpp"
#include "net/wire_client_manager.hpp"
#include "support/sample_protos.hpp"
#include "support/temp_folder.hpp"

namespace quillmoor {
namespace {

constexpr float kFrame = 1.0f / 45.0f;
constexpr int kTimedFrames = 900;

/// The whole client, headless, on the packed sample. Its script plays the arena, whose first wave is the crowd.
///
/// Every run does the same work. The battle loads at a frame that the script fixes in advance, whatever the start-up
/// took. From there on the random numbers start from one seed, the clocks that floating texts and timers go by move
/// by one frame's length a frame, and the server's answers come in at the frame after the one that asked: between
/// frames the server answers all that it was asked, and what other threads hand the main thread is let in only then.
class CrowdedBattle {
 public:
  explicit CrowdedBattle(int monsters)
      : game_({.protos = devserver::LoadProtos(SampleConfig()), .heartbeatSeconds = 0}, Crowd(monsters)), web_({}) {
    std::signal(SIGPIPE, SIG_IGN);
    web_.SetAnswer("serverHost", "127.0.0.1");
    web_.SetAnswer("serverPorts", NewJsonObject({{"game-tcp", game_.TcpPort()}}));

    Folders::SetPackage(BuildFolder() / "sample");
    Settings::Load(BuildFolder() / "sample" / Settings::kFileName);
    Settings::Set("editions.Dornet.serverConfigUrls", web_.ConfigUrl());
    Settings::Apply();
    Folders::SetProfile(profile_.Path());
    Application::SetHeadless(true);
    Application::SetStartupScript(SourceFolder() / "benchmarks/battle_frame.lua");
    Log::SetFilter(Const::LogType = LogLevel::Error);
    DispatcherEx::Hold(true);
    Screen::Reset(1280, 720);
    SceneLoader::Load(SceneLoader::FirstSceneName());
  }

  /// Only a restart empties the design tables, which the next battle will fill again.
  ~CrowdedBattle() {
    DispatcherEx::Hold(false);
    Time::FreezeClocks(false);
    const Ref<GameManager> game = GameManager::Instance;
    if (game) game->Restart();
    while (game) World::Step(kFrame);
    World::Shutdown();
  }

  /// False when the crowd has not come to blows within a minute.
  bool WarmUp() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (Count("blows") == 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      Settle();
      // Until the login, frames wait on threads: a pause keeps them from running far ahead of the start-up.
      if (!Count("joined and 1")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  /// Frames by which the login missed the frame at which the battle loads, which then may not stand alike.
  static int LateBy() { return Count("lateBy"); }

  /// One frame; from the loading frame on, with clocks that move by its length.
  void Step() {
    if (!isAligned_ && Time::FrameCount() + 1 == Count("loadingFrame")) Align();
    if (isAligned_) Time::SkipClocks(kFrame);
    World::Step(kFrame);
  }

  /// Lets in what other threads handed the main thread in the last frame, once the server has answered all that the
  /// client asked of it: it answers one request at a time, in turn, and what a request makes it push comes before the
  /// answer to the next. So an answer that changes nothing closes the frame's traffic.
  static void Settle() {
    const Ref<WireClientManager> clients = WireClientManager::Instance;
    const auto client = clients ? clients->wireClient : nullptr;
    if (client && !client->disposed() && client->getProtocol()->state() == wire::binary::ProtocolState::working) {
      const auto answered = std::make_shared<std::atomic<bool>>(false);
      // No battle has the number 0, so that no monster dies of this.
      client->request("room.roomHandler.monsterDead", NewJsonObject({{"networkID", 0}}),
                      [answered](const Value&, uint32_t) { *answered = true; });
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!*answered && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }
    DispatcherEx::Release();
  }

  /// One of the script's figures; 0 until it has that.
  static int Count(std::string_view figure) {
    const Ref<LuaManager> lua = LuaManager::Find();
    return lua ? lua->Evaluate<int>(Format("return Crowd and Crowd.{0} or 0", figure)) : 0;
  }

 private:
  static devserver::Waves Crowd(int monsters) {
    const auto group = [](int monsterID, int count) {
      return NewJsonObject({{"monsterID", monsterID}, {"count", count}, {"hpBonus", 10000}});
    };
    const JsonArrayPtr groups = NewJsonArray({group(1001, monsters - monsters / 5), group(1002, monsters / 5)});
    const JsonObjectPtr wave = NewJsonObject({{"commandID", 1}, {"monsters", groups}});
    return devserver::Waves(NewJsonObject({{"waves", NewJsonArray({wave})}}));
  }

  /// Seeds the random numbers and stops the clocks at the next whole second, which the frames then move on.
  void Align() {
    Random::Seed(1);
    Time::FreezeClocks(true);
    Time::SkipClocks(std::ceil(Time::Monotonic()) - Time::Monotonic());
    isAligned_ = true;
  }

  TempFolder profile_;
  devserver::GameServer game_;
  devserver::WebServer web_;
  bool isAligned_ = false;
};

/// One frame of the game: scripts, states, movement, hits, effects, sound and the HUD. Nobody dies.
void BattleFrame(benchmark::State& state) {
  CrowdedBattle battle(static_cast<int>(state.range(0)));
  if (!battle.WarmUp()) return state.SkipWithError("The fight did not begin");

  if (CrowdedBattle::LateBy() > 0) return state.SkipWithError("The login came after the battle was to load");
  const int monsters = CrowdedBattle::Count("monsters()");
  for (auto _ : state) {
    battle.Step();
    state.PauseTiming();
    CrowdedBattle::Settle();
    state.ResumeTiming();
  }
  state.counters["blows"] = CrowdedBattle::Count("blows");
  if (monsters != state.range(0) || CrowdedBattle::Count("monsters()") != monsters) {
    state.SkipWithError("Some monsters were missing");
  }
}
BENCHMARK(BattleFrame)->Arg(100)->Arg(400)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmoor
