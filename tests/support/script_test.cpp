#include "support/script_test.hpp"

#include "app/game_manager.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/flow/time_info_manager.hpp"
#include "foundation/settings/game_settings.hpp"
#include "framework/lua_function_helper.hpp"
#include "replication/character_sync_manager.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {

ScriptTest::ScriptTest() {
  // What an earlier test in this process left: the scripts' events, timers, tables and slots, as a restart finds
  // them, the battle keys that its touch controls held, the replication hub's flags and held records that its
  // scripts would have set and dropped for each battle, and the effect and quality settings.
  Messenger::Cleanup();
  TimeInfoManager::Clear();
  GameManager::ClearStaticData();
  LuaFunctionHelper::EmptyAll();
  InputManager::Instance() = InputManager();
  CharacterSyncManager::Instance() = CharacterSyncManager();
  GameSettings::playFX = GameSettings::fxUsePool = false;
  GameSettings::quality = GameQuality::Low;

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
