// `LuaHelper`: lookups, conversions and room shortcuts that exist only for the scripts.

#include "app/game_manager.hpp"
#include "content/resources/resource.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/transform.hpp"
#include "engine/script/binding.hpp"
#include "engine/widgets/text/utf8.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/registry/app_facade.hpp"
#include "framework/util.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

using Action = Delegate<void()>;
using ObjectAction = Delegate<void(Ref<SceneObject>)>;

// An unknown class name gives a null type, which is tested before it is dereferenced. The script
// gets null for a missing object, an unknown class and an absent component alike.
Ref<Component> GetComponent(Ref<SceneObject> object, std::string_view className) {
  const TypeInfo* type = Util::FindType(className);
  return object && type ? object->FindComponent(*type) : nullptr;
}

// Fails in the same way as `GetComponent`, but searches the children and passes over inactive
// ones.
Ref<Component> GetComponentInChildren(Ref<SceneObject> object, std::string_view className) {
  const TypeInfo* type = Util::FindType(className);
  return object && type ? object->FindComponentInChildren(*type, Inactive::Skip) : nullptr;
}

// Tells two outcomes apart: no value when the object or the class is missing and no search took
// place, and a list, possibly empty, when it did.
std::optional<std::vector<Ref<Component>>> GetComponentsInChildren(Ref<SceneObject> object,
                                                                   std::string_view className) {
  const TypeInfo* type = Util::FindType(className);
  if (!object || !type) return std::nullopt;
  return object->FindComponentsInChildren(*type, Inactive::Skip);
}

// An unknown class name gives an empty value, so a script can test for a type before using it.
Value GetType(std::string_view className) {
  const TypeInfo* type = Util::FindType(className);
  return type ? Value::Borrow(*type) : Value();
}

// In a test scene the live instance wins over the registry. Otherwise, also when there is no
// instance yet, the manager is looked up by name.
Value GetGameManager() {
  if (GameManager::Instance && GameManager::Instance->inTestScene) return GameManager::Instance;
  return AppFacade::FindManager(ManagerName::Game);
}

void PauseGame(bool paused) { paused ? RoomStatic::Pause() : RoomStatic::Resume(); }

void EnableSceneObject(std::string_view name, bool enabled) {
  // A name that matches nothing is ignored without a message.
  if (const Ref<SceneObject> object = RoomStatic::FindSceneObject(name, false, false)) object->SetActive(enabled);
}

void OnCallLuaFunc(std::string_view bytes, const ScriptFunction& function) {
  CommonExtern::SafeCall(function, bytes);
  // Written after the call, so the line appears once the function has returned. The length is in
  // bytes.
  Log::Warning("OnCallLuaFunc length:>>{0}", bytes.size());
}

void OnJsonCallFunc(std::string_view data, const ScriptFunction& function) {
  // Written before the call, unlike in `OnCallLuaFunc`. The length is that of the decoded text:
  // "é" takes two bytes in UTF-8 but counts as one here.
  Log::Warning("OnJsonCallback data:>>{0} lenght:>>{1}", data, DecodeUtf8(data).size());
  CommonExtern::SafeCall(function, data);
}

// The name is a template argument, so each manager gets a plain function without parameters or
// captures, whose address can be registered directly.
template <const char* Name>
Value ManagerNamed() {
  return AppFacade::FindManager(Name);
}

}  // namespace

SCRIPT_TABLE(LuaHelper) {
  // Conversions and bit operations for scripts. The bit operations work on `int`: for 6 and 3,
  // `BitAnd` gives 2, `BitOr` 7 and `BitXor` 5.
  type.Function("GetInt", [](const Value& value) { return value.ToInt(); })
      .Function("GetFloat", [](const Value& value) { return value.ToFloat(); })
      .Function("GetDouble", [](const Value& value) { return value.ToDouble(); })
      .Function("BitAnd", [](int a, int b) { return a & b; })
      .Function("BitOr", [](int a, int b) { return a | b; })
      .Function("BitXor", [](int a, int b) { return a ^ b; });

  type.Function("GetType", &GetType)
      .Function("GetComponent", &GetComponent)
      .Function("GetComponentInChildren", &GetComponentInChildren)
      .Function("GetComponentsInChildren", &GetComponentsInChildren)
      .Function("GetAllChild", [](Ref<SceneObject> object) {
        // A null object gives no value rather than an empty list, as in `GetComponentsInChildren`.
        return object ? std::optional(object->GetTransform().GetChildren()) : std::nullopt;
      });

  // These look the manager up anew at each call, so a script sees what is registered at that
  // moment. The game manager has its own function because of the test scene.
  type.Function("GetPanelManager", &ManagerNamed<ManagerName::Panel>)
      .Function("GetResManager", &ManagerNamed<ManagerName::Resource>)
      .Function("GetWireClientManager", &ManagerNamed<ManagerName::WireClientManager>)
      .Function("GetPushNotificationManager", &ManagerNamed<ManagerName::PushNotificationManager>)
      .Function("GetGameCenterManager", &ManagerNamed<ManagerName::GameCenterManager>)
      .Function("GetHTMLManager", &ManagerNamed<ManagerName::HTMLManager>)
      .Function("GetNetManager", &ManagerNamed<ManagerName::Network>)
      .Function("GetSoundManager", &ManagerNamed<ManagerName::Sound>)
      .Function("GetGameManager", &GetGameManager);

  // The first two return their argument unchanged. The work lies in the parameter type: a script
  // function passed in arrives as a native delegate, and that delegate is what the script gets
  // back.
  type.Function("Action", [](Action action) { return action; })
      .Function("VoidDelegate", [](ObjectAction action) { return action; })
      .Function("CallAction", [](Action action) { CommonExtern::SafeCall(action); })
      .Function("CallGameObjectAction",
                [](ObjectAction action, Ref<SceneObject> object) { CommonExtern::SafeCall(action, object); })
      .Function("OnCallLuaFunc", &OnCallLuaFunc)
      .Function("OnJsonCallFunc", &OnJsonCallFunc);

  // One entry serves both directions: true pauses the room and false resumes it.
  type.Function("PauseGame", &PauseGame)
      .Function("EnableSceneObject", &EnableSceneObject)
      .Function("IsResourceCached", &Resource::IsCached);

  // Native objects are freed as they go, so there are no collection pauses for a script to hold off.
  type.Function("EnableGC", [](bool) {});
}

}  // namespace quillmoor
