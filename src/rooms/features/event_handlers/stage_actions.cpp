/*
 * Holds the actions that rules run on a stage: switching objects, gates, monsters, AI, music and
 * render settings, and finishing the room. The handler calls Execute on those whose group matches
 * the condition that held. They work from their own fields and do not use the handler passed in.
 * Scene references that are empty or lack the needed component are skipped, so one missing object
 * does not stop the rest of the list.
 */
#include "rooms/features/event_handlers/stage_actions.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "rooms/features/gate.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor::EventHandler {
namespace {

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
  for (const Ref<SceneObject>& object : objects) {
    if (object) object->SetActive(active);
  }
}

}  // namespace

ENGINE_TYPE(ClosePortalBlockAction, BaseAction) { type.Field("portalBlocks", &ClosePortalBlockAction::portalBlocks); }

void ClosePortalBlockAction::Execute(EventHandlerHandler& handler) { SetAllActive(portalBlocks, false); }

ENGINE_TYPE(EnableObjectAction, BaseAction) {
  type.Field("mode", &EnableObjectAction::mode).Field("objects", &EnableObjectAction::objects);
}

// Any mode other than Enable switches the objects off.
void EnableObjectAction::Execute(EventHandlerHandler& handler) { SetAllActive(objects, mode == Mode::Enable); }

ENGINE_TYPE(GateAction, BaseAction) { type.Field("gates", &GateAction::gates).Field("mode", &GateAction::mode); }

void GateAction::Execute(EventHandlerHandler& handler) {
  for (const Ref<SceneObject>& object : gates) {
    // The gate may sit on a child of the listed object. It is looked up at each run, so a gate
    // replaced in between is still found.
    const Ref<Gate> gate = object ? object->GetComponentInChildren<Gate>() : nullptr;
    if (gate) mode == Mode::Open ? gate->Open() : gate->Close();
  }
}

ENGINE_TYPE(KillMonsterAction, BaseAction) { type.Field("monsterSpawners", &KillMonsterAction::monsterSpawners); }

void KillMonsterAction::Execute(EventHandlerHandler& handler) {
  for (const Ref<SceneObject>& object : monsterSpawners) {
    // Unlike a gate, the spawner must be on the listed object itself.
    if (const auto spawner = object ? object->GetComponent<MonsterSpawner>() : nullptr) spawner->KillAll();
  }
}

ENGINE_TYPE(LockCharactersAction, BaseAction) { type.Field("locked", &LockCharactersAction::locked); }

void LockCharactersAction::Execute(EventHandlerHandler& handler) {
  locked ? RoomStatic::LockAllCharactersAI() : RoomStatic::UnlockAllCharactersAI();
}

ENGINE_TYPE(PlayAudioAction, BaseAction) {
  type.Field("audioVolume", &PlayAudioAction::audioVolume)
      .Field("delay", &PlayAudioAction::delay)
      .Field("clip", &PlayAudioAction::clip);
}

Task<> PlayAudioAction::Play() {
  co_await Seconds(delay);
  // The sound manager is looked up after the wait, as it may have gone by then. The clip and
  // volume are also read only now, so a change made during the delay takes effect.
  if (SoundManager::Instance) SoundManager::Instance->PlayMusic(clip, audioVolume);
}

ENGINE_TYPE(FadeOutAudioAction, BaseAction) {}

void FadeOutAudioAction::Execute(EventHandlerHandler& handler) {
  if (SoundManager::Instance) SoundManager::Instance->FadeOutMusic(0.0f);
}

ENGINE_TYPE(RenderSettingsAction, BaseAction) {
  type.Field("fog", &RenderSettingsAction::fog)
      .Field("fogColor", &RenderSettingsAction::fogColor)
      .Field("fogMode", &RenderSettingsAction::fogMode)
      .Field("fogDensity", &RenderSettingsAction::fogDensity)
      .Field("fogEndDistance", &RenderSettingsAction::fogEndDistance)
      .Field("fogStartDistance", &RenderSettingsAction::fogStartDistance)
      .Field("ambientLight", &RenderSettingsAction::ambientLight)
      .Field("skybox", &RenderSettingsAction::skybox);
}

void RenderSettingsAction::Execute(EventHandlerHandler& handler) {
  // A reference to the settings in force, so each assignment below applies to them directly. All
  // eight values are written, even the fog details when fog is off, and nothing is kept for
  // restoring the former look. A field left at its default therefore overwrites the scene's value
  // too.
  RenderSettings& settings = RenderSettings::Current();
  settings.fog = fog;
  settings.fogColor = fogColor;
  settings.fogMode = fogMode;
  settings.fogDensity = fogDensity;
  settings.fogStartDistance = fogStartDistance;
  settings.fogEndDistance = fogEndDistance;
  settings.ambientLight = ambientLight;
  settings.sky = skybox;
}

ENGINE_TYPE(StageCompleteAction, BaseAction) {}

void StageCompleteAction::Execute(EventHandlerHandler& handler) { RoomStatic::Finish(); }

ENGINE_TYPE(TestAction, BaseAction) { type.Field("test", &TestAction::test); }

// Leaves only a log line, which shows that a rule has fired without changing the stage.
void TestAction::Execute(EventHandlerHandler& handler) { Log::Info("-----------TestAction Execute"); }

}  // namespace quillmoor::EventHandler
