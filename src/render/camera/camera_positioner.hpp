#pragma once

#include <memory>
#include <optional>

#include "engine/core/math/quaternion.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/layers.hpp"
#include "foundation/vocabulary/camera_kinds.hpp"

namespace quillmoor {

/// Keeps the battle camera's orbit around its focus point as pitch, yaw and distance, and works out the pose relative
/// to that point after every frame. A state limits the orbit; one action at a time moves it. Angles are in degrees and
/// times in seconds.
class CameraPositioner : public Component {
 public:
  using State = CameraState;
  using Action = CameraAction;
  using InitDirMode = CameraInitDirMode;

  /// The camera is nearest at the lowest pitch and farthest at the highest.
  struct RangeData {
    void CopyFrom(const RangeData& other) { *this = other; }

    float rotXInit = 30.0f;
    float rotXMin = 0.0f;
    float rotXMax = 60.0f;
    float disMin = 2.0f;
    float disMax = 20.0f;
  };

  struct StateData {
    void CopyFrom(const StateData& other) { *this = other; }

    RangeData range;
    float smoothTime = 0.2f;    ///< Of the transition into this state.
    float delayToEnter = 0.0f;  ///< Before that transition starts.
    float delayToLeave = 0.0f;  ///< Added to the delay of the next transition.
  };
  /// Shared, because a transition follows changes to its target and may outlast the target's owner.
  using StateDataPtr = std::shared_ptr<StateData>;

  struct ManRotData {
    bool enabled = true;
    Vector2 speed = Vector2::one;  ///< Pitch for each unit of vertical drag, and yaw for each of horizontal drag.
    float smoothTime = 0.2f;
  };

  struct RunRotData {
    bool enabled = true;
    float rotYMin = 0.1f;  ///< Yaw for each unit of run delta at the highest pitch.
    float rotYMax = 0.5f;  ///< The same at the lowest pitch.
  };

  /// An opponent at this distance and at least `triggerAngle` off the view is brought to `targetAngle` off it.
  struct TriggerData {
    float triggerDistance = 0.0f;
    float triggerAngle = 0.0f;
    float targetAngle = 0.0f;
  };

  struct RunRotOppoData {
    bool enabled = true;
    float smoothTimeRun = 0.5f;
    float smoothTimeDodge = 0.3f;
    float triggerDelayRun = 0.5f;
    float triggerDelayDodge = 0.0f;
    TriggerData triggerNear;
    TriggerData triggerFar;
  };

  struct NewOppoRotData {
    bool enabled = true;
    float smoothTime = 0.2f;
    float triggerDelay = 0.0f;
  };

  struct RestoreData {
    float smoothTime = 0.2f;
  };

  struct WinRotData {
    bool enabled = true;
    float speed = 10.0f;  ///< Yaw for each real second.
  };

  struct SuspendData {
    float restoringSmoothTime = 0.2f;
  };

  static constexpr float MAX_ANGLE = 360.0f;
  static constexpr float ROT_EPSILON = 0.01f;
  static constexpr float DIS_EPSILON = 0.01f;

  /// Back to the idle state at once, turned towards `target` as `initDirMode` says.
  void Reset(Ref<Transform> target);
  void ResetInitDir(const Transform& target);

  /// `completely` also asks that the transition is over. A custom state does not change the answer.
  bool IsInState(State state, bool completely) const;
  /// During a custom state this is only remembered.
  void SwitchState(State newState);
  void SwitchState(const StateDataPtr& data, bool smooth);
  void RestoreState(bool smooth);
  void StartCustomState(StateDataPtr data);
  void StopCustomState();
  /// Ends a running transition at its target range.
  void ApplyRangeImmediately();

  /// The next restore returns to the present pitch and distance.
  void MarkStateToRestore();

  // These two say whether the angle changed. `clearTar` moves the target along.
  bool SetCurRotX(float val, bool clearTar, bool ignoreRange);
  bool SetCurRotY(float val, bool clearTar);
  void SetTarRotX(float val, float smoothTime);
  void SetTarRotY(float val, float smoothTime, float smoothDelay);
  void SetTarRotXY(float xVal, float yVal, float smoothTime);

  /// Works out the pose, with the distance that goes with the pitch unless one is forced.
  void CalcFinal(std::optional<float> forcedCurDis = std::nullopt);
  float CalcCurDisByRot(float curRotX, float disMin, float disMax) const;
  /// Where a pitch lies in the range; not clamped.
  float CalcCurRotRatio(float curRotX) const;

  // The win rotation overrules all of these.
  void DoManRot(Vector2 delta);
  void DoRunRot(float delta);
  /// Turns towards an opponent who is slipping out of view. True while such a turn is the current action.
  bool DoRunRotOppo(Ref<Transform> target, Ref<Transform> lookTarget, bool isDodging);
  void DoNewOppoRot(Ref<Transform> target, Ref<Transform> lookTarget);
  /// None ends the running move.
  void StartBattleCamera(std::optional<BattleCameraArgs> args);
  void Restore();
  /// Holds the camera at `startPos` for `time`, and then blends back.
  void Suspend(Vector3 startPos, float time);

  void StartWinRot();
  void StopWinRot();
  void StopCurrentAction() { curAction_ = Action::None; }

  /// Where the camera goes from `cur`: to `tar`, unless it is suspended.
  Vector3 Move(Vector3 cur, Vector3 tar) const;

  bool CanSwitchAction(Action action) const;
  bool SwitchAction(Action action);

  Vector3 localEulerAngles() const { return curRot_; }
  Action curAction() const { return curAction_; }
  Action lastAction() const { return lastAction_; }

  void Created() override { Reset(nullptr); }
  void LateTick() override;

  InitDirMode initDirMode = InitDirMode::None;
  LayerMask cameraBlockLayer = 0;  ///< What pulls the camera in when it stands between the hero and the camera.
  Vector3 positionOffset;
  StateDataPtr stateIdle = std::make_shared<StateData>();
  StateDataPtr stateNormal = std::make_shared<StateData>();
  StateDataPtr stateBattle = std::make_shared<StateData>();
  ManRotData manRot;
  RunRotData runRot;
  RunRotOppoData runRotOppo;
  NewOppoRotData newOppoRot;
  RestoreData restore;
  WinRotData winRot;
  SuspendData suspendData;

  // The result, relative to the focus point.
  Vector3 localPosition;
  Quaternion localRotation;

 private:
  /// How far an opponent lies off the level view direction.
  struct Bearing {
    float cosine;
    float degrees;
    float side;  ///< 1 to the right, -1 to the left.
  };

  Bearing BearingOf(Vector3 direction) const;

  void UpdateOrbit();
  void UpdateBlocking();
  void UpdateWinRot();
  // Each of these says whether it is active.
  bool UpdateSuspension();
  bool UpdateRestore();
  bool UpdateBattleCamera();
  bool UpdateRange();
  bool SmoothPitch();
  bool SmoothYaw();
  bool Approach(float rotX, float distance, float smoothTime);

  State curState_ = State::Idle;
  State pendingState_ = State::Idle;
  StateDataPtr stateCustom_;
  Action curAction_ = Action::None;
  Action lastAction_ = Action::None;

  RangeData range_;
  RangeData fromRange_;
  std::shared_ptr<const RangeData> toRange_;
  float fromRotX_ = 0.0f;
  float rangeDelay_ = 0.0f;
  float rangeSmoothTime_ = 0.0f;
  float rangeCurTime_ = 0.0f;
  bool isChangingRange_ = false;
  float lastStateLeaveDelay_ = 0.0f;

  // Pitch, yaw and a roll that stays 0.
  Vector3 curRot_;
  Vector3 tarRot_;
  Vector3 rotSmoothTime_;
  Vector3 rotVelocity_;
  float rotYSmoothDelay_ = 0.0f;
  float curDis_ = 0.0f;
  float disVelocity_ = 0.0f;
  bool dirty_ = false;
  bool isSmoothingRot_ = false;

  bool isBlocking_ = false;
  float disMaxBlocking_ = 0.0f;

  BattleCameraArgs batCam_;
  float batCamTime_ = 0.0f;
  bool isMarkingToRestore_ = false;
  float restoreRotX_ = 0.0f;
  float restoreDis_ = 0.0f;
  bool isInWinRot_ = false;

  bool isSusRestoring_ = false;
  float susResFactor_ = 0.0f;
  float susRemainTime_ = 0.0f;
  Vector3 susStartPos_;
};

}  // namespace quillmoor
