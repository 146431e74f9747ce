/*
 * Runs Lua snippets against the bound settings, timers, queues and helpers, then checks the effect
 * from C++ or by evaluating script globals. Values pass both ways: script assignments land in the
 * C++ statics, and script functions and tables are held by native timers and queues. Callbacks
 * fire later, so those tests wait for a flag before they look at the outcome.
 */
#include "foundation/components/small_components.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "foundation/flow/time_info_manager.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/settings/game_config.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/util_ex.hpp"
#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using FoundationScripts = ScriptTest;

TEST_F(FoundationScripts, SettingsAndConstantsAreReadAndWritten) {
  // Values with nothing set reach the script as nil, and enum values compare equal to plain
  // numbers. The later assignments are read back on both sides.
  RunLua(R"(
    GameSettings.Init()
    GameSettings.SetQuality(GameQuality.Med)
    assert(GameSettings.quality == 1 and GameSettings.QUALITY_KEY == "vyr-QualityMode-1")
    assert(Const.GameFrameRate == 45 and Const.UpdateVersionFile == "version.xml")
    assert(Const.allowedLanguages[4] == "kr-KR" and Const.serverConfig == nil)
    assert(GameConfig.plugins == nil and GameConfig.sdkCfg == nil and #GameConfig.deviceID == 32)

    Const.packageSizeMode = PackageSizeMode.Minimal
    Const.playerSettingsInfo.bundleVersion = "3"
    GameConfig.gameVersion.full = "3.1.4"
    GameConfig.luaConfig = {answer = 42}
    GameConfig.internalGMUrl = "http://localhost/gm"
    GameConfig.plugins = {Crash = "id"}
    GameConsts.HUDText.CRIT = "big"
    assert(GameConfig.luaConfig.answer == 42 and GameConfig.plugins.Crash == "id")
  )");
  EXPECT_EQ(Const::packageSizeMode, PackageSizeMode::Minimal);
  EXPECT_EQ(Const::playerSettingsInfo.bundleVersion, "3");
  EXPECT_EQ(GameConfig::gameVersion.full, "3.1.4");
  EXPECT_EQ(GameConfig::internalGMUrl(), "http://localhost/gm");
  EXPECT_EQ(GameConsts::HUDText::CRIT, "big");
}

TEST_F(FoundationScripts, TimersAndQueuesCarryScriptValues) {
  Make<DispatcherEx>();
  SetGlobal("fader", Make<AutoDeactive>());
  // The id is declared before the assignment so that the callback can see it and stop its own
  // timer on the third beat. The queue holds one value, so the parcel pushes out the string, and
  // it must come back as the very same table.
  RunLua(R"(
    beats = 0
    local id
    id = TimeInfoManager.StartTimer(20, function()
      beats = beats + 1
      if beats == 3 then
        TimeInfoManager.StopTimer(id)
        TimeInfoManager.NextTick(TimeInfoManager.WithTimeout(function() finished = true end, 1000))
      end
    end)

    local queue, parcel = QueueHelper.Create(1), {}
    QueueHelper.Enqueue(queue, "dropped")
    QueueHelper.Enqueue(queue, parcel)
    assert(QueueHelper.Dequeue(queue) == parcel and QueueHelper.Dequeue(queue) == nil)

    fader:Reset(4)
    assert(fader.delay == 4)
  )");
  EXPECT_TRUE(WaitUntil([&] { return Eval<bool>("finished"); }));
  // Still 3 after the wait for the later callback, so the timer did stop when told to from inside
  // its own call.
  EXPECT_EQ(Eval<int>("beats"), 3);
}

TEST_F(FoundationScripts, QueuedScriptWorkIsHarmlessOnceTheHostHasClosed) {
  Make<DispatcherEx>();
  RunLua(R"(
    TimeInfoManager.NextTick(function() error("ran") end)
    TimeInfoManager.StartTimer(20, 0, function() error("ran") end)
  )");
  bool later = false;
  // This native timer has the longer delay, 40 against 20, so once it has fired the script timer's
  // moment has passed as well.
  TimeInfoManager::StartTimer(40, 0, [&] { later = true; });
  // Closes the interpreter while both script callbacks are still pending. Either of them would
  // raise an error if it ran.
  lua->Close();
  EXPECT_TRUE(WaitUntil([&] { return later; }));
}

TEST_F(FoundationScripts, StackDumpNamesTheCallingScriptFunction) {
  SetGlobal("dump", Delegate<std::string()>(&UtilEx::DumpLuaStack));
  SetGlobal("made", UtilEx::NewLuaTable(4, 0));
  // The result is assigned, not returned directly: a Lua tail call would replace the frame of
  // Culprit, and its name would be gone from the dump.
  RunLua("function Culprit() stack = dump() end  Culprit()  assert(next(made) == nil)");
  EXPECT_THAT(Eval<std::string>("stack"), testing::HasSubstr("Culprit"));
}

}  // namespace
}  // namespace quillmoor
