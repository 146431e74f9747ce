#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class BasePlugin;

/// A parameter of a plugin's method, as the plugin declares it: `"url"` or `{"count", 3}`.
struct PluginParameter {
  PluginParameter(const char* name) : name(name) {}
  PluginParameter(const char* name, Value defaultValue) : name(name), defaultValue(std::move(defaultValue)) {}

  std::string name;
  std::optional<Value> defaultValue;

  // Filled in from the method's signature.
  std::string typeName;
  Value zero;
  bool (*accepts)(const Value&) = nullptr;
};

/// Marks a plugin's method as callable by name: `{"showWebview", "ShowWebview", &MyPlugin::ShowWebview, {"url"}}`.
class PluginMapFuncAttribute {
 public:
  /// An empty key stands for the method's name.
  template <class Plugin, class Result, class... Args>
  PluginMapFuncAttribute(std::string_view key, std::string_view methodName, Result (Plugin::*method)(Args...),
                         std::array<PluginParameter, sizeof...(Args)> declared = {})
      : Key(key), methodName(methodName), parameters(declared.begin(), declared.end()) {
    Bind<Plugin, Result, std::remove_cvref_t<Args>...>(method, std::index_sequence_for<Args...>());
  }

  std::string Key;
  std::string methodName;
  std::vector<PluginParameter> parameters;
  /// Takes one argument for each parameter; throws `InvalidCast` for one of the wrong kind.
  std::function<Value(BasePlugin&, std::span<const Value>)> invoke;

 private:
  template <class Plugin, class Result, class... Args, std::size_t... Index>
  void Bind(auto method, std::index_sequence<Index...>) {
    (DescribeType<Args>(parameters[Index]), ...);
    invoke = [method](BasePlugin& plugin, [[maybe_unused]] std::span<const Value> arguments) -> Value {
      const auto call = [&] { return (static_cast<Plugin&>(plugin).*method)(Convert<Args>(arguments[Index])...); };
      if constexpr (std::is_void_v<Result>) {
        call();
        return {};
      } else {
        return call();
      }
    };
  }

  template <class T>
  static void DescribeType(PluginParameter& parameter) {
    parameter.typeName = Value(T{}).TypeName();
    if constexpr (std::is_arithmetic_v<T>) parameter.zero = T{};
    parameter.accepts = [](const Value& value) { return value.Is<T>(); };
  }

  /// JSON and scripts do not keep the kinds of number apart, so any number serves for any other.
  template <class T>
  static T Convert(const Value& value) {
    if (value.IsNone()) return T{};
    if constexpr (std::is_same_v<T, int>) {
      if (value.IsNumber()) return value.ToInt();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      if (value.IsNumber()) return value.ToInt64();
    } else if constexpr (std::is_floating_point_v<T>) {
      if (value.IsNumber()) return static_cast<T>(value.ToDouble());
    }
    return value.As<T>();
  }
};

}  // namespace quillmoor
