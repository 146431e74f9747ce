#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/asset.hpp"
#include "engine/core/delegate.hpp"
#include "engine/core/math/matrix.hpp"
#include "engine/core/value.hpp"
#include "engine/script/script_function.hpp"
#include "engine/script/script_table.hpp"
#include "foundation/prelude.hpp"
#include "foundation/util/hierarchy_util.hpp"

namespace engine {
class Camera;
class Label;
class RenderTexture;
class ScrollView;
class Sprite;
class Texture;
class TextureWidget;
class Tween;
}  // namespace engine

namespace quillmoor {
class FmodAudioSource;
}

/// What the scripts call for their screens. Unless a function says otherwise, it does nothing and gives the neutral
/// value for a missing object or a missing component, and its callback may be empty.
namespace quillmoor::UILuaHelper {

using Node = Ref<Transform>;
using Action = Delegate<void()>;

// Callbacks. Each replaces the one that was set before.

void AttachExtraInfo(Node node, Value info);
Value GetExtraInfo(Node node);
/// For the next finish only. The function gets the tween; on a node without one it is called at once, with nothing.
void OnTweenFinished(Node node, const ScriptFunction& f);
void OnTweenFinished(Ref<Tween> tweener, const ScriptFunction& f);
/// For every finish.
void ListenFinishOfTweener(Node node, Action f);
/// By the easing's name, in any case. Throws `std::invalid_argument` for an unknown one.
void SetTweenMethod(Ref<Tween> tweener, std::string_view name);
/// With a `CenterOnChild`, gives the two scroll bars' values when the snap ends; else the momentum when a drag ends.
void OnScrollViewDragFinished(Node node, Delegate<void(float x, float y)> f);
void OnInputSubmit(Node node, Action f);
void UIProgressBarOnChange(Node node, Action f);
/// The label's link at the point that was last touched.
std::string GetLabelUrl(Ref<Label> label);
/// Calls back for the active nodes whose names begin so, in hierarchy order, and does not look below them.
void GetChildrenByNamePrefix(Node root, std::string_view prefix, const Delegate<void(Node)>& f);
void RestartSimpleTimer(Ref<SceneObject> object, float time, Action f);
void PlayRollingMessage(Node node, std::string message, Action f);

// Placement and hierarchy.

Node AddHUDChild(Node source);
Vector3 GetUIObjectLocalPosition(Ref<SceneObject> object);
/// As a direction: without the translation.
Vector3 MatrixMultiplyVector(const Matrix4& matrix, Vector3 vector);
/// Lays out the object's table or grid in its next update, or at once.
void Reposition(Ref<SceneObject> object, Action f);
void RepositionImmediately(Ref<SceneObject> object, Action f);
void FullAnchorToOwnerPanel(Node node);
void SetAnchor(Node node, Node target, int left, int bottom, int right, int top);
Node GetUICameraTransform();
void SyncTransform(Node source, Node destination);
void SyncLayer(Node source, Node destination);
void AttachToParent(Node node, Node parent, AttachScaleMode mode);
/// The offset is in the node's UI units.
void AddFollower(Node node, Node target, Vector3 uiOffset);
void SetPanelClipHeight(Node node, float height);
void SetPanelAlpha(Node node, float alpha);
Node MoveObjectAsLastChild(Node node);
/// Gives the child that was moved; the last one when none is active.
Node MoveFirstActiveChildToEnd(Node node);
Ref<ScrollView> GetParentScrollView(Node node);
/// Scrolls to the target's place in the widget of `sizeNode`, or to an end when within `threshold` of it.
void EnsureVisibleInScrollView(Node scrollViewNode, Node sizeNode, Node target, float threshold);
/// Among the active widgets, and at least 0.
int GetMaxDepthInChildren(Node node);
void AddTabComponentSafe(Node node);
/// Leaves a node with a button alone, since that has the sound already.
void AddButtonSoundSafe(Node node);
/// By screen pixels.
void TranslateUICtrl(Node node, float dx, float dy);
/// Whether two widgets, centred on their local positions, touch once the first has shrunk by `threshold` on each side.
bool IsUICrossed(Node a, Node b, float threshold = 0.0f);
Vector2 GetUITouchPos();
Vector2 GetUITouchLastPos();
bool IsGUIVisible();
/// Switches touch input to the whole UI.
void EnableUIEvent(bool enabled);

// Locks and reminders.

inline constexpr char FunctionLockName[] = "FunctionLock";

/// Covers the target with a copy of the named overlay of `UIGlobalSettings`, or gives the one that it already has.
Node AddFunctionLock(Node target, std::string_view lockName);
/// Shows or hides the badge at the root's top right corner. A `depthDiff` of 0 puts a new badge above all its widgets.
void EnableReminder(Node root, bool enabled, int depthDiff = 0, int paddingX = 2, int paddingY = 2);

// Animation.

void EnableAnimators(Node node, bool enabled);
void SetAnimationSpeed(Node node, float speed);
/// Needs an animator and an `AnimationEventListener`.
void ListenAnimationEventOnce(Node node, std::string eventName, Action f);
/// Calls back at the clip's end only if the node has an `AnimationPlayListener`.
void PlayAnimation(Node node, std::string clipName, Action f);
// These five log an error for a node without the component.
void PlayAnimation(Node node, std::string_view clipName);
void StopAnimation(Node node, std::string_view clipName);
void PlayAnimator(Node node, std::string_view stateName);
void SetAnimatorInteger(Node node, std::string_view name, int value);
void SetAnimatorBoolParam(Node node, std::string_view name, bool value);
bool PlayAnimatorLoosely(Node node, std::string_view stateName);
/// Plays the state on every tagged animator, provided that one of them is not `indecisive`, and says whether it did.
bool PlayUIFadeAnimations(Node root, std::string_view stateName);

// Looks. Sprites get them from a `UIEffect`, and texture widgets from a partner shader, whose name is that of theirs
// with " Gray" or " Flow" added.

/// Every sprite and texture on and below the root, inactive ones too.
void SetGray(Node root, bool gray);
void SetTextureShader(Ref<TextureWidget> widget, bool gray);
void SetSpriteGray(Ref<Sprite> sprite, bool gray);
/// The node's own widget only.
void SetFlow(Node node, bool flow);
void SetTextureShaderFlow(Ref<TextureWidget> widget, bool flow);
void SetSpriteFlow(Ref<Sprite> sprite, bool flow);
void SetAtlas(Ref<Sprite> sprite, Ref<SceneObject> atlasObject);
void ToggleMaterialSwitcher(Ref<SceneObject> object, bool turnOn);
void SetAsBlackEquip(Ref<SceneObject> object);
void SetCharacterTexture(Node node, Ref<Texture> texture);
void SetShaderTexture(Node node, std::string_view propertyName, Ref<Texture> texture);
/// Loads a UI texture. Calls back also when that, or the renderer, is missing.
void SetShaderTexture(Node node, std::string propertyName, const std::string& resourceName, Action f);

// Sounds and effects.

Ref<FmodAudioSource> PlaySound(std::string eventName, float volume, float fadeInStep, float fadeOutStep);
Ref<FmodAudioSource> PlayVoice(std::string eventName, float volume, float fadeInStep, float fadeOutStep);
void PlayMusic(std::string eventName, float volume, float fadeInStep, float fadeOutStep);
/// That of the node's `UIPlaySound`.
void StopSound(Node node);
void FadeInMusic(float step);
void FadeOutMusic(float step);
/// Without a node the effect plays where the effect manager puts it.
void PlayUIFX(std::string_view fxName, int depth, Node node, bool follow, Delegate<void(Ref<SceneObject>)> f);
/// Gives a top-level copy of the effect, which is the caller's to destroy, or none.
void LoadFX(const std::string& fxName, Delegate<void(Ref<SceneObject>)> f);

// Pictures and the device.

AssetRef<RenderTexture> CreateRenderTexture(int width, int height, int antiAliasing);
Ref<Camera> GetCameraInChildren(Node node);
/// Renders once into the target. Afterwards the camera draws to the screen.
void TakeScreenShot(Ref<Camera> camera, Ref<RenderTexture> target);
/// A JPEG file of what the camera sees. Without a height it has the camera's shape.
std::optional<Bytes> BuildScreenShotImageBytes(Ref<Camera> camera, int width, bool saveToFile);
std::optional<Bytes> BuildScreenShotImageBytes(Ref<Camera> camera, int width, int height, bool saveToFile);
/// Replaces "ScreenShot.jpg" in the writable data folder, and gives its path.
std::string SaveScreenShotFile(const Bytes& bytes);
std::optional<std::string> BuildScreenShotImagePath(Ref<Camera> camera, int width);
/// The script data of the hero under the current touch.
ScriptTable PickPlayer();
/// Off leaves errors and exceptions.
void EnableLog(bool enabled);
/// From 0 to 1. Without a phone to ask, it logs an error and gives 0.
float GetBatteryLevel();

}  // namespace quillmoor::UILuaHelper
