#pragma once

#include "sdk/plugins/base_plugin.hpp"

namespace quillmoor {

/// A plugin that stands for a platform SDK: its events are answer texts like the host's.
class SDKPlugin : public BasePlugin {
 public:
  void OnSDKEvent(std::string_view callbackType, int code, const Value& data);
};

}  // namespace quillmoor
