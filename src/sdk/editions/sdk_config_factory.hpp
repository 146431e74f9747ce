#pragma once

#include <memory>
#include <string_view>

#include "sdk/editions/sdk_config.hpp"

namespace quillmoor {

class SDKConfigFactory {
 public:
  /// The edition named N is the class prefix + N + suffix.
  static constexpr std::string_view NAMESPACE_PREFIX = "QuillmoorSDKConfig.";
  static constexpr std::string_view SDK_SUFFIX = "SDK";

  /// Never null: an empty or unknown name is logged and gives the default edition. Call `Init` on the result.
  static std::shared_ptr<SDKConfig> CreateSDKConfig(std::string_view sdkName);
};

}  // namespace quillmoor
