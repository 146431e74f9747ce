/*
 * Forwards the life of a panel component to functions of a script module, whose name is read from
 * the object on creation. Life-cycle hooks are sent only while there is a Lua manager, with the
 * Pre and Post hooks around the main one. The component also owns the panel's click functions, by
 * button name, and the bundle that its assets are loaded from.
 */
#include "app/lua_behaviour.hpp"

#include "engine/assets/bundle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/input/widget_events.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_manager.hpp"
#include "framework/util.hpp"
#include "ui/widgets/ui_close_mask.hpp"

namespace quillmoor {

ENGINE_TYPE(LuaBehaviour, Base) { type.Message(WidgetEvent::click, &LuaBehaviour::OnClick); }

std::optional<std::vector<Value>> LuaBehaviour::CallMethodWithList(std::string_view func, std::span<const Value> args) {
  return Util::CallMethodWithList(uiName, func, args);
}

void LuaBehaviour::CallHooks(std::initializer_list<std::string_view> hooks) {
  if (!isReady()) return;
  for (const std::string_view hook : hooks) CallMethod(hook);
}

void LuaBehaviour::Created() {
  // Read before the readiness test, so that later hooks have their module even if the manager was
  // not there yet.
  uiName = GetName();
  if (!isReady()) return;
  CallMethod("PreAwake");
  CallMethod("Awake", Ref(&GetTransform()));
  CallMethod("PostAwake");
}

void LuaBehaviour::FirstTick() {
  if (isReady()) CallMethod("Start", Ref(&GetTransform()));
}

void LuaBehaviour::PauseChanged(bool paused) {
  if (isReady()) CallMethod("OnApplicationPause", paused);
}

void LuaBehaviour::Destroyed() {
  // Runs on leaving the function, so the click functions outlast the destroy hooks.
  const ScopeExit release([this] { ClearClick(); });
  // The exchange empties the member before closing, so `LoadAsset` gives null when the destroy
  // hooks call it.
  if (const auto bundle = std::exchange(bundle_, nullptr)) bundle->Close(true);
  CallHooks({"PreDestroy", "OnDestroy", "PostDestroy"});
}

void LuaBehaviour::OnInit(std::shared_ptr<Bundle> bundle, std::string text) {
  bundle_ = std::move(bundle);
  data_ = std::move(text);
  Log::Warning("OnInit---->>>{0} text:>{1}", GetName(), data_);
}

AssetRef<SceneObject> LuaBehaviour::LoadAsset(std::string_view name) const {
  return bundle_ ? bundle_->Load<SceneObject>(name) : nullptr;
}

void LuaBehaviour::AddClick(Ref<SceneObject> go, ScriptFunction func) {
  if (!go || !func) return;

  // A taken name leaves the map as it was, and the throw below comes before the second button's
  // handler is touched.
  const auto [button, isNew] = buttons_.try_emplace(go->GetName(), std::make_shared<ScriptFunction>(std::move(func)));
  if (!isNew) {
    throw std::invalid_argument(Format("An item with the same key has already been added. Key: {0}", go->GetName()));
  }
  // The map is the function's lasting owner. Once its entry is erased the lock fails, and the
  // handler still on the object does nothing. A successful lock keeps the function alive during
  // the call, even if it removes its own button.
  EventListener::Get(*go)->onClick = [handler = std::weak_ptr(button->second), go](Ref<SceneObject>) {
    if (const auto function = handler.lock()) CommonExtern::SafeCall(*function, go);
  };
}

void LuaBehaviour::RemoveClick(Ref<SceneObject> go) {
  if (go) buttons_.erase(go->GetName());
}

bool LuaBehaviour::HandleEscapeKeyPress() {
  bool closedSecondary = false;
  for (const Ref<UICloseMask>& mask : GetComponentsInChildren<UICloseMask>()) {
    if (!mask) continue;  // Gone with one that was closed before it.
    // The type must be read before `Close`, which may take the mask with it.
    closedSecondary |= mask->uiType() == UICloseMask::UIType::SecondaryUI;
    mask->Close();
  }
  return closedSecondary;
}

}  // namespace quillmoor
