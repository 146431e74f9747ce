/*
 * Declares the event actions that change the room around the player: its portal blocks, gates,
 * monsters, music and rendering. Each one derives from `BaseAction`, carries its settings as
 * public fields and does its work in `Execute`. `PlayAudioAction` hands its work to a task
 * instead, so its effect may come after `Execute` has returned.
 */
#pragma once

#include "engine/core/types/enum.hpp"
#include "engine/graphics/render_settings.hpp"
#include "foundation/vocabulary/audio_records.hpp"
#include "rooms/features/event_handlers/event_handler.hpp"

/// The actions that change the stage.
namespace quillmoor::EventHandler {

class ClosePortalBlockAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override;

  std::vector<Ref<SceneObject>> portalBlocks;  ///< Switched off.
};

class EnableObjectAction : public BaseAction {
 public:
  enum class Mode { Enable, Disable };

  void Execute(EventHandlerHandler& handler) override;

  Mode mode = Mode::Enable;
  std::vector<Ref<SceneObject>> objects;
};
// Repeats the enumerators by name, so a new mode has to be added here as well.
ENGINE_ENUM(EnableObjectAction::Mode, Enable, Disable)

class GateAction : public BaseAction {
 public:
  enum class Mode { Open, Close };

  void Execute(EventHandlerHandler& handler) override;

  std::vector<Ref<SceneObject>> gates;  ///< Each has a `Gate` on it or below it.
  Mode mode = Mode::Open;
};
ENGINE_ENUM(GateAction::Mode, Open, Close)

class KillMonsterAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override;

  std::vector<Ref<SceneObject>> monsterSpawners;
};

/// Takes or releases one level of the room's AI lock.
class LockCharactersAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override;

  // True takes a level and false releases one, so every lock needs a release of its own: after two
  // locks, one release still leaves one level held.
  bool locked = true;
};

/// Changes the music.
class PlayAudioAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override { StartTask(Play()); }

  float audioVolume = 1.0f;
  float delay = 0.0f;  ///< Seconds.
  FmodAudioClip clip;

 private:
  Task<> Play();
};

class FadeOutAudioAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override;
};

class RenderSettingsAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override;

  bool fog = false;
  Color fogColor;
  // Linear fog is shaped by the start and end distances, not by a density. Both distances start at
  // 0, so the default mode needs them filled in.
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.0f;
  float fogEndDistance = 0.0f;
  float fogStartDistance = 0.0f;
  Color ambientLight;
  AssetRef<Material> skybox;
};

class StageCompleteAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override;
};

/// Only logs that it has run.
class TestAction : public BaseAction {
 public:
  void Execute(EventHandlerHandler& handler) override;

  int test = 0;
};

}  // namespace quillmoor::EventHandler
