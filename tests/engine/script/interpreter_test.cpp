/*
 * Checks what happens where Lua and C++ call each other: errors that cross the border, handles to
 * tables and functions, closing, loading, and code that runs over several frames. C++ callables go
 * in as Delegates set on the globals, results come back through Evaluate or as handles, and
 * ErrorOf turns a raised error into text. The frame tests need a ScriptLooper tied to the
 * interpreter first, since beats and waiting coroutines advance only as Step runs frames.
 */
#include <thread>

#include "engine/script/interpreter_fixture.hpp"
#include "engine/script/script_looper.hpp"
#include "engine/script/script_tasks.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Scripts = InterpreterFixture;

TEST_F(Scripts, ErrorsCrossBothWaysWithTheirMessage) {
  const auto guard = std::make_shared<int>();
  lua.Globals().Set("relay", Delegate<void(ScriptFunction)>([&](ScriptFunction inner) {
                      // Each nested relay holds one more copy on its C++ stack frame. If an error
                      // jumped over such a frame without running destructors, the count checked
                      // below would stay above 1.
                      const auto heldWhileUnwinding = guard;
                      inner.Call();
                    }));
  lua.Globals().Set("fail", Delegate<void()>([] { throw std::runtime_error("from C++"); }));

  EXPECT_THAT(ErrorOf("relay(function() relay(function() error('from Lua') end) end)"),
              HasSubstr("chunk:1: from Lua\nstack traceback:"));
  EXPECT_THAT(lua.Evaluate<std::string>("return select(2, pcall(relay, function() fail() end))"),
              HasSubstr("chunk:1: from C++"));
  EXPECT_THAT(ErrorOf("coroutine.wrap(function() relay(fail) end)()"), HasSubstr("from C++"));
  EXPECT_THAT(ErrorOf("error({})"), HasSubstr("error object is a table"));
  // Every level goes through C++ and back, so this checks that endless mutual recursion ends as an
  // ordinary script error and doesn't exhaust the native stack.
  EXPECT_THAT(ErrorOf("local function again() relay(again) end again()"), HasSubstr("stack overflow"));
  EXPECT_THAT(ErrorOf("not Lua"), HasSubstr("chunk:1:"));
  EXPECT_EQ(guard.use_count(), 1);

  // An unbalanced stack would overflow long before the end.
  for (int i = 0; i < 10'000; ++i) ErrorOf("fail()");
  EXPECT_THAT(lua.DoString("return 1, nil, 'x'"), ElementsAre(Value(1.0), Value(), Value("x")));
}

TEST_F(Scripts, HandlesAreEqualByValueAndKeepItAlive) {
  // The weak table doesn't keep t alive, so once t is nil, watch[1] tells whether the C++ handle
  // alone still holds the table.
  lua.DoString("t = {}; watch = setmetatable({t}, {__mode = 'v'})");
  auto table = lua.Evaluate<ScriptTable>("return t");
  EXPECT_EQ(table, lua.Evaluate<ScriptTable>("local same = t; t = nil; return same"));
  EXPECT_NE(table, lua.NewTable());

  lua.CollectGarbage();
  EXPECT_TRUE(lua.Evaluate<bool>("return watch[1] ~= nil"));
  // The last handle is let go on another thread, and the next collection on this one must then
  // find the table free.
  std::thread([moved = std::move(table)]() mutable { moved = {}; }).join();
  lua.CollectGarbage();
  EXPECT_TRUE(lua.Evaluate<bool>("return watch[1] == nil"));
}

TEST_F(Scripts, FunctionTakenInACoroutineOutlivesIt) {
  ScriptFunction kept;
  lua.Globals().Set("keep", Delegate<void(ScriptFunction)>([&](ScriptFunction function) { kept = function; }));
  // The coroutine has ended and been collected before the call, so the handle must not depend on
  // that coroutine's own Lua state.
  lua.DoString("coroutine.wrap(function() keep(function(x) return x + 1 end) end)()");
  lua.CollectGarbage();
  EXPECT_EQ(kept.Call<int>(1), 2);
}

TEST_F(Scripts, HandlesAreHarmlessAfterTheClose) {
  const auto function = lua.Evaluate<ScriptFunction>("return function() return 1 end");
  const auto table = lua.Evaluate<ScriptTable>("return {1, 2}");
  const Delegate<int()> callback = function;
  // Let go in a static destructor, after every interpreter and most of the engine have gone.
  static ScriptFunction keptToTheEnd;
  keptToTheEnd = function;
  // From here on the handles are expired: a call gives the result type's default, 0 for int, a Set
  // is dropped, a Length is 0 and a chunk returns no values without running.
  lua.Close();

  EXPECT_TRUE(function.IsExpired());
  EXPECT_EQ(function.Call<int>(), 0);
  EXPECT_EQ(callback(), 0);
  table.Set(1, 5);
  EXPECT_EQ(table.Length(), 0);
  EXPECT_TRUE(lua.DoString("error('never runs')").empty());

  Interpreter next;
  // A table can't move to another Lua state, so a handle from the closed one arrives as nil.
  next.Globals().Set("stale", table);
  EXPECT_TRUE(next.Evaluate<bool>("return stale == nil"));
  // An empty handle differs from an expired one: it never had a function, and calling it throws.
  EXPECT_THROW(ScriptFunction().Call(), NullReference);
}

TEST_F(Scripts, ScriptMayCloseItsOwnInterpreter) {
  auto own = std::make_unique<Interpreter>();
  own->Globals().Set("close", Delegate<void()>([&] { own.reset(); }));
  // The chunk destroys its interpreter while it is still running, yet goes on to build a table and
  // return 2, so the Lua state must last until the outermost call is done.
  EXPECT_EQ(own->Compile("close(); return #{1, 2}", "chunk").Call<int>(), 2);
}

TEST_F(Scripts, TablesObeyTheirMetatables) {
  const auto row = lua.Evaluate<ScriptTable>(R"(
    return setmetatable({10, 20, name = "x"}, {__index = {hp = 5}, __newindex = function() error("read-only") end}))");
  // Get follows __index, so hp is found, and a missing key gives the type's default. Elements and
  // Entries see only what the table itself holds: two list items, and three entries with name.
  EXPECT_EQ(row.Get<int>("hp"), 5);
  EXPECT_EQ(row.Get<int>("absent"), 0);
  EXPECT_THAT(row.Elements(), ElementsAre(Value(10.0), Value(20.0)));
  EXPECT_EQ(row.Entries().size(), 3u);
  EXPECT_THROW(row.Set("new", 1), ScriptError);
  // An empty Value is nil in Lua, which can't be a table key.
  EXPECT_THROW(lua.NewTable().Set(Value(), 1), ScriptError);
}

TEST_F(Scripts, CodeComesOnlyFromTheLoader) {
  // An empty optional means that there is no such module. disk.lua exists and its folder is on the
  // search path, yet require must not find it, as only this function supplies code.
  lua.SetLoader([](std::string_view name) -> std::optional<std::string> {
    if (name == "broken") return "return return";
    return name == "greeting" ? std::optional("return 'hello'") : std::nullopt;
  });
  const std::string onDisk = (folder / "disk.lua").string();
  lua.DoString(Format("local file = io.open('{0}', 'w') file:write('return 1') file:close()", onDisk));
  lua.AddSearchPath(folder.string());

  EXPECT_EQ(lua.Evaluate<std::string>("return require('greeting') .. dofile('greeting')"), "hellohello");
  EXPECT_THAT(lua.DoFile("greeting"), ElementsAre(Value("hello")));
  EXPECT_THAT(ErrorOf("require('disk')"), HasSubstr("module 'disk' not found"));
  EXPECT_THAT(ErrorOf("require('broken')"), HasSubstr("broken:1:"));
  EXPECT_THAT([&] { lua.DoFile(onDisk); }, ::testing::ThrowsMessage<ScriptError>(
                                               HasSubstr("cannot open " + onDisk + ": No such file or directory")));
}

TEST_F(Scripts, DottedLookupLogsAMissOnce) {
  lua.DoString("Game = {Menu = {Open = function() return 7 end}, count = 1}");
  EXPECT_EQ(lua.FindFunction("Game.Menu.Open").Call<int>(), 7);
  // The four lookups fail in different places: at the last part, on the way through a number, at
  // the first part, and on a value that is no function. Each one gives an empty function and a
  // single log line.
  for (const char* name : {"Game.Menu.Close", "Game.count.x", "Nothing.Open", "Game.count"}) {
    EXPECT_FALSE(lua.FindFunction(name));
    EXPECT_EQ(log.Take(Format("Lua function {0} not exists", name)), 1);
  }
}

TEST_F(Scripts, BeatsRunInFrameOrderAndSurviveAnError) {
  Make<ScriptLooper>()->Attach(lua);
  Step();
  // LateUpdateBeat gets its listener first, so P, U, L is the order of the frame and not of
  // adding. The first update listener removes X before its turn in the same beat and then fails,
  // and U still runs. Two frames give "PULPUL" and two logged errors.
  lua.DoString(R"(
    trace = ""
    local function note(letter) trace = trace .. letter end
    LateUpdateBeat:Add(note, "L")
    UpdateBeat:Add(function() UpdateBeat:Remove(note, "X"); error("bad listener") end)
    UpdateBeat:Add(note, "X")
    UpdateBeat:Add(note, "U")
    PhysicsBeat:Add(note, "P"))");
  Step(2);
  EXPECT_EQ(lua.Evaluate<std::string>("return trace"), "PULPUL");
  EXPECT_EQ(log.Take("bad listener"), 2);
}

Task<> TwoFrames() {
  co_await NextFrame();
  co_await NextFrame();
}

TEST_F(Scripts, CoroutinesWaitForFramesSecondsAndTasks) {
  const auto host = Make<ScriptLooper>();
  InstallScriptTasks(lua, *host);
  lua.Globals().Set("startNative", Delegate<TaskHandle()>([&] { return host->StartTask(TwoFrames()); }));
  // WaitFrame ends in frame 1, the 0.09 seconds in frame 6, and the native task two frames later
  // in 8. Waiting for a task that is already done costs no frame, hence the second 8. The stopped
  // coroutine never notes anything, or a second 1 would appear.
  lua.DoString(R"(
    frames = {}
    local start = Time.frameCount
    local function note() frames[#frames + 1] = Time.frameCount - start end
    Tasks.Start(function()
      Tasks.WaitFrame(); note()
      Tasks.WaitSeconds(0.09); note()
      local native = startNative()
      Tasks.WaitFor(native); note()
      Tasks.WaitFor(native); note()
      error("late failure")
    end)
    Tasks.Stop(Tasks.Start(function() Tasks.WaitFrame(); note() end)))");
  Step(10);
  EXPECT_THAT(lua.Evaluate<std::vector<int>>("return frames"), ElementsAre(1, 6, 8, 8));
  EXPECT_EQ(log.Take("late failure"), 1);
  // A plain chunk isn't a coroutine and so has nothing to suspend.
  EXPECT_THAT(ErrorOf("Tasks.WaitFrame()"), HasSubstr("needs a coroutine"));
}

}  // namespace
}  // namespace engine
