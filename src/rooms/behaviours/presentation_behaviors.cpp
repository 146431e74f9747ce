/*
 * Carries out the camera, music and scene-look effects of room behaviours through shared
 * controllers. Activation starts an effect and finishing undoes it where that is wanted; effects
 * with a length of their own call `End` when they are done. Since the controllers and the room
 * outlive a behaviour, a pause, an AI lock or a changed look has to be given back on each way out,
 * including an early finish.
 */
#include "rooms/behaviours/presentation_behaviors.hpp"

#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/cameras/room_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(RoomCameraLookAtBehavior, RoomBehavior) { type.Field("target", &RoomCameraLookAtBehavior::target); }

void RoomCameraLookAtBehavior::OnActivatedInternal() {
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  if (target && self) GameMainCamera::Instance().DoNewOppoRot(&self->GetTransform(), target);
}

ENGINE_TYPE(RoomCameraStateBehavoir, RoomBehaviorRepeatable) {
  type.Field("restoreOnEnd", &RoomCameraStateBehavoir::restoreOnEnd)
      .Field("cameraState", &RoomCameraStateBehavoir::cameraState);
}

void RoomCameraStateBehavoir::OnActivatedInternal() { GameMainCamera::Instance().StartCustomState(cameraState); }

void RoomCameraStateBehavoir::OnFinishedInternal() {
  // With `restoreOnEnd` off, the custom state stays on after the behaviour has finished.
  if (restoreOnEnd) GameMainCamera::Instance().StopCustomState();
}

ENGINE_TYPE(RoomMoveCameraBehavior, RoomBehaviorRepeatable) {
  type.Field("target", &RoomMoveCameraBehavior::target)
      .Field("moveToTime", &RoomMoveCameraBehavior::moveToTime)
      .Field("moveBackTime", &RoomMoveCameraBehavior::moveBackTime)
      .Field("keepTime", &RoomMoveCameraBehavior::keepTime)
      .Field("keepOffset", &RoomMoveCameraBehavior::keepOffset)
      .Field("pauseGameOnRunning", &RoomMoveCameraBehavior::pauseGameOnRunning);
}

void RoomMoveCameraBehavior::OnTriggeredInternal() {
  if (pauseGameOnRunning) RoomStatic::Pause();
}

void RoomMoveCameraBehavior::OnActivatedInternal() {
  if (target) {
    autoRun_ = StartTask(Run());
  } else {
    // Without a target no task would ever call `End`, and a game paused by the trigger would stay
    // paused.
    End();
  }
}

void RoomMoveCameraBehavior::OnFinishedInternal() {
  // The handle is emptied before the stop, so the member no longer refers to a task that is being
  // stopped.
  std::exchange(autoRun_, {}).Stop();
  // The hero cannot be steered while the camera is away.
  if (isAway_) MoveBack();
  if (pauseGameOnRunning) RoomStatic::Resume();
}

// With the default times the camera arrives after 1 s, stays for 1 s, returns during the third
// second, and the behaviour ends at 3 s. `End` comes last because finishing stops this task.
Task<> RoomMoveCameraBehavior::Run() {
  GameMainCamera::Instance().StartFreeMove(target, moveToTime, keepOffset);
  isAway_ = true;
  co_await Seconds(keepTime);
  MoveBack();
  co_await Seconds(moveBackTime);
  End();
}

void RoomMoveCameraBehavior::MoveBack() {
  // Cleared here so that a finish during or after the return does not send the camera back a
  // second time.
  isAway_ = false;
  GameMainCamera::Instance().StopFreeMove(moveBackTime);
}

ENGINE_TYPE(RoomPlayMonsterEnterCameraBehavoir, RoomBehavior) {
  type.Field("cameraAnimName", &RoomPlayMonsterEnterCameraBehavoir::cameraAnimName)
      .Field("roomCamera", &RoomPlayMonsterEnterCameraBehavoir::roomCamera);
}

void RoomPlayMonsterEnterCameraBehavoir::OnActivatedInternal() {
  // Inactive children are searched too, and the find is kept in the field for later activations.
  if (!roomCamera) roomCamera = GetComponentInChildren<RoomCamera>(Inactive::Include);
  if (!roomCamera || cameraAnimName.empty()) {
    End();
    return;
  }
  // Taken only after the checks above, so that each lock is followed by a `Play` whose callback
  // can release it.
  RoomStatic::LockAllCharactersAI();
  // The lock is this room's, and is owed to it even if the behaviour has gone by then.
  roomCamera->Play(cameraAnimName, [room = BaseRoom::current, end = EndCallback()] {
    // If another room is current by then, unlocking would affect that room's characters. `end` is
    // called in either case.
    if (room && room == BaseRoom::current) RoomStatic::UnlockAllCharactersAI();
    end();
  });
}

ENGINE_TYPE(RoomPlayAudioBehavoir, RoomBehavior) {
  type.Field("audioVolume", &RoomPlayAudioBehavoir::audioVolume)
      .Field("delay", &RoomPlayAudioBehavoir::delay)
      .Field("clip", &RoomPlayAudioBehavoir::clip);
}

void RoomPlayAudioBehavoir::OnFinishedInternal() {
  // Stopping the task first keeps music that is still waiting out its delay from starting after
  // the fade-out.
  playing_.Stop();
  if (SoundManager::Instance) SoundManager::Instance->FadeOutMusic(clip);
}

Task<> RoomPlayAudioBehavoir::PlayAudio() {
  co_await Seconds(delay);
  if (SoundManager::Instance) SoundManager::Instance->PlayMusic(clip, audioVolume);
}

ENGINE_TYPE(RoomFadeOutAudioBehavior, RoomBehaviorRepeatable) {}

void RoomFadeOutAudioBehavior::OnActivatedInternal() {
  if (SoundManager::Instance) SoundManager::Instance->FadeOutMusic(0.0f);
  End();
}

ENGINE_TYPE(RoomSceneDisplayBehavoir, RoomBehavior) {
  type.Field("colorMode", &RoomSceneDisplayBehavoir::colorMode)
      .Field("skyBoxMode", &RoomSceneDisplayBehavoir::skyBoxMode)
      .Field("fogMode", &RoomSceneDisplayBehavoir::fogMode)
      .Field("resetOnEnd", &RoomSceneDisplayBehavoir::resetOnEnd);
}

void RoomSceneDisplayBehavoir::Destroyed() {
  // Covers a look left on by `resetOnEnd` being off, or by destruction before the finish.
  if (!revertSuccess_) Revert();
}

void RoomSceneDisplayBehavoir::OnActivatedInternal() {
  ShaderController::SetSkyBox(skyBoxMode);
  ShaderController::SetColor(colorMode);
  ShaderController::SetFog(fogMode);
  revertSuccess_ = false;
}

void RoomSceneDisplayBehavoir::OnFinishedInternal() {
  if (resetOnEnd) Revert();
}

// Sets fixed normal modes, not those found at activation, so it also removes a look that another
// behaviour has set meanwhile.
void RoomSceneDisplayBehavoir::Revert() {
  ShaderController::SetSkyBox(ShaderController::SkyBoxMode::Normal);
  ShaderController::SetColor(ShaderController::ColorMode::Normal);
  ShaderController::SetFog(ShaderController::FgMode::Normal);
  revertSuccess_ = true;
}

}  // namespace quillmoor
