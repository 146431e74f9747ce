/*
 * Makes the game's main camera usable from scripts by tying script names to members of the native
 * class. Apart from the accessor for the shared instance, the entries hold no logic: they pass
 * member pointers on, so a script call ends up in the same method that native code uses.
 */
#include "engine/graphics/camera.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/transform.hpp"
#include "engine/script/binding.hpp"
#include "render/camera/game_main_camera.hpp"

namespace quillmoor {

// The quoted names are what scripts refer to. A member can be renamed in C++ as long as its string
// stays, but changing a string breaks the scripts that use it.
SCRIPT_CLASS(GameMainCamera) {
  using Self = GameMainCamera;
  // The instance is handed out as a borrowed value, so a script that drops it does not end the
  // camera's life. An overload added to a bound method makes its plain `&Self::` name ambiguous,
  // and the wanted signature must then be spelled out.
  type.Constructor<Self>()
      .Property("Instance", [] { return Value::Borrow(Self::Instance()); })
      .Field("onCameraChanged", &Self::onCameraChanged)
      .Property("camera", &Self::camera)
      .Property("lockZoom", &Self::lockZoom)
      .Property("isInFreeMoveMode", &Self::isInFreeMoveMode)
      .Property("isValid", &Self::isValid)
      .Function("SetCamera", &Self::SetCamera)
      .Function("SetFollowTarget", &Self::SetFollowTarget)
      .Function("SetLockingTarget", &Self::SetLockingTarget)
      .Function("OnSetCharacterMaterials", &Self::OnSetCharacterMaterials)
      .Function("EnableZoom", &Self::EnableZoom)
      .Function("EnableBlur", &Self::EnableBlur)
      .Function("StartShade", &Self::StartShade)
      .Function("StopShade", &Self::StopShade)
      .Function("Shake", &Self::Shake)
      .Function("MotionBlur", &Self::MotionBlur)
      .Function("LateStep", &Self::LateStep)
      .Function("FollowImmediatly", &Self::FollowImmediatly)
      .Function("StartFreeMoveByPath", &Self::StartFreeMoveByPath)
      .Function("StartFreeMove", &Self::StartFreeMove)
      .Function("StopFreeMove", &Self::StopFreeMove)
      .Function("SetEnabled", &Self::SetEnabled)
      .Function("SetVisible", &Self::SetVisible)
      .Function("RecoverFrom", &Self::RecoverFrom)
      .Function("ResetToInitPosition", &Self::ResetToInitPosition)
      .Function("IsInState", &Self::IsInState)
      .Function("SwitchState", &Self::SwitchState)
      .Function("StartCustomState", &Self::StartCustomState)
      .Function("StopCustomState", &Self::StopCustomState)
      .Function("DoManRot", &Self::DoManRot)
      .Function("DoRunRot", &Self::DoRunRot)
      .Function("DoRunRotOppo", &Self::DoRunRotOppo)
      .Function("DoNewOppoRot", &Self::DoNewOppoRot)
      .Function("StartWinRotate", &Self::StartWinRotate)
      .Function("StopWinRotate", &Self::StopWinRotate)
      .Function("StopCurrentAction", &Self::StopCurrentAction)
      .Function("SuspendCamera", &Self::SuspendCamera)
      .Function("StartBattleCamera", &Self::StartBattleCamera)
      .Function("SetRenderTarget", &Self::SetRenderTarget);
}

}  // namespace quillmoor
