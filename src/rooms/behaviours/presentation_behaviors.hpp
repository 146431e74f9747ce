#pragma once

#include <string>

#include "foundation/vocabulary/audio_records.hpp"
#include "render/camera/camera_positioner.hpp"
#include "render/scene/shader_controller.hpp"
#include "rooms/behaviours/room_behavior.hpp"

/// Behaviours for the camera, the music and the scene's look. Times are in seconds.
namespace quillmoor {

class RoomCamera;

/// Turns the camera to look from the local hero towards the target.
class RoomCameraLookAtBehavior : public RoomBehavior {
 public:
  Ref<Transform> target;

 protected:
  void OnActivatedInternal() override;
};

class RoomCameraStateBehavoir : public RoomBehaviorRepeatable {
 public:
  bool restoreOnEnd = false;
  CameraPositioner::StateDataPtr cameraState = std::make_shared<CameraPositioner::StateData>();

 protected:
  void OnActivatedInternal() override;
  void OnFinishedInternal() override;
};

/// Shows a point of interest, comes back, and ends.
class RoomMoveCameraBehavior : public RoomBehaviorRepeatable {
 public:
  Ref<Transform> target;
  float moveToTime = 1.0f;
  float moveBackTime = 1.0f;
  float keepTime = 2.0f;   ///< Includes the way there.
  bool keepOffset = true;  ///< Otherwise the camera takes the target's own pose.
  bool pauseGameOnRunning = true;

 protected:
  void OnTriggeredInternal() override;
  void OnActivatedInternal() override;
  void OnFinishedInternal() override;

 private:
  Task<> Run();
  void MoveBack();

  TaskHandle autoRun_;
  bool isAway_ = false;
};

/// Plays a monster's entrance shot with everyone's AI locked, and ends after it.
class RoomPlayMonsterEnterCameraBehavoir : public RoomBehavior {
 public:
  std::string cameraAnimName;
  Ref<RoomCamera> roomCamera;  ///< When not set, the first one on this object or below.

 protected:
  void OnActivatedInternal() override;
};

/// Plays its music for as long as it is activated.
class RoomPlayAudioBehavoir : public RoomBehavior {
 public:
  float audioVolume = 1.0f;
  float delay = 0.0f;
  FmodAudioClip clip;

 protected:
  void OnActivatedInternal() override { playing_ = StartTask(PlayAudio()); }
  void OnFinishedInternal() override;

 private:
  Task<> PlayAudio();

  TaskHandle playing_;
};

class RoomFadeOutAudioBehavior : public RoomBehaviorRepeatable {
 protected:
  void OnActivatedInternal() override;
};

/// Changes sky, tint and fog. They are normal again at the latest when the behaviour is destroyed.
class RoomSceneDisplayBehavoir : public RoomBehavior {
 public:
  void Destroyed() override;

  ShaderController::ColorMode colorMode = ShaderController::ColorMode::Normal;
  ShaderController::SkyBoxMode skyBoxMode = ShaderController::SkyBoxMode::Normal;
  ShaderController::FgMode fogMode = ShaderController::FgMode::Normal;
  bool resetOnEnd = true;

 protected:
  void OnActivatedInternal() override;
  void OnFinishedInternal() override;

 private:
  void Revert();

  bool revertSuccess_ = false;
};

}  // namespace quillmoor
