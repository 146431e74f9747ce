#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
  Unknown,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  English,
  French,
  German,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Spanish,
  Thai,
  Turkish,
  Vietnamese,
};

enum class NetworkReachability { NotReachable, CarrierNetwork, LocalAreaNetwork };

/// What the machine says about itself. The settings "device.id", "device.model", "device.locale" and
/// "device.network" (none, carrier or local) each stand in for the machine's answer.
class Device {
 public:
  /// 32 hexadecimal digits, the same at every start with this profile and different for every other.
  static std::string Id();
  static std::string Model();

  static SystemLanguage Language();
  static std::string_view LanguageName(SystemLanguage language);
  /// The language of a locale name such as "zh_TW.UTF-8" or "en-US".
  static SystemLanguage LanguageOfLocale(std::string_view locale);

  /// By the interfaces that are up and have an address; loopback alone is no network.
  static NetworkReachability Reachability();
};

}  // namespace engine
