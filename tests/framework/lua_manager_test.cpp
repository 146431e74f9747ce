/*
 * Runs scripts through LuaManager and checks both directions: native code calling Lua functions
 * found by object name, and scripts filling the native slots of LuaFunctionHelper. Files come from
 * packed holders by module name or, for the reloader, from the source folder. Several cases close
 * the interpreter or never start it and expect neutral values instead of errors.
 */
#include "content/resources/lua_holder.hpp"
#include "engine/io/file.hpp"
#include "engine/script/script_looper.hpp"
#include "framework/lua_const.hpp"
#include "framework/lua_function_helper.hpp"
#include "framework/lua_reloader.hpp"
#include "framework/util.hpp"
#include "support/script_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Optional;

using LuaHost = ScriptTest;

TEST_F(LuaHost, NativeModulesLoad) {
  // match returns the position after the three digits, hence 4. socket.core may load only when it
  // is required.
  RunLua(R"(
    assert(require("cjson").decode('{"a":[1,2]}').a[2] == 2)
    assert(require("cjson.safe").decode("{") == nil)
    assert(require("lpeg").match(require("lpeg").R("09")^1, "123x") == 4)
    assert(require("bit").band(6, 3) == 2)
    assert(package.loaded["socket.core"] == nil and require("socket.core").gettime() > 0)
    assert(require("mime.core").b64("abc") == "YWJj"))");
}

TEST_F(LuaHost, RunsNothingBeforeItsStartOrAfterItsClose) {
  const auto host = Make<LuaManager>();
  // The text would raise an error if it ran.
  host->DoString("error('ran')");
  host->DoFile("missing.lua");
  EXPECT_EQ(host->CallFunction("print"), std::nullopt);
  EXPECT_THAT(log.Messages(), ElementsAre());

  const ScriptTable table = host->NewTable();
  host->Close();
  EXPECT_TRUE(table.IsExpired()) << "an interpreter that never started is closed too";

  lua->Close();
  Step();
  EXPECT_EQ(lua->Evaluate<int>("return 1"), 0);
  EXPECT_FALSE(lua->GetComponent<ScriptLooper>());
}

TEST_F(LuaHost, FilesAreFoundByModuleName) {
  const auto package = MakeAsset<LuaHolder>();
  package->fileInfos = {
      {"Lib.Debugger", "return 'old'"}, {"gameMain", "started = true"}, {"Lib.Debugger", "return 'new'"}};
  // Lib.Debugger is packed twice, and the later entry wins.
  lua->GetLoader().AddFiles(*package);

  for (const char* name : {"Lib/Debugger", "Lib/Debugger.lua", "Lib.Debugger.lua"}) {
    EXPECT_EQ(lua->GetLoader().ReadFile(name), "return 'new'") << name;
  }
  // Only a lowercase .lua ending is dropped, and only forward slashes count as dots.
  for (const char* name : {"gameMain.LUA", "Lib\\Debugger"}) EXPECT_FALSE(lua->GetLoader().ReadFile(name)) << name;

  lua->DoFile("gameMain.lua");
  EXPECT_TRUE(Eval<bool>("started and require('Lib/Debugger') == 'new'"));
  EXPECT_THAT([&] { lua->DoFile("other.lua"); },
              ::testing::ThrowsMessage<ScriptError>(HasSubstr("cannot open other.lua: No such file or directory")));
}

TEST_F(LuaHost, ComponentsCallTheModuleNamedAfterTheirObject) {
  RunLua("Bag = {Show = function(a, b) return b, a end, Break = function() error('torn') end}");
  // The (Clone) ending is left off when the module is looked up.
  const auto panel = Make<View>("Bag(Clone)");

  // Both results come back, the 1 as a floating-point number.
  EXPECT_THAT(panel->CallMethod("Show", 1, "x"), Optional(ElementsAre(Value("x"), Value(1.0))));
  EXPECT_THROW(panel->CallMethod("Break"), ScriptError);
  EXPECT_EQ(panel->CallMethod("Hide"), std::nullopt);
  EXPECT_EQ(log.Take("Lua function Bag.Hide not exists"), 1);

  DestroyImmediate(facade);
  EXPECT_EQ(Util::CallMethod("Bag", "Show"), std::nullopt);
}

TEST_F(LuaHost, SlotsAreFilledByScriptsAndOutliveTheInterpreter) {
  EXPECT_FALSE(LuaFunctionHelper::FadeInBlackScreen);
  RunLua(R"(
    LuaFunctionHelper.FadeInBlackScreen = function(onFinished) finish = onFinished end
    LuaFunctionHelper.GetCurrHeroBuffLevel = function(id, info) return id + info.bonus end
    LuaFunctionHelper.CheckHomeSeachToNpc = function() end)");
  bool finished = false;
  // The script keeps the callback in finish, so it runs only when that is called.
  LuaFunctionHelper::FadeInBlackScreen([&] { finished = true; });
  EXPECT_FALSE(finished);
  RunLua("finish()");

  EXPECT_TRUE(finished);
  // 3 + 0.7 is 3.7, which is rounded to 4, not cut to 3.
  EXPECT_EQ(LuaFunctionHelper::GetCurrHeroBuffLevel(3, Eval<ScriptTable>("{bonus = 0.7}")).ToInt(), 4);
  // This function returns nothing, which counts as false.
  EXPECT_FALSE(LuaFunctionHelper::CheckHomeSeachToNpc("Shop", "Smith"));

  lua->Close();
  EXPECT_TRUE(LuaFunctionHelper::GetCurrHeroBuffLevel(3, {}).IsNone());
}

TEST_F(LuaHost, ReloaderRunsOnlyTheFilesSavedSince) {
  const std::filesystem::path sources = LuaConst::luaDir();
  ReplaceFile(sources / "Hud/Bar.lua", "return 'saved again'");
  ReplaceFile(sources / "Hud/Map.lua", "error('not touched')");
  RunLua("package.loaded['Hud.Bar'] = 'old'");
  // Made after the files were written, so they count as unchanged until their times move.
  LuaReloader reloader(lua);

  // The time is moved by hand because a second write could fall within the resolution of file
  // times.
  last_write_time(sources / "Hud/Bar.lua", last_write_time(sources / "Hud/Bar.lua") + std::chrono::seconds(5));
  ReplaceFile(sources / "New.lua", "");
  reloader.TryReloading();

  EXPECT_EQ(Eval<std::string>("require('Hud.Bar')"), "saved again");
  EXPECT_EQ(log.Take("File path incorrected:"), 1);
}

}  // namespace
}  // namespace quillmoor
