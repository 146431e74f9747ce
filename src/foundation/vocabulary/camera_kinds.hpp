#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// How closely the battle camera frames the hero.
enum class CameraState { Idle, Normal, Battle };
ENGINE_ENUM(CameraState, Idle, Normal, Battle)

/// What is turning the battle camera at the moment.
enum class CameraAction { None, ManRot, RunRot, RunRotOppo, NewOppoRot, BatCam, Restore, Suspend };
ENGINE_ENUM(CameraAction, None, ManRot, RunRot, RunRotOppo, NewOppoRot, BatCam, Restore, Suspend)

/// From which side the camera first sees the hero.
enum class CameraInitDirMode { None, LookToFace, LookToBack };
ENGINE_ENUM(CameraInitDirMode, None, LookToFace, LookToBack)

enum class CameraShakeIntensity { Normal, Weak, Strong, HitBlock };
ENGINE_ENUM(CameraShakeIntensity, Normal, Weak, Strong, HitBlock)

enum class MotionBlurIntensity { Noraml, Weak, Strong };
ENGINE_ENUM(MotionBlurIntensity, Noraml, Weak, Strong)

/// A short camera move that underlines an attack.
struct BattleCameraArgs {
  float rotX = 0.0f;  ///< Pitch in degrees.
  float distance = 0.0f;
  float moveTime = 0.0f;  ///< Seconds to get there.
  float keepTime = 0.0f;  ///< Seconds to stay there.
};

/// A camera move that starts at a frame of an attack state.
struct BattleCameraInfo {
  int startFrame = 0;
  BattleCameraArgs arg;
};

/// Holds the camera still from a frame of an attack state on.
struct CameraSuspendingInfo {
  bool enabled = false;
  int startFrame = 0;
  float suspendingTime = 0.0f;  ///< Seconds.
};

}  // namespace quillmoor
