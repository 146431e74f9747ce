#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/plugins/plugin_map_func_attribute.hpp"

namespace quillmoor {

/// A named object that answers function calls by name and reports events by name.
/// A call's arguments are bound to the method's parameters by their names. Plugins are made with `std::make_shared`.
class BasePlugin : public std::enable_shared_from_this<BasePlugin> {
 public:
  virtual ~BasePlugin() = default;

  const std::string& pluginName() const { return pluginName_; }

  /// Builds the function map and hands the plugin to the plugin manager.
  void Register(std::string_view name);
  virtual void Init(const std::string& /*param*/) {}

  /// Adds 1 to `handledTimes` when the plugin has the function. An error in the function is logged and passed on.
  Value Call(std::string_view funcName, const Value& data, int& handledTimes);
  void OnEvent(std::string_view eventName, const Value& data);
  void LogFunctionMap() const;

  /// The entry of a JSON object, a script table, or the JSON object in a text.
  static std::optional<Value> TryGetObjectData(const Value& obj, std::string_view key);

  /// Throws `std::out_of_range` when there is no such entry; one of another type is logged and gives `T{}`.
  template <class T>
  static T GetObjectData(const Value& obj, std::string_view key) {
    const Value value = RequireObjectData(obj, key);
    try {
      return value.IsNone() ? T{} : value.As<T>();
    } catch (const InvalidCast& error) {
      LogWrongType(error);
      return T{};
    }
  }

 protected:
  /// The methods that can be called by name.
  virtual std::vector<PluginMapFuncAttribute> MarkedMethods() const = 0;
  virtual void InitFunctionMap();

 private:
  static Value RequireObjectData(const Value& obj, std::string_view key);
  static void LogWrongType(const InvalidCast& error);

  const PluginMapFuncAttribute* FindFunction(std::string_view key) const;
  Value BindArgument(const PluginMapFuncAttribute& function, std::size_t index, const Value& source) const;

  std::string pluginName_;
  std::vector<PluginMapFuncAttribute> functionMap_;
};

}  // namespace quillmoor
