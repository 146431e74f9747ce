/*
 * Gives components cached access to the facade and its managers, and passes message subscriptions
 * on to the one Controller. A lookup goes from the component's cache to the facade's registry; a
 * miss is not remembered, so the next call asks again.
 */
#include "framework/registry/base.hpp"

#include "engine/core/types/describe.hpp"
#include "framework/lua_manager.hpp"
#include "framework/registry/app_facade.hpp"
#include "framework/util.hpp"

namespace quillmoor {

ENGINE_TYPE(Base, Component) {}
ENGINE_TYPE(Manager, Base) {}
ENGINE_TYPE(View, Base) {}

Ref<AppFacade> Base::GetFacade() {
  if (!facade_) facade_ = AppFacade::Instance;
  return facade_;
}

Ref<LuaManager> Base::GetLuaManager() { return Value(FindManager(luaMgr_, ManagerName::Lua)).As<Ref<LuaManager>>(); }

Ref<Component> Base::FindManager(Ref<Component>& cached, std::string_view name) {
  // GetFacade must run before facade_ is read, because it is what fills it.
  if (!cached && GetFacade()) cached = facade_->GetManager<Component>(name);
  return cached;
}

void Base::RegisterMessage(Ref<IView> view, std::span<const std::string> messages) {
  if (!messages.empty()) Controller::Instance().RegisterViewCommand(view, messages);
}

void Base::RemoveMessage(Ref<IView> view, std::span<const std::string> messages) {
  if (!messages.empty()) Controller::Instance().RemoveViewCommand(view, messages);
}

std::optional<std::vector<Value>> Base::CallMethodWithList(std::string_view func, std::span<const Value> args) {
  // An object named "Shop(Clone)" calls into the module "Shop".
  return Util::CallMethodWithList(GetName(), func, args);
}

}  // namespace quillmoor
