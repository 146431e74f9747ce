#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/delegate.hpp"
#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ScriptFunction;
}

namespace quillmoor {

class BasePlugin;

/// Creates the edition's plugins, keeps them by name for the whole process, and routes calls to them and events from
/// them. A call's `data` is the source of its arguments: a JSON object, a script table or a JSON text.
class PluginManager {
 public:
  using EventAction = Delegate<void(const Value&)>;
  using Factory = std::shared_ptr<BasePlugin> (*)();

  /// The plugin named N is made from the class that is declared as prefix + N + suffix.
  static constexpr std::string_view PLUGIN_NAMESPACE_PREFIX = "QuillmoorPlugin.";
  static constexpr std::string_view PLUGIN_SUFFIX = "Plugin";

  /// Makes a plugin class known under its full name. Returns true, to initialise a static.
  template <class Plugin>
  static bool DeclareClass(std::string fullName) {
    return DeclareClass(std::move(fullName),
                        []() -> std::shared_ptr<BasePlugin> { return std::make_shared<Plugin>(); });
  }

  /// Creates and initialises the plugins of `GameConfig::plugins`. Does nothing once it has run to its end.
  static void Init();

  /// A name that is taken keeps its plugin.
  static void RegisterPlugin(std::string_view name, std::shared_ptr<BasePlugin> plugin);
  static void UnregisterPlugin(std::string_view name);
  static bool HasPlugin(std::string_view name);
  static std::shared_ptr<BasePlugin> GetPluginInstance(std::string_view name);

  /// An empty name calls every plugin and gives none.
  static Value CallPluginFunction(std::string_view name, std::string_view funcName, const Value& data);
  static Value CallPluginFunction(std::string_view name, std::string_view funcName, const Value& data,
                                  int& handledTimes);

  /// The call's result, or nothing when no plugin handled it.
  static std::optional<Value> CallPluginResponded(std::string_view name, std::string_view funcName, const Value& data);

  /// Calls the plugins in the order of their registration; gives how many handled the call.
  static int CallAllPlugin(std::string_view funcName, const Value& data);
  static Value Call(std::string_view name, std::string_view funcName, const Value& data, int& handledTimes);

  /// Sets the one action for an event of a plugin; does nothing when there is no such plugin.
  static void RegisterPluginEventAction(std::string_view name, std::string_view eventName, EventAction action);
  static void RegisterPluginEventAction(std::string_view name, std::string_view eventName, ScriptFunction function);
  static void SetPluginEventAction(std::string_view name, std::string_view eventName, EventAction action);
  static void OnPluginEvent(std::string_view name, std::string_view eventName, const Value& data);

 private:
  static bool DeclareClass(std::string fullName, Factory factory);
};

}  // namespace quillmoor
