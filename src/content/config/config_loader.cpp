#include "content/config/config_loader.hpp"

#include <unordered_map>

#include "content/config/config_holder.hpp"
#include "content/config/csv_parser.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/core/json.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/folders.hpp"
#include "engine/io/url_loader.hpp"
#include "engine/widgets/text/localization.hpp"
#include "foundation/diagnostics/performance_profiler.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {
namespace {

using CommonExtern::SafeCall;

struct Files {
  std::unordered_map<std::string, std::string> configHolderMap;
  std::unordered_map<std::string, ScriptTable> configCSVLuaTableMap;
  std::string localizationData;
};

Files& GetFiles() {
  static Files files;
  return files;
}

void Store(const ConfigFileInfo& file, std::uint8_t encryKey) {
  PerformanceProfiler sample("LoadConfig." + file.fileName);
  const std::string& text = GetFiles().configHolderMap[file.fileName] = ScrambleConfig(file.content, encryKey);
  try {
    if (file.fileType == ConfigFileType::Csv) {
      GetFiles().configCSVLuaTableMap[file.fileName] = CSVParser::ParseInLua(text);
    }
  } catch (const std::exception& error) {
    Log::Error("config: {0} is incorrect! {1}", file.fileName, error.what());
  }
  sample.Stop();
}

std::string_view WithoutMark(std::string_view text) {
  constexpr std::string_view kSwappedMark = "\xEF\xBF\xBE";
  return text.starts_with(kSwappedMark) ? text.substr(kSwappedMark.size()) : WithoutByteOrderMark(text);
}

template <class Container>
void LoadJson(const std::string& fileName, const Delegate<void(std::shared_ptr<Container>)>& loaded) {
  try {
    const Value json = ParseJson(WithoutMark(ConfigLoader::GetConfigFileContent(fileName)));
    if (json.IsNone()) throw InvalidCast("The document is null");
    SafeCall(loaded, json.As<std::shared_ptr<Container>>());
  } catch (const std::exception& error) {
    Log::Error("config:{0}.json is incorrect! {1}", fileName, error.what());
  }
}

std::string LooseFileName(std::string configName, const std::string& extention) {
  std::ranges::replace(configName, '.', PathHelper::DirectorySeparator());
  return Format("{0}.{1}", configName, extention);
}

Task<> FetchText(std::string url, ConfigLoader::TextCallback func) {
  UrlLoader loader(url);
  while (!loader.IsDone()) co_await NextFrame();
  // A table need not have a file of defaults.
  if (!loader.Error().empty() && !url.ends_with("_default.csv")) {
    Log::Error("load config file [{0}] failed. err: {1}", url, loader.Error());
  }
  SafeCall(func, loader.Error().empty() ? loader.Text() : "");
}

}  // namespace

ENGINE_TYPE(ConfigLoader, Component) {}

void ConfigLoader::Created() {
  instance_ = this;
  GetObject().KeepAcrossLoads();
}

ConfigLoader& ConfigLoader::Instance() {
  if (!instance_) throw std::logic_error("config loader is not started or deleted");
  return *instance_;
}

void ConfigLoader::Init(Delegate<void()> loaded) {
  // After a restart these are tables of an interpreter that has closed.
  GetFiles().configCSVLuaTableMap.clear();

  const auto unpack = [loaded](const ConfigHolder& holder) {
    const std::uint8_t encryKey = ConfigurationKey();
    for (const ConfigFileInfo& file : holder.fileInfos) Store(file, encryKey);
    SafeCall(loaded);
  };
  ResourceManager::Instance()->LoadConfigBundle(std::string(ConfigHolder::kResourceName), ResourceType::ConfigPackage,
                                                unpack);
}

std::string ConfigLoader::GetConfigFileContent(const std::string& fileName) {
  const auto found = GetFiles().configHolderMap.find(fileName);
  return found == GetFiles().configHolderMap.end() ? "" : found->second;
}

ScriptTable ConfigLoader::GetConfigCSVLuaTable(const std::string& fileName) {
  const auto found = GetFiles().configCSVLuaTableMap.find(fileName);
  return found == GetFiles().configCSVLuaTableMap.end() ? ScriptTable() : found->second;
}

void ConfigLoader::LoadTxtFile(const std::string& fileName, const TextCallback& loaded) {
  SafeCall(loaded, GetConfigFileContent(fileName));
}

void ConfigLoader::LoadCSVFileInLua(const std::string& fileName, const Delegate<void(ScriptTable)>& loaded) {
  SafeCall(loaded, GetConfigCSVLuaTable(fileName));
}

void ConfigLoader::LoadJsonFile(const std::string& fileName, const Delegate<void(JsonObjectPtr)>& loaded) {
  LoadJson(fileName, loaded);
}

void ConfigLoader::LoadJsonFile(const std::string& fileName, const Delegate<void(JsonArrayPtr)>& loaded) {
  LoadJson(fileName, loaded);
}

void ConfigLoader::LoadCSVFileInJson(const std::string& fileName, const Delegate<void(JsonArrayPtr)>& loaded) {
  try {
    SafeCall(loaded, CSVParser::ParseInJson(GetConfigFileContent(fileName)));
  } catch (const std::exception& error) {
    // The end of start-up runs inside this callback, so the cause may have nothing to do with the file.
    Log::Error("config: {0}.csv is incorrect! {1}", fileName, error.what());
  }
}

void ConfigLoader::LoadLocalization(std::string data) {
  GetFiles().localizationData = std::move(data);
  Localization::SetLoader([](const std::string&) { return GetFiles().localizationData; });
  Localization::SetLanguage("Localization");
}

void ConfigLoader::GetConfigFileText(const std::string& configName, const std::string& extention, TextCallback func) {
  const std::string url = ResourceManager::GetResPath(LooseFileName(configName, extention), ResourceType::Config, true);
  StartTask(FetchText(url, std::move(func)));
}

std::string ConfigLoader::DirectlyLoadConfigTextSync(const std::string& configName, const std::string& extention) {
  const std::string path = PathHelper::CombinePath(Folders::Application(), "..", "GameResource", "Config",
                                                   LooseFileName(configName, extention));
  const UrlResult result = UrlLoader::ReadLocal(PathHelper::FormatPathHeader(path));
  if (!result.error.empty()) Log::Error(result.error);
  return std::string(WithoutByteOrderMark(result.bytes));
}

}  // namespace quillmoor
