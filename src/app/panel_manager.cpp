/*
 * Builds panels in two ways: from a UI resource through the resource manager, or from a bundle's
 * template once the frame has ended. Both attach the script component before calling the function
 * they were given, so that function receives a panel already tied to its module.
 */
#include "app/panel_manager.hpp"

#include "app/lua_behaviour.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/assets/bundle.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/util.hpp"
#include "ui/layout/ui_auto_fit.hpp"

namespace quillmoor {
namespace {

Ref<LuaBehaviour> AttachScript(SceneObject& panel, const std::string& module) {
  // The behaviour takes its module from the object's name as it is created.
  const std::string ownName = panel.GetName();
  panel.SetName(module);
  const Ref<LuaBehaviour> behaviour = panel.AddComponent<LuaBehaviour>();
  // For a module "Shop" and an object "ShopPanel", the component reads "Shop" as it is created,
  // and the object is "ShopPanel" again from here on.
  panel.SetName(ownName);
  CommonExtern::AddComponentSafe<UIAutoFit>(panel);
  return behaviour;
}

}  // namespace

ENGINE_TYPE(PanelManager, View) {}

ResourcePtr PanelManager::CreatePanel(const std::string& name, const std::string& resName, bool isGlobal,
                                      ScriptFunction func) {
  // A cached resource answers before `LoadUI` has returned it, so it is looked up by name.
  const auto setUp = [name, resName, isGlobal, func](Ref<SceneObject> panel) {
    if (!panel) return;
    if (const ResourcePtr resource = isGlobal ? Resource::Find(resName) : nullptr) resource->MarkAsGlobal();
    AttachScript(*panel, name);
    CommonExtern::SafeCall(func, panel);
  };
  return GetResManager()->LoadUI(resName, Guarded(this, setUp));
}

ResourcePtr PanelManager::PreloadPanel(const std::string& resName, ScriptFunction func) {
  const auto loaded = [func](ResourcePtr resource) { CommonExtern::SafeCall(func, resource); };
  return GetResManager()->PreloadUI(resName, Guarded(this, loaded));
}

// The parameters are taken by value because the coroutine goes on after its caller's arguments may
// be gone.
Task<> PanelManager::StartCreatePanel(std::string name, std::shared_ptr<Bundle> bundle, ScriptFunction func) {
  const AssetRef<SceneObject> source = Util::LoadAsset(bundle.get(), name);
  co_await EndOfFrame();
  // Without the template, `func` is not called and the coroutine's share of the bundle is released
  // as it ends.
  if (!source) co_return;

  const Ref<SceneObject> panel = Instantiate(source);
  // The bundle is handed over only after the component's creation, so the module's "Awake" cannot
  // load from it yet.
  AttachScript(*panel, name)->OnInit(std::move(bundle), {});
  CommonExtern::SafeCall(func, panel);
}

}  // namespace quillmoor
