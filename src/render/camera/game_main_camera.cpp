/*
 * Composes the battle camera's pose in LateStep from the positioner's offset and angles, the
 * shaker's share while it shakes, and the position of the focus point. SetCamera has to come
 * first, since it fetches the components to which most other calls are forwarded. Two flags choose
 * the mode: isMoving_ while a timed glide runs, and isFreeMoveMode_ while the camera is sent away
 * from its follow pose. With both clear it follows. A pending change of render target is worked
 * off at the end of the same step.
 */
#include "render/camera/game_main_camera.hpp"

#include "engine/core/time.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/component_util.hpp"
#include "render/camera/camera_occlusion_handler.hpp"
#include "render/camera/camera_shade.hpp"
#include "render/camera/camera_shaker.hpp"
#include "render/camera/camera_target.hpp"
#include "render/post/post_processing_controller.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {

void GameMainCamera::SetCamera(Ref<Camera> mainCamera, Ref<Transform> forcedFollowTarget) {
  // The focus point belongs to the scene and not to the camera, so it is looked up only while
  // there is none and otherwise survives a change of camera.
  if (!cameraTarget_) {
    const Ref<SceneObject> focus = RoomStatic::FindSceneObject(BaseRoom::SCENE_CAMERA_FOCUS_CENTER, false, false);
    if (focus) cameraTarget_ = CommonExtern::AddComponentSafe<CameraTarget>(*focus);
  }

  camera_ = mainCamera;
  isFreeMoveMode_ = isMoving_ = lockZoom_ = false;
  forcedFollowTarget_ = forcedFollowTarget;
  // Without a forced target the earlier followTarget_ stays, and the new camera goes on following
  // it.
  if (forcedFollowTarget_) followTarget_ = forcedFollowTarget_;

  if (camera_) {
    camTr_ = camera_->GetTransform();
    originalPosition_ = camTr_->GetLocalPosition();
    originEulerAngles_ = camTr_->GetEulerAngles();
    positioner_ = camera_->GetComponent<CameraPositioner>();
    shaker_ = camera_->GetComponent<CameraShaker>();
    occHandler_ = camera_->GetComponent<CameraOcclusionHandler>();
    shade_ = camera_->GetComponentInChildren<CameraShade>(Inactive::Include);

    // Blur is a setting of the shared post-processing controller, so it would otherwise carry over
    // from the previous camera.
    EnableBlur(false);
    if (occHandler_) occHandler_->SetTarget(followTarget_);
    ResetCameraTarget();
  }
  onCameraChanged(camera_);
}

bool GameMainCamera::isValid() const { return camera_ && camera_->IsEnabled() && !isInFreeMoveMode(); }

void GameMainCamera::SetEnabled(bool enabled) {
  if (camera_) camera_->SetEnabled(enabled);
}

void GameMainCamera::SetVisible(bool visible) {
  if (camera_) camera_->GetObject().SetActive(visible);
}

// Following.

void GameMainCamera::SetFollowTarget(Ref<Transform> target, bool reset) {
  // A forced target holds until the next SetCamera replaces or clears it.
  if (forcedFollowTarget_) return;
  followTarget_ = target;
  if (occHandler_) occHandler_->SetTarget(target);
  if (cameraTarget_) cameraTarget_->SetFollowTarget(target, reset);
}

void GameMainCamera::SetLockingTarget(Ref<Transform> target) {
  if (cameraTarget_ && cameraTarget_->isValid()) cameraTarget_->SetLockingTarget(target);
}

void GameMainCamera::ResetCameraTarget() {
  if (!cameraTarget_) return;
  cameraTarget_->SetFollowTarget(followTarget_, true);
  cameraTarget_->SetLockingTarget(nullptr);
}

void GameMainCamera::ResetToInitPosition() {
  ResetCameraTarget();
  // The focus point has to jump to its target first, because the positioner is reset around it and
  // the follow pose is then built on it.
  if (positioner_) positioner_->Reset(FocusPoint());
  FollowImmediatly();
}

Ref<Transform> GameMainCamera::FocusPoint() const { return cameraTarget_ ? &cameraTarget_->GetTransform() : nullptr; }

void GameMainCamera::LateStep() {
  if (!camera_) return;
  // isMoving_ is tested first because the glide back runs with isFreeMoveMode_ already cleared.
  // When a move to a target has ended, isMoving_ is false and isFreeMoveMode_ still true, so
  // neither branch runs and the camera stays where it arrived.
  if (isMoving_) {
    UpdateFreeMove();
  } else if (!isFreeMoveMode_) {
    FollowImmediatly();
  }
  UpdateRenderTarget();
}

void GameMainCamera::FollowImmediatly() {
  if (!camTr_ || !positioner_) return;

  // Offset, shake and focus position are plainly added. The focus point's rotation is not applied,
  // so the offset lies along the world axes however the target turns.
  Vector3 position = positioner_->localPosition;
  Vector3 angles = positioner_->localEulerAngles();
  if (shaker_ && shaker_->isShaking()) {
    position += shaker_->localPosition();
    angles += shaker_->localEulerAngles();
  }
  if (const Ref<Transform> focus = FocusPoint()) position += focus->GetPosition();
  // The positioner receives the current and the wanted position and decides where the camera
  // really goes. The rotation is applied directly.
  camTr_->SetPose(positioner_->Move(camTr_->GetPosition(), position), Quaternion::Euler(angles));
}

// Free moves.

GameMainCamera::Pose GameMainCamera::FollowPoseAround(Ref<Transform> center) const {
  // Without a positioner, the position and angles that the camera had when SetCamera bound it
  // stand in for the offset.
  const Vector3 offset = positioner_ ? positioner_->localPosition : originalPosition_;
  const Vector3 angles = positioner_ ? positioner_->localEulerAngles() : originEulerAngles_;
  return {center ? center->GetPosition() + offset : offset, Quaternion::Euler(angles)};
}

void GameMainCamera::BeginMove(Pose end, float duration) {
  isMoving_ = true;
  moveDuration_ = duration;
  moveTime_ = 0.0f;
  // The start is the pose of this moment, so a move that interrupts another carries on from where
  // the camera is instead of jumping.
  moveInfo_ = {.begin = {camTr_->GetPosition(), camTr_->GetRotation()}, .end = end};
}

void GameMainCamera::StartFreeMove(Ref<Transform> target, float duration, bool keepOffset) {
  if (!target || !camTr_) return;
  isFreeMoveMode_ = true;
  // The end pose is worked out once, here. A target that walks on during the move is not chased.
  BeginMove(keepOffset ? FollowPoseAround(target) : Pose{target->GetPosition(), target->GetRotation()}, duration);
}

void GameMainCamera::StartFreeMoveByPath(std::string_view path, float duration, bool keepOffset) {
  if (const Ref<SceneObject> target = SceneObject::Find(path)) {
    StartFreeMove(target->GetTransform(), duration, keepOffset);
  }
}

void GameMainCamera::StopFreeMove(float duration) {
  // Clearing the flag in the test makes a second call do nothing. BeginMove sets isMoving_, which
  // keeps LateStep from following until the glide is over.
  if (std::exchange(isFreeMoveMode_, false) && camTr_) BeginMove(FollowPoseAround(FocusPoint()), duration);
}

void GameMainCamera::RecoverFrom(const Transform& src, Delegate<void()> onCompleted) {
  if (!camTr_) return;
  // Set by hand, because StopFreeMove starts its glide only out of free move mode.
  isFreeMoveMode_ = true;
  // Replaces a completion that is still waiting, which is then not called. UpdateFreeMove runs the
  // stored one when the current move ends.
  onFreeMoveCompleted_ = [this, onCompleted = std::move(onCompleted)] {
    FollowImmediatly();
    if (onCompleted) onCompleted();
  };
  // Must come before StopFreeMove, since BeginMove reads the start of the glide from the
  // transform.
  camTr_->SetPose(src.GetPosition(), src.GetRotation());
  StopFreeMove(RECOVER_TIME);
  Messenger::Broadcast(MessengerEvents::ON_CAMERA_ANIMATION_STOP);
}

void GameMainCamera::UpdateFreeMove() {
  // The completion may begin another move, or destroy the camera.
  const auto [begin, end] = moveInfo_;
  moveTime_ += Time::Delta();
  // With a duration of 0.8 and 0.2 seconds gone, t is 0.25. A duration of zero ends the move on
  // its first step with t = 1, and the division is never reached.
  isMoving_ = moveTime_ < moveDuration_;
  const float t = isMoving_ ? moveTime_ / moveDuration_ : 1.0f;
  if (!isMoving_) {
    // The delegate is taken out before it is called, so it runs once and may itself store a new
    // one. isMoving_ is already cleared by then, so a move begun inside the completion keeps its
    // own flag.
    if (const auto completed = std::exchange(onFreeMoveCompleted_, nullptr)) completed();
  }
  if (camTr_) camTr_->SetPose(Lerp(begin.position, end.position, t), Lerp(begin.rotation, end.rotation, t));
}

// Freezing the view.

void GameMainCamera::SetRenderTarget(Ref<RenderTexture> tex) {
  if (!camera_) return;
  targetTexChanged_ = true;
  targetTex_ = tex;
  // With a texture, the first UpdateRenderTarget counts 1 down to 0 and returns, and the second
  // assigns the texture and disables the camera. Without one the delay is 0, and the direct call
  // below applies the change at once.
  targetTexDelay_ = tex ? 1 : 0;
  if (!tex) return UpdateRenderTarget();

  Camera& camera = *camera_;
  // The texture is filled right now by an explicit render. The target is then taken off again, so
  // that the camera keeps drawing to the screen until the delay has run out.
  camera.targetTexture = tex;
  camera.Render();
  camera.targetTexture = nullptr;
}

void GameMainCamera::UpdateRenderTarget() {
  if (!targetTexChanged_ || !camera_) return;
  if (targetTexDelay_ > 0) {
    --targetTexDelay_;
    return;
  }
  targetTexChanged_ = false;
  camera_->targetTexture = std::exchange(targetTex_, nullptr);
  // The texture decides the enabled state: one assigned switches the camera off, none switches it
  // on again, even after an earlier SetEnabled(false).
  camera_->SetEnabled(!camera_->targetTexture);
}

// Passed on to the camera's other components.

void GameMainCamera::OnSetCharacterMaterials(Ref<Collider> collider) {
  if (occHandler_) occHandler_->ForceReleaseObject(collider);
}

void GameMainCamera::EnableBlur(bool enabled) {
  // Goes to the global controller and not to a component of the camera, so it works without a
  // bound camera too.
  if (const auto post = PostProcessingController::Instance) post->EnableBlurFinal = enabled;
}

void GameMainCamera::MotionBlur(Vector3 point, MotionBlurIntensity intensity) {
  if (const auto post = PostProcessingController::Instance) post->StartMotionBlur(point, intensity);
}

void GameMainCamera::StartShade(float duration) {
  if (shade_) shade_->Begin(duration);
}

void GameMainCamera::StopShade() {
  if (shade_) shade_->End();
}

void GameMainCamera::Shake(CameraShakeIntensity intensity) {
  if (shaker_) shaker_->Shake(intensity);
}

bool GameMainCamera::IsInState(CameraState state, bool completely) const {
  return positioner_ && positioner_->IsInState(state, completely);
}

void GameMainCamera::SwitchState(CameraState state) {
  if (positioner_) positioner_->SwitchState(state);
}

void GameMainCamera::StartCustomState(CameraPositioner::StateDataPtr data) {
  if (positioner_) positioner_->StartCustomState(std::move(data));
}

void GameMainCamera::StopCustomState() {
  if (positioner_) positioner_->StopCustomState();
}

void GameMainCamera::DoManRot(Vector2 delta) {
  if (positioner_) positioner_->DoManRot(delta);
}

void GameMainCamera::DoRunRot(float delta) {
  if (positioner_) positioner_->DoRunRot(delta);
}

bool GameMainCamera::DoRunRotOppo(Ref<Transform> target, Ref<Transform> lookTarget, bool isDodging) {
  return positioner_ && positioner_->DoRunRotOppo(target, lookTarget, isDodging);
}

void GameMainCamera::DoNewOppoRot(Ref<Transform> target, Ref<Transform> lookTarget) {
  if (positioner_) positioner_->DoNewOppoRot(target, lookTarget);
}

void GameMainCamera::StartWinRotate() {
  if (positioner_) positioner_->StartWinRot();
}

void GameMainCamera::StopWinRotate() {
  if (positioner_) positioner_->StopWinRot();
}

void GameMainCamera::StopCurrentAction() {
  if (positioner_) positioner_->StopCurrentAction();
}

void GameMainCamera::SuspendCamera(float time) {
  if (positioner_) positioner_->Suspend(camTr_->GetPosition(), time);
}

void GameMainCamera::StartBattleCamera(std::optional<BattleCameraArgs> args) {
  if (positioner_) positioner_->StartBattleCamera(args);
}

}  // namespace quillmoor
