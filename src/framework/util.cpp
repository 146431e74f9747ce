/*
 * Implements helpers for script calls, scene objects, assets, saved preferences and folder paths.
 * Script calls go through the LuaManager when there is one, and the preference functions share
 * GetKey, which builds the stored name from AppConst. The path functions choose by platform and
 * mix plain paths with URLs, so check which kind a caller needs.
 */
#include "framework/util.hpp"

#include <filesystem>

#include "engine/assets/built_in_resources.hpp"
#include "engine/assets/sweep.hpp"
#include "engine/core/format.hpp"
#include "engine/host/memory.hpp"
#include "engine/host/platform.hpp"
#include "engine/host/preferences.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/script/binding.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "foundation/util/text_util.hpp"
#include "framework/app_const.hpp"
#include "framework/lua_manager.hpp"

namespace quillmoor::Util {

std::optional<std::vector<Value>> CallMethodWithList(std::string_view module, std::string_view func,
                                                     std::span<const Value> args) {
  const Ref<LuaManager> host = LuaManager::Find();
  if (!host) return std::nullopt;
  // With module "Shop(Clone)" and func "Open" the joined name becomes "Shop.Open"; the replacement
  // covers the function part as well.
  return host->CallFunctionWithList(ReplaceAll(Format("{0}.{1}", module, func), "(Clone)", ""), args);
}

Ref<SceneObject> Child(Ref<Transform> parent, std::string_view path) {
  const Ref<Transform> found = parent ? parent->Find(path) : nullptr;
  return found ? &found->GetObject() : nullptr;
}

Ref<SceneObject> Peer(Ref<Transform> sibling, std::string_view path) {
  return sibling ? Child(sibling->GetParent(), path) : nullptr;
}

void ClearChild(Ref<Transform> parent) {
  if (!parent) return;
  // The children stay until the frame ends, so a count taken right after this call still includes
  // them.
  for (const Ref<Transform>& child : parent->GetChildren()) Destroy(child->GetObject());
}

void AddClick(Ref<SceneObject> object, const ScriptFunction& function) {
  if (!object || !function) return;
  EventListener::Callback<>& onClick = EventListener::Get(*object)->onClick;
  // The capture copies the old handler before the assignment replaces it, so functions run in the
  // order they were added, and one added twice is called twice.
  onClick = [earlier = onClick, function](Ref<SceneObject> clicked) {
    if (earlier) earlier(clicked);
    function.Call(clicked);
  };
}

const TypeInfo* FindType(std::string_view fullName) {
  constexpr std::string_view kNamespace = "Quillmoor.";
  if (const TypeInfo* type = FindScriptType(fullName)) return type;
  // When the full name is not a script type, "Quillmoor.AppView" is tried again as "AppView"; a
  // name with another prefix gives null.
  return fullName.starts_with(kNamespace) ? TypeInfo::Find(fullName.substr(kNamespace.size())) : nullptr;
}

Ref<Component> AddComponent(Ref<SceneObject> object, std::string_view assembly, std::string_view classname) {
  if (!object) return nullptr;
  const std::string fullName = Format("{0}.{1}", assembly, classname);
  const TypeInfo* type = FindType(fullName);
  return object->AddComponent(type ? type->name : fullName);
}

AssetRef<SceneObject> LoadAsset(Bundle* bundle, std::string_view name) {
  return bundle ? bundle->Load<SceneObject>(name) : nullptr;
}

AssetRef<SceneObject> LoadPrefab(std::string_view name) { return BuiltInResources::Load<SceneObject>(name); }

bool IsLevel(std::string_view name) { return Scene::Active().GetName() == name; }

void ClearMemory() {
  SweepUnusedAssets();
  if (const Ref<LuaManager> host = LuaManager::Find()) host->LuaGC();
  Memory::Trim();
}

// With prefix "App", user "7" and key "volume" this gives "App7_volume". After UserId changes,
// values saved before are not found until it changes back.
std::string GetKey(std::string_view key) { return Format("{0}{1}_{2}", AppConst::AppPrefix, AppConst::UserId, key); }

bool HasKey(std::string_view key) { return Preferences::HasKey(GetKey(key)); }
int GetInt(std::string_view key) { return Preferences::GetInt(GetKey(key)); }
std::string GetString(std::string_view key) { return Preferences::GetString(GetKey(key)); }
void SetInt(std::string_view key, int value) { Preferences::SetInt(GetKey(key), value); }
void SetString(std::string_view key, std::string_view value) { Preferences::SetString(GetKey(key), value); }
void RemoveData(std::string_view key) { Preferences::DeleteKey(GetKey(key)); }

std::string DataPath() {
  const std::string gameFolder = Format("{0}/", AppConst::AppName);
  switch (Platform::Kind()) {
    case PlatformKind::Android:
    case PlatformKind::IOS: return Folders::Writable() + "/" + gameFolder;
    case PlatformKind::Windows: return Folders::Package() + "/";
    case PlatformKind::WindowsEditor:
    case PlatformKind::MacOS: return "c:/" + gameFolder;
    case PlatformKind::MacOSEditor:
      // Keeps everything up to the last slash: "/Games/Tool.app" and the name "App" give
      // "/Games/App/". Without a slash, npos + 1 wraps to 0 and only the game folder remains.
      return Folders::Application().substr(0, Folders::Application().rfind('/') + 1) + gameFolder;
    // Linux takes the return below, which adds no game folder.
    case PlatformKind::Linux: break;
  }
  return Folders::Writable() + "/";
}

std::string GetRelativePath() {
  // In the editor the URL depends on the process's current directory.
  if (Platform::IsEditor()) return Format("file://{0}/{1}/", std::filesystem::current_path(), AppConst::AssetDir);
  return Platform::IsMobile() ? "file:///" + DataPath() : "file://" + Folders::Package() + "/";
}

std::string AppContentPath() {
  // On Android this is a URL into the package archive, not a path that ordinary file calls can
  // open.
  return Platform::IsAndroid() ? "jar:file://" + Folders::Application() + "!/assets/" : Folders::Package() + "/";
}

}  // namespace quillmoor::Util
