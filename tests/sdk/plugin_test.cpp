/*
 * Tests how the plugin manager creates plugins, finds their functions and binds arguments by name,
 * and how events get back to listeners. EchoPlugin returns its arguments as text, so a result
 * shows directly what was bound. Tests register it under short names and call it through
 * PluginManager, as other code would. The registry is shared by the whole process and the first
 * holder of a name keeps it, so names have to be released after each test.
 */
#include "engine/script/interpreter.hpp"
#include "foundation/settings/game_config.hpp"
#include "sdk/plugins/base_plugin.hpp"
#include "sdk/plugins/plugin_manager.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EchoPlugin : public BasePlugin {
 public:
  void Init(const std::string& param) override {
    if (param == "broken") throw std::runtime_error("cannot start");
    parameter = param;
  }

  std::string parameter;

 private:
  // Each entry gives the key, the method's name, the function and the parameter names in
  // declaration order, optionally with a default. An empty key makes the function callable by its
  // method name, here "Fail".
  std::vector<PluginMapFuncAttribute> MarkedMethods() const override {
    return {{"echo", "Echo", &EchoPlugin::Echo, {"text", "count", {"loud", true}}}, {"", "Fail", &EchoPlugin::Fail}};
  }

  std::string Echo(const std::string& text, int count, bool loud) { return Format("{0}|{1}|{2}", text, count, loud); }
  void Fail() { throw std::runtime_error("no"); }
};

// Runs before the tests start, so that Init can create the class from configuration, where it is
// listed simply as "Echo".
[[maybe_unused]] const bool declared = PluginManager::DeclareClass<EchoPlugin>("QuillmoorPlugin.EchoPlugin");

class PluginTest : public WorldTest {
 protected:
  // The plugins are kept for the whole process, so a test's own go with it.
  ~PluginTest() override {
    for (const char* name : {"A", "B", "Echo"}) PluginManager::UnregisterPlugin(name);
  }

  static std::shared_ptr<EchoPlugin> Register(const std::string& name) {
    const auto plugin = std::make_shared<EchoPlugin>();
    plugin->Register(name);
    return plugin;
  }

  // Calls plugin A, so a test has to register that first.
  static std::string Echo(const Value& data) { return PluginManager::CallPluginFunction("A", "echo", data).ToString(); }
};

TEST_F(PluginTest, StartUpCreatesTheConfiguredPluginsUntilItHasSucceededOnce) {
  GameConfig::plugins = {{{"Echo", "broken"}}};
  EXPECT_THROW(PluginManager::Init(), std::runtime_error);
  // Takes away whatever the failed start left under this name, so that the next start can register
  // Echo afresh.
  PluginManager::UnregisterPlugin("Echo");

  GameConfig::plugins = {{{"Bugly", "id"}, {"Echo", "hello"}}};
  PluginManager::Init();
  PluginManager::Init();
  // One message from two calls to Init shows that the second did nothing. A class that is not
  // found is logged and does not stop the plugins after it.
  EXPECT_EQ(log.Take("Plugin class BuglyPlugin not found"), 1);
  EXPECT_EQ(log.Take("Plugin EchoPlugin Init finished"), 1);
  EXPECT_EQ(static_cast<EchoPlugin&>(*PluginManager::GetPluginInstance("Echo")).parameter, "hello");
}

TEST_F(PluginTest, ArgumentsAreBoundByNameFromEverySource) {
  Register("A");
  Interpreter lua;
  EXPECT_EQ(Echo(R"({"loud":false,"count":2,"text":"hi"})"), "hi|2|False");
  // Leaves out loud, which then takes its declared default of true without a warning.
  EXPECT_EQ(Echo(NewJsonObject({{"text", "hi"}, {"count", 2}})), "hi|2|True");
  EXPECT_EQ(Echo(lua.Evaluate<ScriptTable>("return {text = 'hi', count = 2, loud = false}")), "hi|2|False");
  EXPECT_FALSE(log.Contains("does not has defaultValue"));
}

TEST_F(PluginTest, MissingArgumentsAreZeroButAPlainTextFillsTheFirst) {
  Register("A");
  // The text is not JSON, so it goes to the first parameter as it stands. text and count have no
  // default, which accounts for the two warnings; loud has one.
  EXPECT_EQ(Echo("SECRET"), "SECRET|0|True");
  EXPECT_EQ(log.Take("does not has defaultValue"), 2);
  EXPECT_FALSE(log.Contains("SECRET"));

  EXPECT_EQ(Echo(NewJsonObject()), "|0|True");
  EXPECT_EQ(Echo(Value()), "|0|True");
  // One for each of the three parameters, as each is looked up by itself.
  EXPECT_EQ(log.Take("should not get data from null"), 3);
  EXPECT_EQ(Echo(7), "|0|True");
  EXPECT_EQ(log.Take("object is not IDictionary or LuaTable or JsonString"), 3);
  // "12" is valid JSON but not an object, so it too is taken as plain text for the first
  // parameter.
  EXPECT_EQ(Echo("12"), "12|0|True");
  EXPECT_EQ(log.Take("BasePlugin.TryGetObjectData error: The text is JSON"), 3);
}

TEST_F(PluginTest, AFailingFunctionOrAWrongArgumentIsLoggedAndPassedOn) {
  Register("A");
  EXPECT_THROW(PluginManager::CallPluginFunction("A", "Fail", ""), std::runtime_error);
  // The number is given as text that cannot be converted. The exception reaches the caller, and
  // the log names the method "Echo", not the key "echo" that was called.
  EXPECT_THROW(Echo(R"({"text":"hi","count":"two"})"), InvalidCast);
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Plugin:[A] call function:[Fail] error", "Plugin:[A] call function:[Echo] error"));

  // A missing key throws, a null gives zero, and a value of the wrong type gives zero as well.
  // Just one error is logged for the three.
  EXPECT_THROW(BasePlugin::GetObjectData<int>("{}", "n"), std::out_of_range);
  EXPECT_EQ(BasePlugin::GetObjectData<int>(R"({"n":null})", "n"), 0);
  EXPECT_EQ(BasePlugin::GetObjectData<int>(R"({"n":"x"})", "n"), 0);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("BasePlugin.GetObjectData error")));
}

// Covers two clashes: two functions with one key inside a plugin, and two plugins with one name.
// The result 1 shows that the first won in both, since EchoPlugin has no "n" at all.
TEST_F(PluginTest, TheFirstOfTwoKeysOrNamesStays) {
  class Twice : public BasePlugin {
    std::vector<PluginMapFuncAttribute> MarkedMethods() const override {
      return {{"n", "One", &Twice::One}, {"n", "Two", &Twice::Two}};
    }
    int One() { return 1; }
    int Two() { return 2; }
  };
  std::make_shared<Twice>()->Register("A");
  Register("A");

  EXPECT_EQ(PluginManager::CallPluginFunction("A", "n", ""), Value(1));
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Duplicate Function Key[n] in Plugin[A], Method:[Two]", "Plugin(A) has registered"));
}

TEST_F(PluginTest, ACallCountsAsHandledOnlyWhereTheFunctionExists) {
  Register("A");
  Register("B");
  // Counts the plugins that have the function, here A and B.
  EXPECT_EQ(PluginManager::CallAllPlugin("echo", "x"), 2);
  // With an empty plugin name the call counts as handled, but the value is null and not the echoed
  // text. An empty optional, as below, means that the plugin or the function was not found.
  EXPECT_EQ(PluginManager::CallPluginResponded("", "echo", "x").value(), Value());
  EXPECT_FALSE(PluginManager::CallPluginResponded("A", "other", "x").has_value());
  EXPECT_FALSE(PluginManager::CallPluginResponded("C", "echo", "x").has_value());
}

TEST_F(PluginTest, EventsReachTheLatestActionOfTheirPlugin) {
  const auto a = Register("A");
  const auto b = Register("B");
  Interpreter lua;
  // Registering again for the same plugin and event replaces this action, so running it is a
  // failure.
  PluginManager::RegisterPluginEventAction("A", "done", [](const Value&) { ADD_FAILURE() << "replaced"; });
  PluginManager::RegisterPluginEventAction("A", "done", lua.Evaluate<ScriptFunction>("return function(x) got = x end"));

  a->OnEvent("done", "from A");
  b->OnEvent("done", "from B");
  EXPECT_EQ(lua.Evaluate<std::string>("return got"), "from A");
  EXPECT_TRUE(log.Contains("plugin: B OnPluginEvent not find eventaName: done"));

  // The plugin object lives on through the test's own pointer, but its events no longer find a
  // listener and are merely logged.
  PluginManager::UnregisterPlugin("A");
  a->OnEvent("done", "again");
  EXPECT_TRUE(log.Contains("OnPluginEvent not find plugin: A"));
}

}  // namespace
}  // namespace quillmoor
