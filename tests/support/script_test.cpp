#include "support/script_test.hpp"

namespace quillmoor {

ScriptTest::ScriptTest() {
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
