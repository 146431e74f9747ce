#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/script_function.hpp"
#include "framework/registry/base.hpp"

namespace engine {
class AudioListener;
class EventCamera;
}  // namespace engine

namespace quillmoor {

class LuaReloader;
class UILauncher;

/// Carries the program from its first scene to running scripts: the start-up file, the SDK, the launcher, the resources
/// and at last "gameMain". After that it has the few frame, focus and quit hooks that the whole program shares.
class GameManager : public Manager {
 public:
  static inline Ref<GameManager> Instance;

  /// Reads "app.dat" into `GameConfig`, and then calls `callback` if there is one.
  void InitAppData(Delegate<void()> callback);
  void InitGui();
  /// Loads the configuration and starts the scripts.
  void OnResourceInited();
  /// Loads the first scene again and starts over with new managers and a new interpreter.
  void Restart();
  /// Forgets the design tables that the scripts have filled and the attack rows and curves that the models brought, as
  /// a restart does before the new scripts and models fill them again.
  static void ClearStaticData();

  /// None before start-up has found or made the GUI root.
  Ref<SceneObject> GUI() const { return gui_; }
  Ref<AudioListener> guiAudioListener() const;
  std::vector<Ref<EventCamera>> uiCameras() const;

  void EnableGUI(bool enabled);
  void EnableGUIAudioListener(bool enabled);
  /// Switches touches to the whole UI on or off.
  void EnableUIEvent(bool value);
  void UnloadLauncherUI();
  /// The handler for the Escape key, which is Android's back button.
  void OnEscapeKeyPress(ScriptFunction func) { onEscapeKeyPressCB_ = std::move(func); }

  /// The developers' keys, F9 to F12: for a build that wants them to call every frame.
  void UpdateDebug();
  Value DoLuaString(std::string_view chunk);

  void Created() override;
  void Tick() override;
  void LateTick() override;
  void FocusChanged(bool focused) override;
  void Quitting() override;
  void Destroyed() override;

  bool inTestScene = false;  ///< Starts without GUI, launcher and "OnInitOK", and keeps the camera on the hero.
  Ref<SceneObject> logViewer;
  Ref<SceneObject> adjustObject;  ///< Held for the scripts.

 private:
  Task<> StartUp();
  void InitSDK();
  void OnSDKAnswer(bool success, const std::optional<std::string>& channelId);
  void Init();
  void InitLauncher();
  void OnUpdateCompleted();
  void InitResources();
  void StartScripts();

  Ref<SceneObject> gui_;
  Ref<UILauncher> uiLauncher_;
  ScriptFunction onEscapeKeyPressCB_;
  std::shared_ptr<LuaReloader> reloader_;
  bool gameSDKInited_ = false;
  bool restarting_ = false;
};

}  // namespace quillmoor
