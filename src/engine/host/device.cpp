#include "engine/host/device.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

#include "engine/host/folders.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/file.hpp"
#include "engine/io/md5.hpp"

namespace engine {
namespace {

struct LanguageRow {
  SystemLanguage language;
  std::string_view name;
  std::string_view code;
};

constexpr LanguageRow kLanguages[] = {
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
};

std::string FirstLineOf(const char* path) {
  const std::string text = TryReadFile(path).value_or("");
  return text.substr(0, text.find('\n'));
}

utsname Kernel() {
  utsname kernel{};
  uname(&kernel);
  return kernel;
}

std::string_view EnvironmentLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* locale = std::getenv(variable); locale && *locale) return locale;
  }
  return "C";
}

SystemLanguage ChineseOfLocale(std::string_view locale) {
  const auto mentions = [&](std::string_view part) { return locale.find(part) != locale.npos; };
  if (mentions("Hans") || mentions("CN") || mentions("SG")) return SystemLanguage::ChineseSimplified;
  if (mentions("Hant") || mentions("TW") || mentions("HK") || mentions("MO")) return SystemLanguage::ChineseTraditional;
  return SystemLanguage::Chinese;
}

NetworkReachability ReachabilityOfInterfaces() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;

  auto best = NetworkReachability::NotReachable;
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    const bool usable = (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
    if (!usable || (family != AF_INET && family != AF_INET6)) continue;

    const std::string_view name = entry->ifa_name;
    const bool modem = name.starts_with("ww") || name.starts_with("rmnet");
    best = std::max(best, modem ? NetworkReachability::CarrierNetwork : NetworkReachability::LocalAreaNetwork);
  }
  freeifaddrs(interfaces);
  return best;
}

}  // namespace

std::string Device::Id() {
  if (Settings::Has("device.id")) return Settings::GetText("device.id");
  // The machine's own id is confidential, so only a hash of it leaves the process.
  return Md5::Of("quillmoor|" + FirstLineOf("/etc/machine-id") + "|" + Kernel().nodename + "|" + Folders::Profile());
}

std::string Device::Model() {
  const std::string product = FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
  return Settings::GetText("device.model", product.empty() ? std::string("PC ") + Kernel().machine : product);
}

SystemLanguage Device::Language() { return LanguageOfLocale(Settings::GetText("device.locale", EnvironmentLocale())); }

std::string_view Device::LanguageName(SystemLanguage language) {
  const auto row = std::ranges::find(kLanguages, language, &LanguageRow::language);
  return row == std::end(kLanguages) ? "Unknown" : row->name;
}

SystemLanguage Device::LanguageOfLocale(std::string_view locale) {
  const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
  if (code == "C" || code == "POSIX") return SystemLanguage::English;
  if (code == "zh") return ChineseOfLocale(locale);
  const auto row = std::ranges::find(kLanguages, code, &LanguageRow::code);
  return row == std::end(kLanguages) ? SystemLanguage::Unknown : row->language;
}

NetworkReachability Device::Reachability() {
  const DataNode& setting = Settings::Get("device.network");
  if (setting.IsNone()) return ReachabilityOfInterfaces();
  if (setting.AsText() == "none") return NetworkReachability::NotReachable;
  if (setting.AsText() == "carrier") return NetworkReachability::CarrierNetwork;
  if (setting.AsText() == "local") return NetworkReachability::LocalAreaNetwork;
  setting.Fail("expected none, carrier or local");
}

}  // namespace engine
