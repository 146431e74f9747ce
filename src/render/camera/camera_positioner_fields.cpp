/*
 * Registers the tunable values of the camera positioner and of the scene's camera overrides under
 * string names, each paired with a pointer to its member. The nested records are described one by
 * one, and the two components then refer to them as field types. Nothing here computes or checks a
 * value, so a rule such as a minimum staying below its maximum is not enforced by these tables.
 */
#include "engine/core/types/describe.hpp"
#include "render/camera/camera_positioner.hpp"
#include "render/camera/camera_settings.hpp"

namespace quillmoor {

ENGINE_RECORD(CameraPositioner::RangeData) {
  using Self = CameraPositioner::RangeData;
  type.Field("rotXInit", &Self::rotXInit)
      .Field("rotXMin", &Self::rotXMin)
      .Field("rotXMax", &Self::rotXMax)
      .Field("disMin", &Self::disMin)
      .Field("disMax", &Self::disMax);
}

// A state carries its own orbit range, so copying one StateData moves the pitch limits, distances
// and timing together.
ENGINE_RECORD(CameraPositioner::StateData) {
  using Self = CameraPositioner::StateData;
  type.Field("range", &Self::range)
      .Field("smoothTime", &Self::smoothTime)
      .Field("delayToEnter", &Self::delayToEnter)
      .Field("delayToLeave", &Self::delayToLeave);
}

ENGINE_RECORD(CameraPositioner::ManRotData) {
  using Self = CameraPositioner::ManRotData;
  type.Field("enabled", &Self::enabled).Field("speed", &Self::speed).Field("smoothTime", &Self::smoothTime);
}

ENGINE_RECORD(CameraPositioner::RunRotData) {
  using Self = CameraPositioner::RunRotData;
  type.Field("enabled", &Self::enabled).Field("rotYMin", &Self::rotYMin).Field("rotYMax", &Self::rotYMax);
}

ENGINE_RECORD(CameraPositioner::TriggerData) {
  using Self = CameraPositioner::TriggerData;
  type.Field("triggerDistance", &Self::triggerDistance)
      .Field("triggerAngle", &Self::triggerAngle)
      .Field("targetAngle", &Self::targetAngle);
}

// Both triggers use the same record: each has its own distance and angles, while running and
// dodging differ in smoothing time and delay.
ENGINE_RECORD(CameraPositioner::RunRotOppoData) {
  using Self = CameraPositioner::RunRotOppoData;
  type.Field("enabled", &Self::enabled)
      .Field("smoothTimeRun", &Self::smoothTimeRun)
      .Field("smoothTimeDodge", &Self::smoothTimeDodge)
      .Field("triggerDelayRun", &Self::triggerDelayRun)
      .Field("triggerDelayDodge", &Self::triggerDelayDodge)
      .Field("triggerNear", &Self::triggerNear)
      .Field("triggerFar", &Self::triggerFar);
}

ENGINE_RECORD(CameraPositioner::NewOppoRotData) {
  using Self = CameraPositioner::NewOppoRotData;
  type.Field("enabled", &Self::enabled)
      .Field("smoothTime", &Self::smoothTime)
      .Field("triggerDelay", &Self::triggerDelay);
}

ENGINE_RECORD(CameraPositioner::RestoreData) {
  using Self = CameraPositioner::RestoreData;
  type.Field("smoothTime", &Self::smoothTime);
}

ENGINE_RECORD(CameraPositioner::WinRotData) {
  using Self = CameraPositioner::WinRotData;
  type.Field("enabled", &Self::enabled).Field("speed", &Self::speed);
}

ENGINE_RECORD(CameraPositioner::SuspendData) {
  using Self = CameraPositioner::SuspendData;
  type.Field("restoringSmoothTime", &Self::restoringSmoothTime);
}

// Only settings are listed. The resulting pose in localPosition and localRotation and the private
// orbit state have no entry.
ENGINE_TYPE(CameraPositioner, Component) {
  using Self = CameraPositioner;
  // The three states are shared pointers while the other groups are held by value, so a write
  // through stateNormal or stateBattle reaches everyone who holds the same object.
  type.Field("initDirMode", &Self::initDirMode)
      .Field("cameraBlockLayer", &Self::cameraBlockLayer)
      .Field("positionOffset", &Self::positionOffset)
      .Field("stateIdle", &Self::stateIdle)
      .Field("stateNormal", &Self::stateNormal)
      .Field("stateBattle", &Self::stateBattle)
      .Field("manRot", &Self::manRot)
      .Field("runRot", &Self::runRot)
      .Field("runRotOppo", &Self::runRotOppo)
      .Field("newOppoRot", &Self::newOppoRot)
      .Field("restore", &Self::restore)
      .Field("winRot", &Self::winRot)
      .Field("suspendData", &Self::suspendData);
}

// Each override flag gates its own values in CameraSettings::Apply: overrideClipping covers both
// newNear and newFar, and a value whose flag is off has no effect there.
ENGINE_TYPE(CameraSettings, Component) {
  using Self = CameraSettings;
  type.Field("overrideFov", &Self::overrideFov)
      .Field("newFov", &Self::newFov)
      .Field("overrideClipping", &Self::overrideClipping)
      .Field("newNear", &Self::newNear)
      .Field("newFar", &Self::newFar)
      .Field("overrideStateNormal", &Self::overrideStateNormal)
      .Field("newStateNormal", &Self::newStateNormal)
      .Field("overrideStateBattle", &Self::overrideStateBattle)
      .Field("newStateBattle", &Self::newStateBattle);
}

}  // namespace quillmoor
