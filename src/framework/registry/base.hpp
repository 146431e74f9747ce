#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/script/conversion.hpp"
#include "framework/registry/controller.hpp"
#include "framework/registry/manager_name.hpp"

namespace quillmoor {

class AppFacade;
class LuaManager;
class ResourceManager;

/// Base of the framework's components. It finds the facade and the common managers on first use, and again after they
/// have been destroyed; each may be missing.
class Base : public Component {
 public:
  Ref<AppFacade> GetFacade();
  Ref<LuaManager> GetLuaManager();
  /// A template only so that its class, which lies above this layer, can be incomplete here.
  template <class T = ResourceManager>
  Ref<T> GetResManager() {
    return Value(FindManager(resMgr_, ManagerName::Resource)).template As<Ref<T>>();
  }

  // The start-up command registers none of these.
  Ref<Component> GetNetManager() { return FindManager(netMgr_, ManagerName::Network); }
  Ref<Component> GetSoundManager() { return FindManager(soundMgr_, ManagerName::Sound); }
  Ref<Component> GetTimerManager() { return FindManager(timerMgr_, ManagerName::Timer); }
  Ref<Component> GetThreadManager() { return FindManager(threadMgr_, ManagerName::Thread); }
  Ref<Component> GetObjPoolManager() { return FindManager(objectPoolMgr_, ManagerName::ObjectPool); }

  static void RegisterMessage(Ref<IView> view, std::span<const std::string> messages);
  static void RemoveMessage(Ref<IView> view, std::span<const std::string> messages);

  /// Calls a function of the script module that is named after this component's object; see `Util::CallMethod`.
  template <class... Args>
  std::optional<std::vector<Value>> CallMethod(std::string_view func, Args&&... args) {
    return CallMethodWithList(func, std::initializer_list<Value>{ToScript(std::forward<Args>(args))...});
  }
  std::optional<std::vector<Value>> CallMethodWithList(std::string_view func, std::span<const Value> args);

 private:
  Ref<Component> FindManager(Ref<Component>& cached, std::string_view name);

  Ref<AppFacade> facade_;
  Ref<Component> luaMgr_;
  Ref<Component> resMgr_;
  Ref<Component> netMgr_;
  Ref<Component> soundMgr_;
  Ref<Component> timerMgr_;
  Ref<Component> threadMgr_;
  Ref<Component> objectPoolMgr_;
};

class Manager : public Base {};

class View : public Base, public IView {
 public:
  void OnMessage(IMessage& message) override {}
};

}  // namespace quillmoor
