/*
 * Registers the `UILuaHelper` functions under the names that scripts use, in groups that follow
 * the sections of the header. Entries mostly bind a function by its address, so null handling and
 * errors stay with that function. Some names are registered twice, and the arguments of the call
 * then have to tell the variants apart. A few entries lead straight to `SoundManager`, `UIUtils`,
 * `RenderTexture` or `UtilEx`. Not everything in the header is offered: `SetAtlas` and
 * `SaveScreenShotFile`, for instance, have no entry in this table.
 */
#include "app/facades/ui_lua_helper.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/script/binding.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "engine/widgets/text/label.hpp"
#include "engine/widgets/tweens/tween.hpp"
#include "foundation/util/profiling_util.hpp"
#include "ui/audio/fmod_audio_source.hpp"
#include "ui/audio/sound_manager.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor::UILuaHelper {
namespace {

/// Passing a script function through here is all it takes to make it a callback of an `EventListener`.
template <class... Args>
constexpr auto kAsListenerCallback = [](EventListener::Callback<Args...> f) { return f; };

}  // namespace

SCRIPT_TABLE(UILuaHelper) {
  // The lock's name is exported from the same constant that `AddFunctionLock` searches for, so
  // scripts can find a lock without repeating the text. The delegate entries share one template
  // and differ only in the argument types of the callback they give back.
  type.Constant("FunctionLockName", std::string(FunctionLockName))
      .Function("VoidDelegate", kAsListenerCallback<>)
      .Function("BoolDelegate", kAsListenerCallback<bool>)
      .Function("FloatDelegate", kAsListenerCallback<float>)
      .Function("VectorDelegate", kAsListenerCallback<Vector2>)
      .Function("ObjectDelegate", kAsListenerCallback<Ref<SceneObject>>)
      .Function("KeyCodeDelegate", kAsListenerCallback<KeyCode>);

  // `OnTweenFinished` exists for a node and for a tween, so its bare address would be ambiguous;
  // `Overload` picks one by its parameter types. A function that gains a second overload needs the
  // same treatment here.
  type.Function("AttachExtraInfo", &AttachExtraInfo)
      .Function("GetExtraInfo", &GetExtraInfo)
      .Function("ListenFinishOfTweener", &ListenFinishOfTweener)
      .Function("SetTweenMethod", &SetTweenMethod)
      .Function("OnScrollViewDragFinished", &OnScrollViewDragFinished)
      .Function("OnInputSubmit", &OnInputSubmit)
      .Function("UIProgressBarOnChange", &UIProgressBarOnChange)
      .Function("GetLabelUrl", &GetLabelUrl)
      .Function("GetChildrenByNamePrefix", &GetChildrenByNamePrefix)
      .Function("RestartSimpleTimer", &RestartSimpleTimer)
      .Function("PlayRollingMessage", &PlayRollingMessage)
      .Function("OnTweenFinished", Overload<Node, const ScriptFunction&>(&OnTweenFinished))
      .Function("OnTweenFinished", Overload<Ref<Tween>, const ScriptFunction&>(&OnTweenFinished));

  // A function's address does not carry its default arguments, so the 0.0f for the threshold of
  // `IsUICrossed` is given again. It must be changed together with the one in the header.
  type.Function("AddHUDChild", &AddHUDChild)
      .Function("GetUIObjectLocalPosition", &GetUIObjectLocalPosition)
      .Function("MatrixMultiplyVector", &MatrixMultiplyVector)
      .Function("Reposition", &Reposition)
      .Function("RepositionImmediately", &RepositionImmediately)
      .Function("FullAnchorToOwnerPanel", &FullAnchorToOwnerPanel)
      .Function("SetAnchor", &SetAnchor)
      .Function("GetUICameraTransform", &GetUICameraTransform)
      .Function("SyncTransform", &SyncTransform)
      .Function("SyncLayer", &SyncLayer)
      .Function("AttachToParent", &AttachToParent)
      .Function("AddFollower", &AddFollower)
      .Function("SetPanelClipHeight", &SetPanelClipHeight)
      .Function("SetPanelAlpha", &SetPanelAlpha)
      .Function("MoveObjectAsLastChild", &MoveObjectAsLastChild)
      .Function("MoveFirstActiveChildToEnd", &MoveFirstActiveChildToEnd)
      .Function("GetParentScrollView", &GetParentScrollView)
      .Function("EnsureVisibleInScrollView", &EnsureVisibleInScrollView)
      .Function("GetMaxDepthInChildren", &GetMaxDepthInChildren)
      .Function("AddTabComponentSafe", &AddTabComponentSafe)
      .Function("AddButtonSoundSafe", &AddButtonSoundSafe)
      .Function("TranslateUICtrl", &TranslateUICtrl)
      .Function("GetUITouchPos", &GetUITouchPos)
      .Function("GetUITouchLastPos", &GetUITouchLastPos)
      .Function("IsGUIVisible", &IsGUIVisible)
      .Function("EnableUIEvent", &EnableUIEvent)
      .Function("IsUICrossed", &IsUICrossed, 0.0f);

  // The three values are the header's defaults for `depthDiff`, `paddingX` and `paddingY`. A
  // script that passes just a node and true gets a badge above the node's widgets, set in by 2 on
  // both axes.
  type.Function("AddFunctionLock", &AddFunctionLock).Function("EnableReminder", &EnableReminder, 0, 2, 2);

  // The two forms of `PlayAnimation` differ in more than the callback: the one with two arguments
  // logs a missing player, the one with three does not.
  type.Function("EnableAnimators", &EnableAnimators)
      .Function("SetAnimationSpeed", &SetAnimationSpeed)
      .Function("ListenAnimationEventOnce", &ListenAnimationEventOnce)
      .Function("StopAnimation", &StopAnimation)
      .Function("PlayAnimator", &PlayAnimator)
      .Function("SetAnimatorInteger", &SetAnimatorInteger)
      .Function("SetAnimatorBoolParam", &SetAnimatorBoolParam)
      .Function("PlayAnimatorLoosely", &PlayAnimatorLoosely)
      .Function("PlayUIFadeAnimations", &PlayUIFadeAnimations)
      .Function("PlayAnimation", Overload<Node, std::string_view>(&PlayAnimation))
      .Function("PlayAnimation", Overload<Node, std::string, Action>(&PlayAnimation));

  // Both forms of `SetShaderTexture` take a node and a property name first. They part at the third
  // argument, which is either a texture at hand or the name of one to load, and the loading form
  // also takes a callback.
  type.Function("SetGray", &SetGray)
      .Function("SetFlow", &SetFlow)
      .Function("SetSpriteFlow", &SetSpriteFlow)
      .Function("ToggleMaterialSwitcher", &ToggleMaterialSwitcher)
      .Function("SetAsBlackEquip", &SetAsBlackEquip)
      .Function("SetCharacterTexture", &SetCharacterTexture)
      .Function("SetShaderTexture", Overload<Node, std::string_view, Ref<Texture>>(&SetShaderTexture))
      .Function("SetShaderTexture", Overload<Node, std::string, const std::string&, Action>(&SetShaderTexture));

  // `PlaySound` and `PlayVoice` default to volume 1 and fade steps of 0, while `PlayMusic` has no
  // defaults and needs its four arguments. `StopSound` takes either a node or what
  // `SoundManager::StopAudio` accepts. The short `PlayUIFX` is a lambda because it leaves out the
  // depth, which stands before the node, and trailing defaults cannot fill such a gap; it plays at
  // depth 1, without following and without a callback.
  type.Function("PlayMusic", &PlayMusic)
      .Function("FadeInMusic", &FadeInMusic)
      .Function("FadeOutMusic", &FadeOutMusic)
      .Function("StopSound", &StopSound)
      .Function("PlayUIFX", &PlayUIFX)
      .Function("LoadFX", &LoadFX)
      .Function("PlaySound", &PlaySound, 1.0f, 0.0f, 0.0f)
      .Function("PlayVoice", &PlayVoice, 1.0f, 0.0f, 0.0f)
      .Function("StopSound", &SoundManager::StopAudio)
      .Function("StopAllSound", &SoundManager::StopAllSAudio)
      .Function("PlayUIFX", [](std::string_view fxName, Node node) { PlayUIFX(fxName, 1, node, false, nullptr); })
      .Function("StopUIFX", &UIUtils::StopUIFX);

  // The two forms of `BuildScreenShotImageBytes` differ by the height: camera, width and flag, or
  // camera, width, height and flag. `ReleaseRenderTexture` goes directly to
  // `RenderTexture::ReleaseTemporary`.
  type.Function("CreateRenderTexture", &CreateRenderTexture)
      .Function("GetCameraInChildren", &GetCameraInChildren)
      .Function("TakeScreenShot", &TakeScreenShot)
      .Function("BuildScreenShotImagePath", &BuildScreenShotImagePath)
      .Function("PickPlayer", &PickPlayer)
      .Function("EnableLog", &EnableLog)
      .Function("GetBatteryLevel", &GetBatteryLevel)
      .Function("ReleaseRenderTexture", &RenderTexture::ReleaseTemporary)
      .Function("BuildScreenShotImageBytes", Overload<Ref<Camera>, int, bool>(&BuildScreenShotImageBytes))
      .Function("BuildScreenShotImageBytes", Overload<Ref<Camera>, int, int, bool>(&BuildScreenShotImageBytes))
      .Function("ResetAllProfilers", &UtilEx::ResetAllProfilers)
      .Function("DumpProfilersAndReset", &UtilEx::DumpProfilersAndReset);
}

}  // namespace quillmoor::UILuaHelper
