/*
 * Loads the configuration, scripts, protocol descriptions and texts that the game starts from, and
 * hands them to callbacks. Single files go through ConfigLoader, which answers before it returns,
 * so those callbacks may capture locals by reference. Bundles go through LoadResource, whose
 * callback may run after the calling method has returned, so it captures by value, and it must
 * cope with a null resource. An unusable bundle ends in ReportStoppedStartUp instead of the
 * caller's callback, while GetData reports failure through its callback.
 */
#include "content/config/config_holder.hpp"
#include "content/config/config_loader.hpp"
#include "content/resources/lua_holder.hpp"
#include "content/resources/resource_manager_base.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/core/log.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/file.hpp"
#include "engine/widgets/text/localization.hpp"
#include "foundation/diagnostics/performance_profiler.hpp"
#include "foundation/files/path_helper.hpp"
#include "foundation/flow/async.hpp"
#include "foundation/settings/game_config.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/application_helper.hpp"
#include "net/codec/proto_manager.hpp"
#include "sdk/sdk_manager.hpp"

namespace quillmoor {
namespace {

using CommonExtern::SafeCall;

constexpr int kParallelFiles = 10;

void ReportStoppedStartUp(const ResourcePtr& resource, std::string_view why) {
  const std::string reason = Format("the bundle {0} {1}", resource ? resource->BundleName() : "of no name", why);
  Log::Error("[Resource] start-up has stopped: {0}", reason);
  ApplicationHelper::startUpHalted(reason);
}

// Turns each way of failing into one report and an empty result, so the caller needs to test only
// for a value. A null resource and a prefab of another type both end as a null text.
std::optional<ConfigHolder> ReadConfigHolder(const ResourcePtr& resource) {
  const Ref<TextAsset> text = resource ? Cast<TextAsset>(resource->prefab()) : nullptr;
  if (!text) {
    ReportStoppedStartUp(resource, "is missing or holds no configuration");
    return std::nullopt;
  }
  // LoadYml throws for bad YAML and for unknown keys. Catching that here keeps the exception from
  // leaving the resource callback.
  try {
    std::optional holder = ResourceManagerBase::LoadYml<ConfigHolder>(text->bytes);
    if (!holder) ReportStoppedStartUp(resource, "holds an empty configuration");
    return holder;
  } catch (const DataError& error) {
    ReportStoppedStartUp(resource, Format("is unreadable: {0}", error.what()));
    return std::nullopt;
  }
}

/// A step that reads one JSON file, as a `Container`, into a member of `protos`.
template <class Container>
Async::Function ReadProto(std::string fileName, JsonObjectPtr protos, std::string key) {
  // The step runs after ReadProto has returned, so it copies its captures; the copies of protos
  // still point to the one shared object. The result travels through that object, and done gets an
  // empty value.
  return [=](Async::Done done) {
    ConfigLoader::Instance().LoadJsonFile(fileName, [&](std::shared_ptr<Container> json) {
      protos->Set(key, json);
      done({});
    });
  };
}

}  // namespace

void ResourceManagerBase::LoadJsonFile(const std::string& fileName, const ScriptFunction& func) {
  ConfigLoader::Instance().LoadJsonFile(fileName, [&](JsonObjectPtr json) { SafeCall(func, json); });
}

void ResourceManagerBase::LoadCSVFileInJson(const std::string& fileName, const ScriptFunction& func) {
  ConfigLoader::Instance().LoadCSVFileInJson(fileName, [&](JsonArrayPtr rows) { SafeCall(func, rows); });
}

void ResourceManagerBase::LoadCSVFileInLua(const std::string& fileName, const ScriptFunction& func) {
  ConfigLoader::Instance().LoadCSVFileInLua(fileName, [&](ScriptTable rows) { SafeCall(func, rows); });
}

void ResourceManagerBase::LoadTextFile(const std::string& fileName, const ScriptFunction& func) {
  ConfigLoader::Instance().LoadTxtFile(fileName, [&](const std::string& text) { SafeCall(func, text); });
}

void ResourceManagerBase::LoadProtos(Delegate<void()> loaded) {
  const JsonObjectPtr protos = NewJsonObject();
  const std::vector steps = {ReadProto<JsonObject>("proto.clientProtos", protos, "clientProto"),
                             ReadProto<JsonObject>("proto.serverProtos", protos, "serverProto"),
                             ReadProto<JsonArray>("proto.dictionary", protos, "dict")};
  // The keys read here must match those given to ReadProto above. Capturing protos keeps the
  // object alive for as long as this callback may run.
  const auto install = [protos, loaded](const Value&) {
    ProtoManager::InitOrignalProtos(protos->Get("clientProto").AsObject(), protos->Get("serverProto").AsObject(),
                                    protos->Get("dict").AsArray());
    SafeCall(loaded);
  };
  Async::Parallel(steps, install, kParallelFiles);
}

void ResourceManagerBase::LoadLocalization(Delegate<void()> loaded) {
  // The suffix follows the language directly, so any separator must be part of it.
  const std::string fileName = Format("locales.{0}{1}", GameConfig::language, Localization::fileSuffix);
  ConfigLoader::Instance().LoadTxtFile(fileName, [&](const std::string& text) {
    ConfigLoader::LoadLocalization(text);
    SafeCall(loaded);
  });
}

ResourcePtr ResourceManagerBase::LoadConfigBundle(const std::string& resName, ResourceType rType,
                                                  Delegate<void(const ConfigHolder&)> loaded) {
  PerformanceProfiler whole("LoadConfigBundle");
  // The captured timer spans the wait for the bundle as well as the parsing, while the inner one
  // times the parsing alone. Both stop before loaded runs, so its work is not counted.
  return LoadResource(resName, rType, [whole, loaded](ResourcePtr resource) mutable {
    PerformanceProfiler reading("LoadConfigBundle.LoadYml");
    const std::optional<ConfigHolder> holder = ReadConfigHolder(resource);
    reading.Stop();
    whole.Stop();
    // The holder is a local of this callback, so loaded must copy whatever it wants to keep.
    if (holder) SafeCall(loaded, *holder);
  });
}

ResourcePtr ResourceManagerBase::LoadLuaBundle(const std::string& resName, ResourceType,
                                               Delegate<void(AssetRef<LuaHolder>)> loaded) {
  // The caller's type is ignored: scripts are requested as a LuaPackage whatever it says.
  return LoadResource(resName, ResourceType::LuaPackage, [loaded](ResourcePtr resource) {
    const Ref<LuaHolder> holder = resource ? Cast<LuaHolder>(resource->prefab()) : nullptr;
    if (!holder) return ReportStoppedStartUp(resource, "is missing or holds no scripts");
    SafeCall(loaded, holder);
  });
}

void ResourceManagerBase::GetData(const Delegate<void(std::optional<std::string>)>& loaded) {
  std::string folder = SDKManager::CallSDK("getNativeLibraryDir", "").value_or("");
  if (folder.empty()) folder = Folders::Package();

  std::optional bytes = TryReadFile(PathHelper::CombinePath(folder, Settings::GetText("content.dataFile")));
  if (!bytes) Log::Error("[Resource] cannot read the data file in {0}", folder);
  SafeCall(loaded, std::move(bytes));
}

}  // namespace quillmoor
