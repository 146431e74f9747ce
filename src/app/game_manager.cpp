/*
 * Holds the part of the manager that works once start-up is under way: frame, focus and quit
 * hooks, switches for the GUI, the developers' keys and the restart. A restart loads the first
 * scene and then, in EndPreviousRun, destroys the old managers before it clears what they shared.
 * The new scene's own manager then begins again at Created. Calls into scripts go through the
 * LuaManager, which Destroyed closes.
 */
#include "app/game_manager.hpp"

#include "characters/combat/character_attack_controller.hpp"
#include "characters/player/player.hpp"
#include "content/tables/companion_data.hpp"
#include "content/tables/monster_data_manager.hpp"
#include "content/tables/skill_data_manager.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "content/tables/world_data.hpp"
#include "engine/assets/scene_loader.hpp"
#include "engine/audio/spatial_listener.hpp"
#include "engine/core/contain.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/host/input/input.hpp"
#include "engine/host/platform.hpp"
#include "engine/widgets/input/event_camera.hpp"
#include "foundation/diagnostics/log_manager.hpp"
#include "foundation/diagnostics/server_console.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/flow/time_info_manager.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/util/safe_call.hpp"
#include "framework/lua_manager.hpp"
#include "framework/lua_reloader.hpp"
#include "framework/util.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/effects/fx_manager.hpp"
#include "rooms/pickups/reward_manager.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/story/dialogue_manager.hpp"
#include "sdk/sdk_manager.hpp"
#include "statemachine/animation/anim_curve_manager.hpp"
#include "ui/input/input_manager.hpp"
#include "update/ui_launcher.hpp"

namespace quillmoor {
namespace {

void KeepCameraOnHero() {
  GameMainCamera& camera = GameMainCamera::Instance();
  // Without a hero the camera keeps its present follow target.
  if (const Ref<Player> hero = RoomStatic::GetSelfPlayer()) camera.SetFollowTarget(&hero->GetTransform(), true);
  // The scene's main camera is adopted just when none is set, so a camera chosen elsewhere isn't
  // replaced.
  if (!camera.camera()) camera.SetCamera(Camera::Main(), nullptr);
}

/// Runs when the first scene is back, before its own "GameManager" object has started anything.
void EndPreviousRun(Ref<SceneObject> previousGameManager) {
  Util::ClearMemory();
  // Destroyed at once and before the clean-up below, because the manager's Destroyed still calls
  // the scripts' "OnDestroy" and closes the interpreter. Those handlers can then still use the
  // listeners and tables of the old run.
  DestroyImmediate(previousGameManager);
  // Has to be gone before the new scene's manager starts, or old and new managers would exist side
  // by side.
  DestroyImmediate(SceneObject::Find("Managers"));
  Messenger::Cleanup();
  SDKManager::CleanDelegates();
  TimeInfoManager::Clear();
  GameManager::ClearStaticData();
  LogManager::Instance().EnableLogViewer(false);
}

}  // namespace

ENGINE_TYPE(GameManager, Manager) { type.Field("inTestScene", &GameManager::inTestScene); }

void GameManager::Created() {
  // Must come before StartUp, whose first step hands Const::LogType to the logger.
  if (Const::DebugPerformance) {
    Const::LogType = LogLevel::Error;
    Const::DebugBuild = false;
  }
  // The object outlives scene loads, including the one in Restart, which is why EndPreviousRun has
  // to destroy it by hand.
  GetObject().KeepAcrossLoads();
  // Set before the task starts, so that code reached from StartUp already finds the manager.
  Instance = this;
  StartTask(StartUp());
}

void GameManager::ClearStaticData() {
  AnimCurveManager::ClearSharedCurves();
  CharacterAttackController::ClearAttackEffects();
  DialogueManager::ClearData();
  GuardianPetDataManager::ClearData();
  GuideBoardDataManager::ClearData();
  ItemDataManager::ClearData();
  MonsterDataManager::ClearData();
  NpcDataManager::ClearData();
  PropertyDataManager::ClearData();
  PuppetDataManager::ClearData();
  RewardManager::ClearData();
  SkillDataManager::ClearData();
  StatusEffectDataManager::ClearData();
}

void GameManager::Restart() {
  // A second call while the scene is loading is ignored. The flag isn't reset, since this manager
  // ends with the restart and the next one starts with its own.
  if (std::exchange(restarting_, true)) return;
  // The callback holds a reference to the scene object, which it needs in order to destroy it
  // after the load.
  SceneLoader::LoadAsync(SceneLoader::FirstSceneName())->OnCompleted([object = Ref(&GetObject())] {
    EndPreviousRun(object);
  });
}

Ref<AudioListener> GameManager::guiAudioListener() const {
  // Looked up afresh on each call, so a GUI that has been changed or removed is taken into
  // account.
  return gui_ ? gui_->GetComponentInChildren<AudioListener>() : nullptr;
}

std::vector<Ref<EventCamera>> GameManager::uiCameras() const {
  return gui_ ? gui_->GetComponentsInChildren<EventCamera>() : std::vector<Ref<EventCamera>>();
}

void GameManager::EnableGUI(bool enabled) {
  if (gui_) gui_->SetActive(enabled);
}

void GameManager::EnableGUIAudioListener(bool enabled) {
  if (const Ref<AudioListener> listener = guiAudioListener()) listener->SetEnabled(enabled);
}

void GameManager::EnableUIEvent(bool value) {
  // An empty mask leaves the cameras drawing but lets them receive no events. The setting reaches
  // the cameras found now, not ones added later.
  for (const Ref<EventCamera>& camera : uiCameras()) camera->eventReceiverMask = value ? LayerMask::All() : LayerMask();
}

void GameManager::UnloadLauncherUI() {
  // The member is emptied before the object is destroyed, so a repeated call finds nothing to do.
  if (const Ref<UILauncher> launcher = std::exchange(uiLauncher_, nullptr)) Destroy(&launcher->GetObject());
}

void GameManager::Tick() {
  const PlatformKind platform = Platform::Kind();
  const bool hasBackKey =
      platform == PlatformKind::Android || platform == PlatformKind::WindowsEditor || platform == PlatformKind::Linux;
  if (!hasBackKey || !Input::GetKeyDown(KeyCode::Escape) || !onEscapeKeyPressCB_) return;
  Log::Info("[onEscapeKeyPress] GameManager Update Escape pressed");
  // Calls a copy, because the handler may itself set a new handler through OnEscapeKeyPress and so
  // replace the function that is running.
  CommonExtern::SafeCall(ScriptFunction(onEscapeKeyPressCB_));
}

void GameManager::LateTick() {
  FXManager::Instance().Update();
  // Comes before LateStep, so that a newly found hero is already the follow target in this frame's
  // camera step.
  if (inTestScene) KeepCameraOnHero();
  GameMainCamera::Instance().LateStep();
}

void GameManager::FocusChanged(bool focused) {
  // The releases of keys that are held will go to another window.
  if (!focused) InputManager::Instance().ClearBattleKeys(false);
}

void GameManager::Quitting() {
  // Scripts hear of the quit first, while the SDK is still in use and the interpreter is still
  // open.
  Contain([this] { CallMethod("OnApplicationQuit"); });
  try {
    DoLuaString("require('mobdebug').done()");
  } catch (const ScriptError&) {
    // Most script packages have no debugger.
  }
  SDKManager::OnGameEnd();
}

void GameManager::Destroyed() {
  // Has to run before Close, after which there is no interpreter to call.
  Contain([this] { CallMethod("OnDestroy"); });
  if (const Ref<LuaManager> lua = GetLuaManager()) lua->Close();
  Log::Info("~GameManager was destroyed");
}

// Gives an empty Value without a LuaManager. A script error isn't caught here but reaches the
// caller, as Quitting expects.
Value GameManager::DoLuaString(std::string_view chunk) {
  const Ref<LuaManager> lua = GetLuaManager();
  return lua ? lua->Evaluate<Value>(chunk) : Value();
}

void GameManager::UpdateDebug() {
  // Made on the first call, so a build that doesn't call this function has no reloader.
  if (!reloader_) reloader_ = std::make_shared<LuaReloader>(GetLuaManager());

  if (Input::GetKeyDown(KeyCode::F9)) DoLuaString("require('mobdebug').start()");
  // F11 reloads the scripts alone. F10 goes on to reload the current view, which must come second
  // so that the view is built from the new scripts.
  if (Input::GetKeyDown(KeyCode::F10) || Input::GetKeyDown(KeyCode::F11)) reloader_->TryReloading();
  if (Input::GetKeyDown(KeyCode::F10)) DoLuaString("G.ViewControllerManager.ReloadCurrentView()");
  if (Input::GetKeyDown(KeyCode::F12)) {
    DoLuaString("require('Lib.Debugger')");
    // The console needs an object to sit on, so one with this name is created if the scene has
    // none.
    const Ref<SceneObject> camera = SceneObject::Find("Main Camera");
    (camera ? camera : SceneObject::Create("Main Camera"))->AddComponent<ServerConsole>();
  }
}

}  // namespace quillmoor
