#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/delegate.hpp"
#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// An answer of the SDK, taken apart.
struct SDKCallbackData {
  std::optional<std::string> callbackType;
  int code = 0;
  std::string data;  ///< `jsonData` as text.
  Value jsonData;
};

/// The one way to the platform's SDK. A call gives a text at once; answers are JSON texts that come later, or already
/// inside the call, and go to the one callback that is registered under their name.
///
/// The edition's SDK plugin gets the first chance at each call, then the Android host. Where there is no host, every
/// call is answered with {"code":2}, "not handled".
class SDKManager {
 public:
  /// Receives the whole answer text, each time the name is answered.
  using AnswerCallback = Delegate<void(const std::string&)>;
  using InitCallback = Delegate<void(bool success, const std::optional<std::string>& channelId)>;

  /// The scene object to which the host sends its answers.
  static constexpr std::string_view RECEIVER_NAME = "SDKMessageReceiver";

  static inline std::string SDK_JAVA_CLASS = "com.quillmoor.sdk.SDKBaseActivity";
  /// The account data that came with the answer to "init".
  static inline std::string initRawData;

  /// Runs at every start-up. The callback comes once for each answer to "init", so possibly more than once.
  static void Init(InitCallback callback);
  static void OnGameEnd();

  /// Gives none for a plugin function without a result. An error of the host or the plugin is passed on.
  /// With a plugin, a call without a callback silences the plugin's answers of that name.
  static std::optional<std::string> CallSDK(std::string_view funcName, std::string_view data,
                                            AnswerCallback callback = {});

  static bool HasSDKPlugin();

  /// Replaces the callback of that name, for the host and for the plugin.
  static void RegisterCallbackFunction(std::string_view name, AnswerCallback action);
  static void InitCallbackFunction(std::string_view name, AnswerCallback action);
  /// Forgets the callbacks for the host's answers. Those given to the plugin stay.
  static void CleanDelegates();

  /// Delivers an answer of the host.
  static void Callback(std::string_view callbackType, const std::string& data);

  /// None, with a logged error, for a malformed answer.
  static std::optional<SDKCallbackData> ParseCallbackData(std::string_view json);
  static std::optional<std::string> GenCallbackDataString(std::string_view callbackType, int code, const Value& data);

  /// A deep copy of the dictionary as an answer's "data". Null, with a logged error, when it nests without end.
  static JsonObjectPtr GenSDKData(const JsonObjectPtr& dictionary);
  static JsonObjectPtr GenSDKData(std::initializer_list<std::pair<std::string_view, bool>> switches);
};

}  // namespace quillmoor
