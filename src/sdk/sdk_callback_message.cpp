/*
 * Receives the host's answers as JSON texts and passes them to SDKManager under their
 * callbackType. SetUpReceiver must run before the first answer, because the host reaches the
 * object and its method by name.
 */
#include "sdk/sdk_callback_message.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "sdk/redacted.hpp"
#include "sdk/sdk_constants.hpp"
#include "sdk/sdk_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(SDKCallbackMessage, Component) {
  type.Message("OnGameSdkCallback", &SDKCallbackMessage::OnGameSdkCallback);
}

void SDKCallbackMessage::SetUpReceiver() {
  Ref<SceneObject> receiver = SceneObject::Find(SDKManager::RECEIVER_NAME);
  // The object and the component are looked up before they are made, so a second call adds neither
  // again.
  if (!receiver) receiver = SceneObject::Create(std::string(SDKManager::RECEIVER_NAME));
  if (!receiver->GetComponent<SDKCallbackMessage>()) receiver->AddComponent<SDKCallbackMessage>();
  receiver->KeepAcrossLoads();
}

void SDKCallbackMessage::OnGameSdkCallback(const std::string& json) {
  Log::Info("[GameSdk] OnGameSdkCallback message: jsonstr={0}", Redacted{json});

  // Text that does not parse becomes an empty Value, so it ends at the same check as an answer
  // without a type.
  const Value answer = TryParseJson(json).value_or(Value());
  const Value& callbackType = answer[SDKConstants::CALLBACKDATA_TYPE];
  if (!callbackType.IsText()) {
    return Log::Error("[GameSdk] Dropped an answer with no callbackType: {0}", Redacted{json});
  }
  SDKManager::Callback(callbackType.As<std::string_view>(), json);
}

}  // namespace quillmoor
