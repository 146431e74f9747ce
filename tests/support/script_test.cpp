#include "support/script_test.hpp"

#include "app/game_manager.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/flow/time_info_manager.hpp"
#include "framework/lua_function_helper.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {

ScriptTest::ScriptTest() {
  // What an earlier test in this process left: the scripts' events, timers, tables and slots, as a restart finds
  // them, and the battle keys that its touch controls held.
  Messenger::Cleanup();
  TimeInfoManager::Clear();
  GameManager::ClearStaticData();
  LuaFunctionHelper::EmptyAll();
  InputManager::Instance() = InputManager();

  const Ref<SceneObject> managers = SceneObject::Create("GameManager");
  managers->KeepAcrossLoads();
  facade = AppFacade::Initialize(*managers);
  lua = facade->AddManager<LuaManager>(ManagerName::Lua);
  lua->InitStart();
}

ScriptTest::~ScriptTest() {
  if (lua) lua->Close();
}

std::string ScriptTest::ErrorOf(std::string_view chunk) {
  try {
    RunLua(chunk);
    return {};
  } catch (const ScriptError& error) {
    return error.what();
  }
}

}  // namespace quillmoor
