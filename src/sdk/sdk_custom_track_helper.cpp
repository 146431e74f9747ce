/*
 * Sends a milestone to the SDK as a JSON text through CallSDK, without a callback.
 */
#include "sdk/sdk_custom_track_helper.hpp"

#include "engine/core/json.hpp"
#include "sdk/sdk_manager.hpp"

namespace quillmoor {

void SDKCustomTrackHelper::Track(std::string_view actionName, ActionResult result) {
  const JsonObjectPtr data = NewJsonObject({{"action", actionName}});
  // Success sends no code; FAILED adds a code of 1 and PASS one of 2.
  if (result != ActionResult::SUCCESS) data->Set("code", ToUnderlying(result));
  SDKManager::CallSDK(SDK_FUNC_KEY, ToJson(data));
}

}  // namespace quillmoor
