#pragma once

#include <optional>
#include <string_view>

#include "engine/core/asset.hpp"
#include "engine/core/event.hpp"
#include "foundation/util/singleton.hpp"
#include "render/camera/camera_positioner.hpp"

namespace engine {
class RenderTexture;
}

namespace quillmoor {

class CameraOcclusionHandler;
class CameraShade;
class CameraShaker;
class CameraTarget;

/// The one way in which the game and the scripts drive the battle camera. The working parts are components of the
/// scene's camera object; a call that needs a missing one does nothing, or answers false. Times are in seconds.
class GameMainCamera : public Singleton<GameMainCamera> {
 public:
  /// Of the glide back after a camera animation.
  static constexpr float RECOVER_TIME = 0.8f;

  /// Binds a scene's camera, or none, and drops any free move. A forced target overrules `SetFollowTarget`.
  void SetCamera(Ref<Camera> mainCamera, Ref<Transform> forcedFollowTarget);
  /// With `reset` the focus point jumps to the target.
  void SetFollowTarget(Ref<Transform> target, bool reset);
  /// The focus point leans towards this target.
  void SetLockingTarget(Ref<Transform> target);
  void ResetToInitPosition();

  /// Places the camera. The game manager runs it after every frame.
  void LateStep();
  void FollowImmediatly();

  /// Moves to the target's own pose, or with `keepOffset` to the follow pose around it, and stays there.
  void StartFreeMove(Ref<Transform> target, float duration, bool keepOffset);
  void StartFreeMoveByPath(std::string_view path, float duration, bool keepOffset);
  void StopFreeMove(float duration);
  /// Jumps to the last pose of a camera animation and glides back from there.
  void RecoverFrom(const Transform& src, Delegate<void()> onCompleted);

  /// Of the camera component.
  void SetEnabled(bool enabled);
  /// Of the camera's whole object.
  void SetVisible(bool visible);
  /// Freezes the view into the texture, and stops drawing two steps later. None goes back to the screen at once.
  void SetRenderTarget(Ref<RenderTexture> tex);

  /// Ends the character's see-through look, so that it can swap its materials.
  void OnSetCharacterMaterials(Ref<Collider> collider);
  void EnableZoom(bool enabled) { lockZoom_ = !enabled; }
  void EnableBlur(bool enabled);
  void MotionBlur(Vector3 point, MotionBlurIntensity intensity);
  void StartShade(float duration);
  void StopShade();
  void Shake(CameraShakeIntensity intensity);

  // See CameraPositioner.
  bool IsInState(CameraState state, bool completely) const;
  void SwitchState(CameraState state);
  void StartCustomState(CameraPositioner::StateDataPtr data);
  void StopCustomState();
  void DoManRot(Vector2 delta);
  void DoRunRot(float delta);
  bool DoRunRotOppo(Ref<Transform> target, Ref<Transform> lookTarget, bool isDodging);
  void DoNewOppoRot(Ref<Transform> target, Ref<Transform> lookTarget);
  void StartWinRotate();
  void StopWinRotate();
  void StopCurrentAction();
  void SuspendCamera(float time);
  void StartBattleCamera(std::optional<BattleCameraArgs> args);

  Ref<Camera> camera() const { return camera_; }
  Ref<Transform> followTarget() const { return followTarget_; }
  /// Only the scripts heed it.
  bool lockZoom() const { return lockZoom_; }
  /// Also true during the glide back.
  bool isInFreeMoveMode() const { return isFreeMoveMode_ || isMoving_; }
  /// True while an enabled camera is following.
  bool isValid() const;

  /// Raised by every `SetCamera`, also with none.
  Event<Ref<Camera>> onCameraChanged;

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };

  struct FreeMoveInfo {
    Pose begin;
    Pose end;
  };

  void ResetCameraTarget();
  Ref<Transform> FocusPoint() const;
  Pose FollowPoseAround(Ref<Transform> center) const;
  void BeginMove(Pose end, float duration);
  void UpdateFreeMove();
  void UpdateRenderTarget();

  Ref<Camera> camera_;
  Ref<Transform> camTr_;
  Vector3 originalPosition_;
  Vector3 originEulerAngles_;
  bool lockZoom_ = false;

  Ref<CameraPositioner> positioner_;
  Ref<CameraShaker> shaker_;
  Ref<CameraOcclusionHandler> occHandler_;
  Ref<CameraShade> shade_;
  Ref<CameraTarget> cameraTarget_;
  Ref<Transform> followTarget_;
  Ref<Transform> forcedFollowTarget_;

  bool isFreeMoveMode_ = false;
  bool isMoving_ = false;
  float moveDuration_ = 0.0f;
  float moveTime_ = 0.0f;
  FreeMoveInfo moveInfo_;
  Delegate<void()> onFreeMoveCompleted_;

  bool targetTexChanged_ = false;
  int targetTexDelay_ = 0;  ///< Steps.
  AssetRef<RenderTexture> targetTex_;
};

}  // namespace quillmoor
