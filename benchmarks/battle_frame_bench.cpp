#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "app/game_manager.hpp"
#include "devserver/configuration.hpp"
#include "devserver/game_server.hpp"
#include "devserver/web_server.hpp"
#include "engine/assets/scene_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/random.hpp"
#include "engine/host/application.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/screen.hpp"
#include "engine/host/settings.hpp"
#include "engine/scene/world.hpp"
#include "foundation/settings/const.hpp"
#include "framework/lua_manager.hpp"
#include "support/sample_protos.hpp"
#include "support/temp_folder.hpp"

namespace quillmoor {
namespace {

constexpr float kFrame = 1.0f / 45.0f;
constexpr int kTimedFrames = 900;

/// The whole client, headless, on the packed sample. Its script plays the arena, whose first wave is the crowd.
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
    Random::Seed(1);
    Screen::Reset(1280, 720);
    SceneLoader::Load(SceneLoader::FirstSceneName());
  }

  /// Only a restart empties the design tables, which the next battle will fill again.
  ~CrowdedBattle() {
    const Ref<GameManager> game = GameManager::Instance;
    if (game) game->Restart();
    while (game) World::Step(kFrame);
    World::Shutdown();
  }

  /// False when the crowd has not come to blows within a minute.
  bool WarmUp() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (; Count("blows") == 0; World::Step(kFrame)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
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

  TempFolder profile_;
  devserver::GameServer game_;
  devserver::WebServer web_;
};

/// One frame of the game: scripts, states, movement, hits, effects, sound and the HUD. Nobody dies.
void BattleFrame(benchmark::State& state) {
  CrowdedBattle battle(static_cast<int>(state.range(0)));
  if (!battle.WarmUp()) return state.SkipWithError("The fight did not begin");

  const int monsters = CrowdedBattle::Count("monsters()");
  for (auto _ : state) World::Step(kFrame);
  state.counters["blows"] = CrowdedBattle::Count("blows");
  if (monsters != state.range(0) || CrowdedBattle::Count("monsters()") != monsters) {
    state.SkipWithError("Some monsters were missing");
  }
}
BENCHMARK(BattleFrame)->Arg(100)->Arg(400)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmoor
