#pragma once

#include <optional>
#include <string_view>

#include "engine/core/delegate.hpp"
#include "engine/core/math/geometry.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace quillmoor {
class CharacterHeadInfo;
}

/// Helpers that the HUD, the tutorial, the widgets and the scripts share. `GetFullPath` is in
/// foundation/util/hierarchy_util.hpp and `HumanReadableSize` in foundation/util/util_ex.hpp.
namespace quillmoor::UIUtils {

/// The camera that renders the object's layer, remembered for each layer.
Ref<Camera> GetCamera(const SceneObject& obj);
void ClearCaches();
bool IsUILayer(int layer);

/// Where, for the camera that renders `reference`, something has to stand to cover `target` on the screen.
/// The target's own position when either layer has no camera.
Vector3 CalcPosAtSameCameraSpace(const Transform& target, const Transform& reference);

/// The world plane z = `depth`, facing the cameras.
constexpr Plane PlaneAtDepth(float depth) { return {{0.0f, 0.0f, -1.0f}, depth}; }

using FXCallback = Delegate<void(Ref<SceneObject> fxInstance)>;

/// Plays an effect on the plane, where the UI object is seen. `cb` gets the instance, or at once none for an empty
/// name.
void PlayUIFX(std::string_view fxName, Plane fxPlane, Ref<SceneObject> uiObj, bool follow, FXCallback cb = nullptr);
void PlayUIFX(std::string_view fxName, int depth, Ref<SceneObject> uiObj, bool follow, FXCallback cb = nullptr);
void PlayUIFX(std::string_view fxName, Plane fxPlane, std::string_view uiPath, bool follow, FXCallback cb = nullptr);
void StopUIFX(Ref<SceneObject> fxInstance);
/// The point of the plane that the effect's camera sees behind the UI object.
std::optional<Vector3> TryGetFXPos(const SceneObject& fxObj, Plane fxPlane, const SceneObject& uiObj);

/// Looks for the path below the screens that the scripts have loaded, or else below every widget root. A `root` that is
/// not empty names the screen; `ignoreInactive` skips the screens that are switched off.
Ref<SceneObject> FindUIObject(std::string_view root, std::string_view path, bool ignoreInactive, bool logErrorOnMiss);

/// Lays out the object's table or grid, now or on its next update; false when it has neither. `onReposition` stays as
/// the layout's only callback.
bool Reposition(SceneObject& uiObj, Delegate<void()> onReposition, bool immediately);

/// Plays every tween on the object and its active descendants from the beginning.
void ReplayTween(SceneObject& uiObj);

/// The object's head plate, ready for its setters even if it has never been active.
Ref<CharacterHeadInfo> GetLoadedCharacterHeadInfo(SceneObject& go);

}  // namespace quillmoor::UIUtils
