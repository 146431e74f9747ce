/*
 * Turns a code and data into answer text, then reports it as an event.
 */
#include "sdk/plugins/sdk_plugin.hpp"

#include "sdk/sdk_manager.hpp"

namespace quillmoor {

void SDKPlugin::OnSDKEvent(std::string_view callbackType, int code, const Value& data) {
  OnEvent(callbackType, SDKManager::GenCallbackDataString(callbackType, code, data));
}

}  // namespace quillmoor
