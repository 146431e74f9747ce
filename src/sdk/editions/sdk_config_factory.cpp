/*
 * Builds the configuration object of an edition from its name, by looking up the full class name
 * in a fixed table of creation functions; an empty or unknown name ends in the default edition.
 */
#include "sdk/editions/sdk_config_factory.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/host/platform.hpp"
#include "sdk/editions/editions.hpp"

namespace quillmoor {
namespace {

template <class Edition>
std::shared_ptr<SDKConfig> Create() {
  return std::make_shared<Edition>();
}

constexpr std::pair<std::string_view, std::shared_ptr<SDKConfig> (*)()> kClasses[] = {
    {"QuillmoorSDKConfig.DefaultSDK", &Create<DefaultSDK>}, {"QuillmoorSDKConfig.AlderonSDK", &Create<AlderonSDK>},
    {"QuillmoorSDKConfig.BirchelSDK", &Create<BirchelSDK>}, {"QuillmoorSDKConfig.CedrinSDK", &Create<CedrinSDK>},
    {"QuillmoorSDKConfig.DornetSDK", &Create<DornetSDK>},
};

}  // namespace

std::shared_ptr<SDKConfig> SDKConfigFactory::CreateSDKConfig(std::string_view sdkName) {
  if (sdkName.empty()) {
    Log::Write(Platform::IsEditor() ? LogLevel::Log : LogLevel::Error,
               "[SDKConfigFactory] empty sdkName for CreateSDKConfig, , use DefaultSDK");
    return Create<DefaultSDK>();
  }

  // "Alderon" becomes "QuillmoorSDKConfig.AlderonSDK". The match is exact, so a name in another
  // case, or one that already ends in the suffix, is not found and gets the default.
  const std::string className = Format("{0}{1}{2}", NAMESPACE_PREFIX, sdkName, SDK_SUFFIX);
  for (const auto& [name, create] : kClasses) {
    if (name == className) return create();
  }
  Log::Error("[SDKFactory] did not find sdk({0}), use DefaultSDK", sdkName);
  return Create<DefaultSDK>();
}

}  // namespace quillmoor
