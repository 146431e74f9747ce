/*
 * Lets a plugin's methods be called by name with loosely typed data. Register gathers the marked
 * methods into functionMap_ and hands the plugin to PluginManager; Call then finds a function by
 * its key, binds each parameter by name and invokes it. Values are looked up in JSON objects,
 * script tables or JSON text, and a failed lookup gives an empty optional, so that BindArgument
 * can fall back to a default. Events go the other way, through OnEvent to PluginManager.
 */
#include "sdk/plugins/base_plugin.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/stack_trace.hpp"
#include "engine/script/script_table.hpp"
#include "sdk/plugins/plugin_manager.hpp"
#include "sdk/redacted.hpp"

namespace quillmoor {
namespace {

std::optional<Value> MemberOf(const JsonObject& object, std::string_view key) {
  const Value* member = object.Find(key);
  if (!member) return std::nullopt;
  // Returned by value, since for JSON text the object lives only as long as the parsed result in
  // LookUp.
  return *member;
}

std::optional<Value> LookUp(const Value& source, std::string_view key) {
  if (source.IsObject()) return MemberOf(*source.AsObject(), key);

  if (source.Is<ScriptTable>()) {
    Value field = source.As<ScriptTable>().Get(key);
    // A script table does not tell a missing key from a nil one, so both count as absent and let
    // the default apply.
    if (field.IsNone()) return std::nullopt;
    return field;
  }

  if (source.IsText()) {
    const std::optional<Value> parsed = TryParseJson(source.As<std::string_view>());
    // Text that is not JSON counts as having no such member, without an error, so that
    // BindArgument can still pass it on whole. JSON such as "[1]" throws instead, which
    // TryGetObjectData logs and turns into the same empty result.
    if (!parsed) return std::nullopt;
    if (!parsed->IsObject()) throw JsonError("The text is JSON, but not an object");
    return MemberOf(*parsed->AsObject(), key);
  }

  Log::Warning("BasePlugin.TryGetObjectData error: object is not IDictionary or LuaTable or JsonString");
  return std::nullopt;
}

}  // namespace

void BasePlugin::Register(std::string_view name) {
  pluginName_ = name;
  // The map is filled before the plugin is registered, so that the manager receives one that can
  // already answer calls. shared_from_this needs a shared_ptr to own the plugin by then, which
  // rules out calling Register from a constructor.
  InitFunctionMap();
  PluginManager::RegisterPlugin(name, shared_from_this());
  LogFunctionMap();
}

void BasePlugin::InitFunctionMap() {
  for (PluginMapFuncAttribute& function : MarkedMethods()) {
    // Done before the duplicate check, so that method names used as keys are compared too. The
    // first function to claim a key keeps it.
    if (function.Key.empty()) function.Key = function.methodName;
    if (FindFunction(function.Key)) {
      Log::Error("Duplicate Function Key[{0}] in Plugin[{1}], Method:[{2}]", function.Key, pluginName_,
                 function.methodName);
    } else {
      functionMap_.push_back(std::move(function));
    }
  }
}

void BasePlugin::LogFunctionMap() const {
  for (const PluginMapFuncAttribute& function : functionMap_) {
    Log::Info("plugin: {0} functionMap has function with key: {1}", pluginName_, function.Key);
  }
}

const PluginMapFuncAttribute* BasePlugin::FindFunction(std::string_view key) const {
  const auto found = std::ranges::find(functionMap_, key, &PluginMapFuncAttribute::Key);
  return found == functionMap_.end() ? nullptr : &*found;
}

Value BasePlugin::Call(std::string_view funcName, const Value& data, int& handledTimes) {
  const PluginMapFuncAttribute* function = FindFunction(funcName);
  if (!function) return {};
  // Counted before binding and invoking, so a call that throws still counts. An unknown name
  // leaves the counter alone, which tells it apart from a function that returned nothing.
  ++handledTimes;

  std::vector<Value> arguments;
  for (std::size_t i = 0; i < function->parameters.size(); ++i) arguments.push_back(BindArgument(*function, i, data));

  try {
    return function->invoke(*this, arguments);
  } catch (const std::exception&) {
    Log::Error("Plugin:[{0}] call function:[{1}] error", pluginName_, function->methodName);
    throw;
  }
}

Value BasePlugin::BindArgument(const PluginMapFuncAttribute& function, std::size_t index, const Value& source) const {
  const PluginParameter& parameter = function.parameters[index];
  // A member with the parameter's name wins, then the declared default, then the whole source for
  // a first parameter that accepts it, and last the zero value. With the text "hello" and a single
  // text parameter without default, the method receives "hello" itself.
  if (const std::optional<Value> found = TryGetObjectData(source, parameter.name)) return *found;
  if (parameter.defaultValue) return *parameter.defaultValue;

  // This is how a plain text reaches a method that takes one.
  const bool passSource = index == 0 && !source.IsNone() && parameter.accepts(source);
  // Only the log gets the redacted form; the method receives the source unchanged.
  const std::string shown = passSource ? Redacted{source.ToString()}.ToString() : parameter.zero.ToString();
  Log::Warning(
      "Plugin[{0}] Method[{1}] Parameter[{2}] does not has defaultValue,will set system default value [{2}:{3}] with "
      "type [{4}]",
      pluginName_, function.methodName, parameter.name, shown, parameter.typeName);
  return passSource ? source : parameter.zero;
}

void BasePlugin::OnEvent(std::string_view eventName, const Value& data) {
  PluginManager::OnPluginEvent(pluginName_, eventName, data);
}

std::optional<Value> BasePlugin::TryGetObjectData(const Value& obj, std::string_view key) {
  if (obj.IsNone()) {
    Log::Warning("[BasePlugin.TryGetObjectData] should not get data from null, is there default value with Key:[{0}]?",
                 key);
    return std::nullopt;
  }
  try {
    return LookUp(obj, key);
  } catch (const std::exception& error) {
    Log::Error("BasePlugin.TryGetObjectData error: {0}   \n{1}", error, CurrentStackTrace());
    return std::nullopt;
  }
}

Value BasePlugin::RequireObjectData(const Value& obj, std::string_view key) {
  const std::optional<Value> found = TryGetObjectData(obj, key);
  // Text that failed to parse ends here as well, since TryGetObjectData has already reduced it to
  // an empty result.
  if (!found) throw std::out_of_range("No data in Object");
  return *found;
}

void BasePlugin::LogWrongType(const InvalidCast& error) {
  Log::Error("BasePlugin.GetObjectData error: {0}   \n{1}", error, CurrentStackTrace());
}

}  // namespace quillmoor
