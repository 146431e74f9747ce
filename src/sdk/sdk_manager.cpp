/*
 * Routes calls from the game to the platform SDK and brings the answers back. A call goes first to
 * the edition's SDK plugin, then to the Android host if no plugin handled it; where there is no
 * host, it is answered at once with {"code":2}. Plugin answers arrive as plugin events, host
 * answers through Callback, which looks in a dictionary of callbacks. The function's name is also
 * the callback's name, so a new callback for the same function replaces the earlier one.
 */
#include "sdk/sdk_manager.hpp"

#include <map>

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/host/phone_host.hpp"
#include "engine/host/platform.hpp"
#include "foundation/settings/game_config.hpp"
#include "framework/lua_function_helper.hpp"
#include "sdk/editions/sdk_config.hpp"
#include "sdk/plugins/plugin_manager.hpp"
#include "sdk/redacted.hpp"
#include "sdk/sdk_callback_message.hpp"
#include "sdk/sdk_constants.hpp"

namespace quillmoor {
namespace {

using AnswerCallback = SDKManager::AnswerCallback;

std::map<std::string, AnswerCallback, std::less<>>& DelegateDic() {
  static std::map<std::string, AnswerCallback, std::less<>> delegateDic;
  return delegateDic;
}

// An empty name, also given while sdkCfg is not set, means that there is no SDK plugin.
std::string SDKPluginName() { return GameConfig::sdkCfg ? GameConfig::sdkCfg->GetSDKPlugin() : std::string(); }

// An SDK plugin's events carry answer texts like the host's, so the same callback serves both
// routes.
void ListenToPlugin(std::string_view name, AnswerCallback callback) {
  PluginManager::RegisterPluginEventAction(SDKPluginName(), name, [callback = std::move(callback)](const Value& text) {
    if (callback) callback(text.ToString());
  });
}

std::string CallHost(std::string_view funcName, std::string_view data, AnswerCallback callback) {
  Log::Info("[SDK]SDKManager.CallSDK({0}, {1}, ...),  with callback is {2}null", funcName, Redacted{data},
            callback ? "not " : "");
  // Registered before the call, because the answer may come back during it, as it does below when
  // there is no host.
  if (callback) SDKManager::RegisterCallbackFunction(funcName, std::move(callback));

  if (Platform::IsAndroid() && PhoneHost::IsInstalled()) {
    return PhoneHost::Current().CallStatic(SDKManager::SDK_JAVA_CLASS, "callSDKFunction",
                                           {std::string(funcName), std::string(data)});
  }
  // Without a host the callback still gets an answer, and gets it before this function returns.
  SDKManager::Callback(funcName, R"({"code":2})");
  return {};
}

std::optional<std::string> TextOrNone(const Value& value) {
  return value.IsNone() ? std::nullopt : std::optional(value.ToString());
}

void OnLogout(const std::string& text) {
  const auto answer = SDKManager::ParseCallbackData(text);
  // A text that cannot be read, or a code other than 0, does not run the logout handler.
  if (!answer || answer->code != SDKConstants::STATUSCODE_SUCCESS) return;
  if (const auto logout = LuaFunctionHelper::Logout) logout();
}

// With neither plugin nor host, init is answered {"code":2}, which counts as success with no
// channel. An unreadable answer is treated as FAILED and, like cancel or error, reports false.
void OnInitAnswer(const std::string& text, const SDKManager::InitCallback& callback) {
  const auto answer = SDKManager::ParseCallbackData(text);
  switch (answer ? answer->code : SDKConstants::STATUSCODE_FAILED) {
    case SDKConstants::STATUSCODE_NOT_HANDLED:
      Log::Warning("[SDK]function: ({0}) not handled in SDK, default callback it!!!", SDKConstants::CALLBACKTYPE_Init);
      return callback(true, std::nullopt);
    case SDKConstants::STATUSCODE_SUCCESS:
      // Stored before the callback runs, so the callback can read it; an answer without rawData
      // keeps the old value.
      if (auto rawData = TextOrNone(answer->jsonData["rawData"])) SDKManager::initRawData = std::move(*rawData);
      return callback(true, TextOrNone(answer->jsonData["channelId"]));
    default: return callback(false, std::nullopt);
  }
}

/// Throws its own errors, because those of the parser and of the conversions quote the text.
SDKCallbackData ReadAnswer(std::string_view json) {
  const Value answer = TryParseJson(json).value_or(Value());
  if (!answer.IsObject()) throw JsonError("The answer is not a JSON object");

  const Value& code = answer[SDKConstants::CALLBACKDATA_CODE];
  const bool hasCode = answer.AsObject()->Contains(SDKConstants::CALLBACKDATA_CODE);
  // A missing code counts as 0, a success; {"code":"x"} has a code that is no integer, and throws.
  const std::optional<int> status = hasCode ? TryParse<int>(code.ToString()) : 0;
  if (!status) throw JsonError("The answer's code is not an integer");

  const Value& data = answer[SDKConstants::CALLBACKDATA_DATA];
  return {TextOrNone(answer[SDKConstants::CALLBACKDATA_TYPE]), *status, data.ToString(), data};
}

// Nested objects are copied too, so keys set in the copy do not show up in the original; values of
// other kinds are set as they are.
JsonObjectPtr CopyDictionary(const JsonObject& dictionary, int depth) {
  // This also ends the recursion for a dictionary that contains itself. The top level counts as 1,
  // so kMaxJsonDepth levels pass and one more throws.
  if (depth > kMaxJsonDepth) throw JsonError("The dictionary nests too deep");
  JsonObjectPtr copy = NewJsonObject();
  for (const auto& [key, value] : dictionary) {
    copy->Set(key, value.IsObject() ? Value(CopyDictionary(*value.AsObject(), depth + 1)) : value);
  }
  return copy;
}

}  // namespace

void SDKManager::Init(InitCallback callback) {
  Log::Info("[SDK]DO SDKManager.Init()");
  // The host's answers arrive at this object, so it is set up before the first call.
  SDKCallbackMessage::SetUpReceiver();

  InitCallbackFunction(SDKConstants::CALLBACKTYPE_LOG, [](const std::string& text) { Log::Info(text); });
  InitCallbackFunction(SDKConstants::CALLBACKTYPE_CRASHLOG, [](const std::string& text) { Log::Error(text); });
  InitCallbackFunction(SDKConstants::CALLBACKTYPE_Logout, &OnLogout);

  CallSDK(SDKConstants::CALLBACKTYPE_Init, "",
          [callback = std::move(callback)](const std::string& text) { OnInitAnswer(text, callback); });
}

void SDKManager::OnGameEnd() {
  Log::Info("[SDK] Uninit ... ");
  CallSDK(SDKConstants::CALLBACKTYPE_Uninit, "");
}

std::optional<std::string> SDKManager::CallSDK(std::string_view funcName, std::string_view data,
                                               AnswerCallback callback) {
  if (HasSDKPlugin()) {
    // Set before the call, since the plugin may report its event while the call runs. The callback
    // is copied because the host route below may still need it.
    ListenToPlugin(funcName, callback);
    // A plugin that has the function ends the call here, even with an empty result.
    if (const auto result = PluginManager::CallPluginResponded(SDKPluginName(), funcName, data)) {
      return TextOrNone(*result);
    }
  }
  return CallHost(funcName, data, std::move(callback));
}

bool SDKManager::HasSDKPlugin() { return !SDKPluginName().empty(); }

void SDKManager::RegisterCallbackFunction(std::string_view name, AnswerCallback action) {
  // Registered for both routes, because an answer may come as a plugin event or from the host.
  if (HasSDKPlugin()) ListenToPlugin(name, action);
  DelegateDic().insert_or_assign(std::string(name), std::move(action));
}

void SDKManager::InitCallbackFunction(std::string_view name, AnswerCallback action) {
  Log::Info("[SDK]SDKManager.InitCallbackFunction({0}, ...)", name);
  RegisterCallbackFunction(name, std::move(action));
}

// Clears only the dictionary that Callback uses; actions set on the plugin stay in PluginManager.
void SDKManager::CleanDelegates() { DelegateDic().clear(); }

void SDKManager::Callback(std::string_view callbackType, const std::string& data) {
  Log::Info("[SDK]DO Callback'S Handler   func : {0}    and   data : {1}", callbackType, Redacted{data});
  const auto found = DelegateDic().find(callbackType);
  if (found == DelegateDic().end()) {
    return Log::Warning("[SDK] Callback function :{0} not in Dictionary!   and data is:  {1}", callbackType,
                        Redacted{data});
  }
  // A copy, since the callback may replace itself.
  if (const AnswerCallback callback = found->second) callback(data);
}

std::optional<SDKCallbackData> SDKManager::ParseCallbackData(std::string_view json) {
  try {
    return ReadAnswer(json);
  } catch (const JsonError& error) {
    Log::Exception(error);
    Log::Error("[SDKManager] ParseCallbackData failed with raw data: {0}", Redacted{json});
    return std::nullopt;
  }
}

// Code 0 for login gives an object with code 0, callbackType "login" and the data; the result is
// empty when the data cannot be written as JSON.
std::optional<std::string> SDKManager::GenCallbackDataString(std::string_view callbackType, int code,
                                                             const Value& data) {
  JsonObject answer;
  answer.Set(SDKConstants::CALLBACKDATA_CODE, code);
  answer.Set(SDKConstants::CALLBACKDATA_TYPE, callbackType);
  answer.Set(SDKConstants::CALLBACKDATA_DATA, data);
  try {
    return ToJson(std::move(answer));
  } catch (const JsonError& error) {
    Log::Error("[SDKManager] GenCallbackDataString failed with msg: {0}", error);
    return std::nullopt;
  }
}

// A null dictionary gives an empty object, so a null result means that the copy failed.
JsonObjectPtr SDKManager::GenSDKData(const JsonObjectPtr& dictionary) {
  try {
    return dictionary ? CopyDictionary(*dictionary, 1) : NewJsonObject();
  } catch (const JsonError& error) {
    Log::Error("[SDKManager] GenSDKData failed with msg: {0}", error);
    return nullptr;
  }
}

// The object is flat, so this overload needs no depth check and does not return null for one.
JsonObjectPtr SDKManager::GenSDKData(std::initializer_list<std::pair<std::string_view, bool>> switches) {
  JsonObjectPtr data = NewJsonObject();
  for (const auto& [key, on] : switches) data->Set(key, on);
  return data;
}

}  // namespace quillmoor
