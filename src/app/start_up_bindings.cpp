/*
 * Describes three classes to the scripts: the fields they may read or write and the methods they
 * may call. The quoted names are the ones scripts use, so renaming a C++ member leaves scripts
 * working as long as its string stays the same, while changing a string breaks its callers.
 */
#include "app/game_manager.hpp"
#include "app/lua_behaviour.hpp"
#include "app/panel_manager.hpp"
#include "engine/assets/bundle.hpp"
#include "engine/script/binding.hpp"

namespace quillmoor {

// The plain name "GameManager" belongs to the script module that this class calls.
SCRIPT_CLASS(GameManager) {
  type.Name("Quillmoor.GameManager")
      .ReadOnlyField("Instance", &GameManager::Instance)
      .Field("inTestScene", &GameManager::inTestScene)
      .Field("logViewer", &GameManager::logViewer)
      .Field("adjustObject", &GameManager::adjustObject)
      .Property("GUI", &GameManager::GUI)
      .Function("InitAppData", &GameManager::InitAppData, nullptr)
      .Function("InitGui", &GameManager::InitGui)
      .Function("OnResourceInited", &GameManager::OnResourceInited)
      .Function("EnableGUIAudioListener", &GameManager::EnableGUIAudioListener)
      .Function("UnloadLauncherUI", &GameManager::UnloadLauncherUI)
      .Function("OnEscapeKeyPress", &GameManager::OnEscapeKeyPress)
      .Function("EnableUIEvent", &GameManager::EnableUIEvent)
      .Function("EnableGUI", &GameManager::EnableGUI)
      .Function("Restart", &GameManager::Restart);
}

// `StartCreatePanel` is not in this list, so the description offers scripts only the way through
// the resource manager.
SCRIPT_CLASS(PanelManager) {
  type.Name("Quillmoor.PanelManager")
      .Function("CreatePanel", &PanelManager::CreatePanel, nullptr)
      .Function("PreloadPanel", &PanelManager::PreloadPanel, nullptr)
      .Function("OnRequestResource", &PanelManager::OnRequestResource);
}

// `uiName` is a plain field here, and calls read it afresh each time: a script that changes it
// sends the later hooks and clicks to the newly named module.
SCRIPT_CLASS(LuaBehaviour) {
  type.Field("uiName", &LuaBehaviour::uiName)
      .Function("OnInit", &LuaBehaviour::OnInit, nullptr)
      .Function("LoadAsset", &LuaBehaviour::LoadAsset)
      .Function("AddClick", &LuaBehaviour::AddClick)
      .Function("RemoveClick", &LuaBehaviour::RemoveClick)
      .Function("ClearClick", &LuaBehaviour::ClearClick)
      .Function("HandleEscapeKeyPress", &LuaBehaviour::HandleEscapeKeyPress);
}

}  // namespace quillmoor
