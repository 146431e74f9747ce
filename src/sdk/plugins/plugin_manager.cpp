/*
 * Keeps one process-wide registry of plugin classes, live plugins and the actions that listen to
 * their events. Classes are declared by full name first; Init then builds the configured ones, and
 * Register puts them on the list. Calls go in by plugin and function name, with a counter that
 * tells whether a plugin took them. Events come back through OnPluginEvent, which runs the action
 * set for that plugin and event.
 */
#include "sdk/plugins/plugin_manager.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/script/script_function.hpp"
#include "foundation/settings/game_config.hpp"
#include "sdk/plugins/base_plugin.hpp"
#include "sdk/redacted.hpp"

namespace quillmoor {
namespace {

// The event actions live in the plugin's entry, so removing the plugin drops them too.
struct Registration {
  std::string name;
  std::shared_ptr<BasePlugin> plugin;
  std::map<std::string, PluginManager::EventAction, std::less<>> eventActionDic{};
};

struct Registry {
  bool inited = false;
  std::map<std::string, PluginManager::Factory> classes;
  std::vector<Registration> pluginDic;  ///< In the order of registration.
};

// A function-local static is built on first use, so DeclareClass can run from static initialisers
// in other source files, whatever their order.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The pointer leads into the vector, so it holds only until a plugin is registered or removed.
Registration* Find(std::string_view name) {
  auto& plugins = TheRegistry().pluginDic;
  const auto found = std::ranges::find(plugins, name, &Registration::name);
  return found == plugins.end() ? nullptr : &*found;
}

// A plugin named Foo is looked up as QuillmoorPlugin.FooPlugin. A class that was not declared is
// logged and skipped, and Init goes on with the next one.
void CreatePlugin(const std::string& name, const std::string& parameter) {
  const auto& classes = TheRegistry().classes;
  const auto found =
      classes.find(Format("{0}{1}{2}", PluginManager::PLUGIN_NAMESPACE_PREFIX, name, PluginManager::PLUGIN_SUFFIX));
  if (found == classes.end()) return Log::Warning("Plugin class {0}{1} not found", name, PluginManager::PLUGIN_SUFFIX);

  const std::shared_ptr<BasePlugin> plugin = found->second();
  // Register comes before Init so that the manager can already find the plugin by name while it
  // initialises.
  plugin->Register(name);
  plugin->Init(parameter);
  Log::Info("Plugin {0}{1} Init finished", name, PluginManager::PLUGIN_SUFFIX);
}

}  // namespace

bool PluginManager::DeclareClass(std::string fullName, Factory factory) {
  // emplace keeps the first factory if a full name is declared twice.
  TheRegistry().classes.emplace(std::move(fullName), factory);
  return true;
}

void PluginManager::Init() {
  if (TheRegistry().inited) return;
  if (const auto plugins = GameConfig::plugins) {
    for (const auto& [name, parameter] : *plugins) CreatePlugin(name, parameter);
  }
  // Set last, so an exception above leaves the flag false and a later call starts over.
  TheRegistry().inited = true;
}

void PluginManager::RegisterPlugin(std::string_view name, std::shared_ptr<BasePlugin> plugin) {
  if (GetPluginInstance(name)) return Log::Error("Plugin({0}) has registered", name);
  // An entry that holds a null plugin passes the check above; dropping it here keeps names unique
  // in the list.
  UnregisterPlugin(name);
  TheRegistry().pluginDic.push_back({std::string(name), std::move(plugin)});
}

void PluginManager::UnregisterPlugin(std::string_view name) {
  // The name is copied because the view may point into the very entry that is being erased or
  // moved over.
  std::erase_if(TheRegistry().pluginDic, [name = std::string(name)](const auto& entry) { return entry.name == name; });
}

bool PluginManager::HasPlugin(std::string_view name) {
  if (!name.empty()) return Find(name) != nullptr;
  Log::Warning("pluginName({0}) cannot be empty or null", name);
  return false;
}

std::shared_ptr<BasePlugin> PluginManager::GetPluginInstance(std::string_view name) {
  const Registration* registration = Find(name);
  return registration ? registration->plugin : nullptr;
}

Value PluginManager::CallPluginFunction(std::string_view name, std::string_view funcName, const Value& data) {
  int handledTimes = 0;
  return CallPluginFunction(name, funcName, data, handledTimes);
}

// Adds to handledTimes instead of resetting it, so the caller sets the start value. A name that is
// not registered leaves the count as it was and gives an empty Value.
Value PluginManager::CallPluginFunction(std::string_view name, std::string_view funcName, const Value& data,
                                        int& handledTimes) {
  Value result;
  if (name.empty()) {
    handledTimes += CallAllPlugin(funcName, data);
  } else if (HasPlugin(name)) {
    result = Call(name, funcName, data, handledTimes);
  }
  Log::Info("CallPlugin({0}, {1}, ...) handled times: {2}", name, funcName, handledTimes);
  return result;
}

std::optional<Value> PluginManager::CallPluginResponded(std::string_view name, std::string_view funcName,
                                                        const Value& data) {
  int handledTimes = 0;
  Value result = CallPluginFunction(name, funcName, data, handledTimes);
  // The count decides, not the value: a void method gives an empty Value but counts 1, so it still
  // comes back as a result.
  if (handledTimes == 0) return std::nullopt;
  return std::make_optional<Value>(std::move(result));
}

int PluginManager::CallAllPlugin(std::string_view funcName, const Value& data) {
  // The names are copied first, because a called plugin may register or remove plugins and so
  // invalidate iterators. One removed meanwhile is logged by Call and not counted.
  std::vector<std::string> names;
  for (const Registration& registration : TheRegistry().pluginDic) names.push_back(registration.name);

  int handledTimes = 0;
  for (const std::string& name : names) Call(name, funcName, data, handledTimes);
  return handledTimes;
}

Value PluginManager::Call(std::string_view name, std::string_view funcName, const Value& data, int& handledTimes) {
  // The shared_ptr keeps the plugin alive through the call even if it unregisters itself.
  if (const auto plugin = GetPluginInstance(name)) return plugin->Call(funcName, data, handledTimes);
  Log::Warning("PluginManager.Call not find plugin: {0}", name);
  return {};
}

void PluginManager::RegisterPluginEventAction(std::string_view name, std::string_view eventName, EventAction action) {
  if (HasPlugin(name)) SetPluginEventAction(name, eventName, std::move(action));
}

void PluginManager::RegisterPluginEventAction(std::string_view name, std::string_view eventName,
                                              ScriptFunction function) {
  // The closure owns the script function for as long as the action stays set; with an empty
  // function the event does nothing.
  RegisterPluginEventAction(name, eventName, EventAction([function = std::move(function)](const Value& data) {
                              if (function) function.Call(data);
                            }));
}

void PluginManager::SetPluginEventAction(std::string_view name, std::string_view eventName, EventAction action) {
  if (eventName.empty()) return Log::Error("pluginName({0}) eventName cannot be empty or null", name);
  Registration* registration = Find(name);
  if (!registration) {
    return Log::Error("pluginName eventName({0}) cannot be set, because there is no eventFunction dictionary",
                      eventName);
  }
  registration->eventActionDic.insert_or_assign(std::string(eventName), std::move(action));
}

void PluginManager::OnPluginEvent(std::string_view name, std::string_view eventName, const Value& data) {
  const auto logEvent = [&] {
    Log::Info("plugin: {0} OnPluginEvent  eventaName: {1}  with data: {2}", name, eventName, Redacted{data.ToString()});
  };
  // Logged on arrival and again below once an entry for the event is found, so a single line means
  // that there was none.
  logEvent();

  const Registration* registration = Find(name);
  if (!registration) return Log::Warning("OnPluginEvent not find plugin: {0}", name);
  const auto found = registration->eventActionDic.find(eventName);
  if (found == registration->eventActionDic.end()) {
    return Log::Warning("plugin: {0} OnPluginEvent not find eventaName: {1}", name, eventName);
  }

  logEvent();
  // A copy, since the action may replace itself.
  if (const EventAction action = found->second) action(data);
}

}  // namespace quillmoor
