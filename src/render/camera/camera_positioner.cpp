/*
 * Works out where an orbiting camera sits: pitch and yaw give its rotation, and the pitch also
 * sets its distance within the current range. States supply ranges and blend from one to the next,
 * while actions such as drags, turns and battle shots compete for control of the angles. Callers
 * set targets or start actions between frames; LateTick then advances whatever is in charge and,
 * if something has changed, computes the local position and rotation. `dirty_` carries that news
 * from the setters to the final step.
 */
#include "render/camera/camera_positioner.hpp"

#include <algorithm>

#include "characters/player/player.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/util/math_helper.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

using MathHelper::Diff;
using RangeData = CameraPositioner::RangeData;

// One turn is added first because fmod keeps the sign of its input. The result lies from 0 up to
// MAX_ANGLE for a yaw not below -MAX_ANGLE.
float NormalizeYaw(float yaw) { return std::fmod(yaw + CameraPositioner::MAX_ANGLE, CameraPositioner::MAX_ANGLE); }

RangeData Blend(const RangeData& from, const RangeData& to, float t) {
  return {.rotXInit = Math::Lerp(from.rotXInit, to.rotXInit, t),
          .rotXMin = Math::Lerp(from.rotXMin, to.rotXMin, t),
          .rotXMax = Math::Lerp(from.rotXMax, to.rotXMax, t),
          .disMin = Math::Lerp(from.disMin, to.disMin, t),
          .disMax = Math::Lerp(from.disMax, to.disMax, t)};
}

/// A turn gives way only to one that matters more: a drag beats a turn to an opponent, which beats the turn of a run.
bool GivesWay(CameraAction current, CameraAction next) {
  using enum CameraAction;
  // Each case also accepts what the weaker turn below it accepts. A drag may replace RunRotOppo,
  // but RunRot may not replace a drag, and none of the three may break into a battle shot, a
  // restore or a suspension.
  switch (next) {
    case RunRot: return current == None || current == RunRot;
    case RunRotOppo: return current == RunRotOppo || GivesWay(current, RunRot);
    case ManRot: return current == ManRot || GivesWay(current, RunRotOppo);
    default: return true;
  }
}

}  // namespace

// States.

void CameraPositioner::Reset(Ref<Transform> target) {
  // The targets go too: a camera left aiming at its old yaw would turn straight back to it.
  curRot_ = tarRot_ = Vector3::zero;
  dirty_ = true;
  if (target) ResetInitDir(*target);
  // Set directly, because switching by state does nothing when the camera is idle already.
  curState_ = State::Idle;
  SwitchState(stateIdle, false);
}

void CameraPositioner::ResetInitDir(const Transform& target) {
  if (initDirMode == InitDirMode::None) return;
  // The transform is turned first so that the local yaw can be read back from it.
  GetTransform().SetForward(initDirMode == InitDirMode::LookToBack ? target.Forward() : -target.Forward());
  SetCurRotY(GetTransform().GetLocalEulerAngles().y, true);
}

bool CameraPositioner::IsInState(State state, bool completely) const {
  return state == curState_ && !(completely && isChangingRange_);
}

void CameraPositioner::SwitchState(State newState) {
  // A custom state stays in force; the request is kept for StopCustomState to apply.
  if (stateCustom_) {
    pendingState_ = newState;
  } else if (newState != curState_) {
    curState_ = newState;
    RestoreState(true);
  }
}

void CameraPositioner::RestoreState(bool smooth) {
  if (stateCustom_) return;
  SwitchState(curState_ == State::Battle ? stateBattle : curState_ == State::Normal ? stateNormal : stateIdle, smooth);
}

void CameraPositioner::StartCustomState(StateDataPtr data) {
  if (!data) return;
  // Only the first custom state notes where to go back to. A second one in its place must not
  // overwrite a request that has come in since.
  if (!stateCustom_) pendingState_ = curState_;
  stateCustom_ = std::move(data);
  SwitchState(stateCustom_, true);
}

void CameraPositioner::StopCustomState() {
  if (!stateCustom_) return;
  stateCustom_ = nullptr;
  curState_ = pendingState_;
  RestoreState(true);
}

void CameraPositioner::SwitchState(const StateDataPtr& data, bool smooth) {
  if (!data) return;
  // The marked pose belonged to the range being left, so a later Restore uses the new range's own
  // start.
  isMarkingToRestore_ = false;
  isChangingRange_ = smooth && data->smoothTime > 0.0f;
  if (!isChangingRange_) {
    range_ = data->range;
    SetCurRotX(range_.rotXInit, true, false);
    return;
  }

  fromRange_ = range_;
  // Shares ownership of the whole state while pointing at its range, so the range outlives a
  // custom state that is dropped in mid-blend.
  toRange_ = {data, &data->range};
  fromRotX_ = curRot_.x;
  // The wait is this state's entry delay plus the exit delay of the last state blended to: 0.2
  // after 0.5 makes 0.7. This state's own exit delay is stored for the next blend.
  rangeDelay_ = data->delayToEnter + std::exchange(lastStateLeaveDelay_, data->delayToLeave);
  rangeSmoothTime_ = data->smoothTime;
  rangeCurTime_ = 0.0f;
}

void CameraPositioner::ApplyRangeImmediately() {
  if (std::exchange(isChangingRange_, false)) range_ = *toRange_;
}

// The orbit.

bool CameraPositioner::SetCurRotX(float val, bool clearTar, bool ignoreRange) {
  if (!ignoreRange) val = Math::Clamp(val, range_.rotXMin, range_.rotXMax);
  // Moving the target along keeps the smoothing from pulling the pitch back to an older goal.
  if (clearTar) tarRot_.x = val;
  const bool changed = Diff(std::exchange(curRot_.x, val), val);
  dirty_ |= changed;
  return changed;
}

bool CameraPositioner::SetCurRotY(float val, bool clearTar) {
  val = NormalizeYaw(val);
  if (clearTar) tarRot_.y = val;
  const bool changed = Diff(std::exchange(curRot_.y, val), val);
  dirty_ |= changed;
  return changed;
}

void CameraPositioner::SetTarRotX(float val, float smoothTime) {
  tarRot_.x = Math::Clamp(val, range_.rotXMin, range_.rotXMax);
  rotSmoothTime_.x = smoothTime;
  isSmoothingRot_ = true;
}

void CameraPositioner::SetTarRotY(float val, float smoothTime, float smoothDelay) {
  tarRot_.y = NormalizeYaw(val);
  rotSmoothTime_.y = smoothTime;
  rotYSmoothDelay_ = smoothDelay;
  isSmoothingRot_ = true;
}

void CameraPositioner::SetTarRotXY(float xVal, float yVal, float smoothTime) {
  SetTarRotX(xVal, smoothTime);
  SetTarRotY(yVal, smoothTime, 0.0f);
}

void CameraPositioner::CalcFinal(std::optional<float> forcedCurDis) {
  // A forced distance comes from a restore or a battle shot, which eases the distance by itself.
  // An obstacle still caps it.
  if (forcedCurDis) {
    curDis_ = isBlocking_ ? std::min(*forcedCurDis, disMaxBlocking_) : *forcedCurDis;
  } else {
    curDis_ = CalcCurDisByRot(curRot_.x, range_.disMin, isBlocking_ ? disMaxBlocking_ : range_.disMax);
  }
  localRotation = Quaternion::Euler(curRot_);
  localPosition = localRotation * Vector3::back * curDis_ + positionOffset;
  dirty_ = false;
}

float CameraPositioner::CalcCurDisByRot(float curRotX, float disMin, float disMax) const {
  // With distances from 4 to 10 and a ratio of 0.5 the result is 7. An obstacle at 6 makes it 5,
  // and one at 3 is nearer than the minimum, so 3 is used.
  return disMin >= disMax ? disMax : Math::LerpUnclamped(disMin, disMax, CalcCurRotRatio(curRotX));
}

float CameraPositioner::CalcCurRotRatio(float curRotX) const {
  // Pitches of 10 to 50 put 30 at 0.5. The ratio is not clamped, as restores and battle shots may
  // take the pitch out of the range; an empty range gives 1 and avoids dividing by zero.
  return range_.rotXMin >= range_.rotXMax ? 1.0f : (curRotX - range_.rotXMin) / (range_.rotXMax - range_.rotXMin);
}

// Actions.

bool CameraPositioner::CanSwitchAction(Action action) const {
  // During the victory turn the one change allowed is from a battle shot to its restore.
  if (isInWinRot_) return action == Action::Restore && curAction_ == Action::BatCam;
  return GivesWay(curAction_, action);
}

bool CameraPositioner::SwitchAction(Action action) {
  if (!CanSwitchAction(action)) return false;
  // Callers read `lastAction_` right after a switch to learn what they have interrupted.
  lastAction_ = std::exchange(curAction_, action);
  return true;
}

void CameraPositioner::DoManRot(Vector2 delta) {
  if (!manRot.enabled || delta == Vector2::zero || !SwitchAction(Action::ManRot)) return;
  // Further drags build on the target, which the camera is still catching up with. With the yaw at
  // 10 and its target at 16, a drag worth 4 aims at 20, not 14.
  const Vector3 base = lastAction_ == Action::ManRot ? tarRot_ : curRot_;
  SetTarRotXY(base.x - delta.y * manRot.speed.x, base.y + delta.x * manRot.speed.y, manRot.smoothTime);
}

void CameraPositioner::DoRunRot(float delta) {
  if (!runRot.enabled || delta == 0.0f || !SwitchAction(Action::RunRot)) return;
  // The lowest pitch turns by `rotYMax`, the highest by `rotYMin`.
  const float factor = Math::LerpUnclamped(runRot.rotYMin, runRot.rotYMax, 1.0f - CalcCurRotRatio(curRot_.x));
  SetCurRotY(curRot_.y + factor * delta, true);
}

CameraPositioner::Bearing CameraPositioner::BearingOf(Vector3 direction) const {
  const Vector3 toward = direction.Normalized();
  const float cosine = Dot(CommonExtern::ClearYAndNormalize(GetTransform().Forward()), toward);
  // Rounding can push the cosine just past 1, where acos has no result.
  return {.cosine = cosine,
          .degrees = MathHelper::Radian2Degree(std::acos(Math::Clamp(cosine, -1.0f, 1.0f))),
          .side = Math::Sign(Dot(CommonExtern::ClearYAndNormalize(GetTransform().Right()), toward))};
}

bool CameraPositioner::DoRunRotOppo(Ref<Transform> target, Ref<Transform> lookTarget, bool isDodging) {
  // The action is only tested here and taken further down, so a request that finds no need to turn
  // does not replace the present action.
  if (!runRotOppo.enabled || !target || !lookTarget || !CanSwitchAction(Action::RunRotOppo)) return false;

  const bool turning = curAction_ == Action::RunRotOppo;
  const TriggerData& near = runRotOppo.triggerNear;
  const TriggerData& far = runRotOppo.triggerFar;
  const Vector3 toOpponent = lookTarget->GetPosition() - target->GetPosition();
  const float distance = toOpponent.Magnitude();
  if (distance < near.triggerDistance) return turning;

  const float farness =
      distance >= far.triggerDistance ? 1.0f : Math::InverseLerp(near.triggerDistance, far.triggerDistance, distance);
  const Bearing bearing = BearingOf(toOpponent);
  // A larger cosine means a smaller angle, so the opponent is still well enough in view. Halfway
  // between the two distances, trigger angles of 60 and 30 give 45.
  if (bearing.cosine > MathHelper::CosDegree(Math::Lerp(near.triggerAngle, far.triggerAngle, farness))) return turning;

  SwitchAction(Action::RunRotOppo);
  // The turn stops short by the target angle: at a bearing of 50 with a target of 20, the camera
  // turns 30.
  const float turn = bearing.degrees - Math::Lerp(near.targetAngle, far.targetAngle, farness);
  const float delay = isDodging ? runRotOppo.triggerDelayDodge : runRotOppo.triggerDelayRun;
  // The hero asks every frame, which must not put the turn off for ever.
  SetTarRotY(curRot_.y + bearing.side * turn, isDodging ? runRotOppo.smoothTimeDodge : runRotOppo.smoothTimeRun,
             turning ? std::min(delay, rotYSmoothDelay_) : delay);
  return true;
}

void CameraPositioner::DoNewOppoRot(Ref<Transform> target, Ref<Transform> lookTarget) {
  if (!newOppoRot.enabled || !target || !lookTarget || !SwitchAction(Action::NewOppoRot)) return;
  const Vector3 toOpponent = lookTarget->GetPosition() - target->GetPosition();
  if (toOpponent.SqrMagnitude() == 0.0f) return;

  const Bearing bearing = BearingOf(toOpponent);
  // Here the whole bearing is turned, until the camera faces the opponent.
  SetTarRotY(curRot_.y + bearing.side * bearing.degrees, newOppoRot.smoothTime, newOppoRot.triggerDelay);
}

void CameraPositioner::MarkStateToRestore() {
  isMarkingToRestore_ = true;
  restoreRotX_ = curRot_.x;
  restoreDis_ = curDis_;
}

void CameraPositioner::StartBattleCamera(std::optional<BattleCameraArgs> args) {
  if (!args) {
    if (curAction_ == Action::BatCam) Restore();
    return;
  }

  batCam_ = *args;
  if (!SwitchAction(Action::BatCam)) return;
  // In the middle of a restore or a transition the present pose is not one to come back to.
  if (lastAction_ != Action::Restore && !isMarkingToRestore_ && !isChangingRange_) MarkStateToRestore();
  batCamTime_ = 0.0f;
  // Speeds left from an earlier movement would give the new one a jolt.
  disVelocity_ = 0.0f;
  rotVelocity_ = Vector3::zero;
}

void CameraPositioner::Restore() {
  if (!SwitchAction(Action::Restore)) return;
  // A marked pose is used up by one restore. Without a mark the goal is the range's initial pitch
  // and the distance that goes with it.
  if (!std::exchange(isMarkingToRestore_, false)) {
    restoreRotX_ = range_.rotXInit;
    restoreDis_ = CalcCurDisByRot(range_.rotXInit, range_.disMin, range_.disMax);
  }
  disVelocity_ = 0.0f;
  rotVelocity_ = Vector3::zero;
}

void CameraPositioner::StartWinRot() {
  // The victory turn is a flag and not an action, so it can run on top of a battle shot.
  if (winRot.enabled) isInWinRot_ = true;
}

void CameraPositioner::StopWinRot() {
  if (winRot.enabled) isInWinRot_ = false;
}

void CameraPositioner::Suspend(Vector3 startPos, float time) {
  if (!SwitchAction(Action::Suspend)) return;
  susStartPos_ = startPos;
  susRemainTime_ = time;
  isSusRestoring_ = false;
}

Vector3 CameraPositioner::Move(Vector3 cur, Vector3 tar) const {
  if (curAction_ != Action::Suspend) return tar;
  // While suspended the position first holds still, then blends from the suspension's start to the
  // moving target.
  return isSusRestoring_ ? Lerp(susStartPos_, tar, susResFactor_) : cur;
}

// The frame.

void CameraPositioner::LateTick() {
  UpdateOrbit();
  if (dirty_) CalcFinal();
}

void CameraPositioner::UpdateOrbit() {
  // The order decides who is in charge. A suspension freezes the orbit; a restore or battle shot
  // drives pitch and distance itself, so range blends and smoothing wait for it. Blocking comes
  // before both because their CalcFinal needs this frame's obstacle.
  if (UpdateSuspension()) return;
  UpdateBlocking();
  UpdateWinRot();
  if (UpdateRestore() || UpdateBattleCamera()) return;

  // A range blend sets the pitch itself, so smoothing must not move it a second time.
  const bool pitchMoved = !UpdateRange() && SmoothPitch();
  const bool yawMoved = SmoothYaw();
  if (isSmoothingRot_ && !pitchMoved && !yawMoved) {
    isSmoothingRot_ = false;
    rotVelocity_ = Vector3::zero;
    rotYSmoothDelay_ = 0.0f;
    curAction_ = Action::None;
  }
}

bool CameraPositioner::UpdateSuspension() {
  if (curAction_ != Action::Suspend) return false;

  const float blendTime = suspendData.restoringSmoothTime;
  susRemainTime_ -= Time::Delta();
  if (susRemainTime_ <= 0.0f) {
    if (isSusRestoring_) {
      Restore();
      // The suspension is over, so the rest of the frame goes on with the restore.
      return false;
    }
    isSusRestoring_ = true;
    susRemainTime_ = blendTime;
  }
  // With a blend time of 0.5 and 0.2 left, the factor is 0.6.
  if (isSusRestoring_) susResFactor_ = blendTime > 0.0f ? 1.0f - susRemainTime_ / blendTime : 1.0f;
  return true;
}

void CameraPositioner::UpdateBlocking() {
  isBlocking_ = false;
  const Ref<Player> hero = RoomStatic::GetSelfPlayer();
  if (!hero) return;

  // The ray runs from the hero back towards the camera, so its first hit is the obstacle nearest
  // the hero.
  const Ray towardCamera(hero->GetTransform().GetPosition(), -GetTransform().Forward());
  const auto hit = Physics::Raycast(towardCamera, range_.disMax, cameraBlockLayer);
  if (!hit) return;
  disMaxBlocking_ = hit->distance;
  isBlocking_ = disMaxBlocking_ < range_.disMax;
  // An obstacle can come closer while the angles stand still, so a blocked frame is computed anew.
  dirty_ |= isBlocking_;
}

void CameraPositioner::UpdateWinRot() {
  // Slow motion does not slow the turn, but a pause stops it.
  if (isInWinRot_ && Time::Delta() > 0.0f) SetCurRotY(curRot_.y + winRot.speed * Time::UnscaledDelta(), true);
}

/// Smooths pitch and distance towards these, whatever the range allows. False once both have arrived.
bool CameraPositioner::Approach(float rotX, float distance, float smoothTime) {
  const bool turns = Diff(curRot_.x, rotX, ROT_EPSILON);
  if (turns) SetCurRotX(Math::SmoothDampAngle(curRot_.x, rotX, rotVelocity_.x, smoothTime, Time::Delta()), true, true);

  const bool moves = Diff(curDis_, distance, DIS_EPSILON);
  // This does not set `dirty_`; the callers pass the new distance to CalcFinal themselves.
  if (moves) curDis_ = Math::SmoothDamp(curDis_, distance, disVelocity_, smoothTime, Time::Delta());
  return turns || moves;
}

bool CameraPositioner::UpdateRestore() {
  if (curAction_ != Action::Restore) return false;
  // The victory turn changes the yaw even after pitch and distance have arrived, so the pose is
  // still computed and the restore stays open.
  if (Approach(restoreRotX_, restoreDis_, restore.smoothTime) || isInWinRot_) {
    CalcFinal(curDis_);
  } else {
    curAction_ = Action::None;
  }
  return true;
}

bool CameraPositioner::UpdateBattleCamera() {
  if (curAction_ != Action::BatCam) return false;
  batCamTime_ += Time::Delta();
  if (Approach(batCam_.rotX, batCam_.distance, batCam_.moveTime) || isInWinRot_) CalcFinal(curDis_);
  if (batCamTime_ >= batCam_.moveTime + batCam_.keepTime) {
    // The range must be final before Restore, which may take its goal from it.
    ApplyRangeImmediately();
    Restore();
  }
  return true;
}

bool CameraPositioner::UpdateRange() {
  if (!isChangingRange_) return false;
  rangeDelay_ -= Time::Delta();
  // During the delay the pitch is left to the ordinary smoothing.
  if (rangeDelay_ > 0.0f) return false;

  rangeCurTime_ += Time::Delta();
  isChangingRange_ = rangeCurTime_ <= rangeSmoothTime_;
  // The last step uses exactly 1, so the blend ends on the new range however long the frame was.
  const float t = isChangingRange_ ? rangeCurTime_ / rangeSmoothTime_ : 1.0f;
  range_ = Blend(fromRange_, *toRange_, t);
  // The limits are ignored because the starting pitch may lie outside the blended range.
  SetCurRotX(Math::Lerp(fromRotX_, toRange_->rotXInit, t), true, true);
  return true;
}

bool CameraPositioner::SmoothPitch() {
  if (!Diff(curRot_.x, tarRot_.x, ROT_EPSILON)) return false;
  const float pitch = Math::SmoothDampAngle(curRot_.x, tarRot_.x, rotVelocity_.x, rotSmoothTime_.x, Time::Delta());
  // A pitch held at a limit counts as not moved, which lets UpdateOrbit end the turn.
  return SetCurRotX(pitch, false, false);
}

bool CameraPositioner::SmoothYaw() {
  if (!Diff(curRot_.y, tarRot_.y, ROT_EPSILON)) return false;
  if (rotYSmoothDelay_ > 0.0f) rotYSmoothDelay_ -= Time::Delta();
  // Waiting counts as moving; otherwise UpdateOrbit would end the turn before it began.
  if (rotYSmoothDelay_ > 0.0f) return true;
  const float yaw = Math::SmoothDampAngle(curRot_.y, tarRot_.y, rotVelocity_.y, rotSmoothTime_.y, Time::Delta());
  return SetCurRotY(yaw, false);
}

}  // namespace quillmoor
