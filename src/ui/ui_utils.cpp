/*
 * Helpers for finding UI objects, converting positions between cameras, and playing effects on top
 * of the UI. The position helpers go through `GetCamera`, which keeps one camera per layer until
 * `ClearCaches`. The `PlayUIFX` overloads all end in the one that takes a plane and an object; it
 * hands the effect to `FXManager` and places the instance when that arrives. The remaining helpers
 * act directly on the components of the object they are given.
 */
#include "ui/ui_utils.hpp"

#include <array>

#include "engine/core/log.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget_root.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/layout/child_layout.hpp"
#include "engine/widgets/tweens/tween.hpp"
#include "foundation/settings/game_layer.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/util/util_ex.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/effects/fx_manager.hpp"
#include "ui/follow/follower.hpp"
#include "ui/hud/character_head_info.hpp"

namespace quillmoor::UIUtils {
namespace {

std::array<Ref<Camera>, 32> cachedCameras;  ///< By layer.

void PlaceFX(SceneObject& instance, Plane fxPlane, SceneObject& uiObj, bool follow) {
  // A following effect gets a component that knows the object and the plane; otherwise it is
  // placed once, and left where it is when no position can be worked out.
  if (follow) {
    const auto follower = CommonExtern::AddComponentSafe<UIFollowUIObject>(instance);
    follower->uiObject = uiObj;
    follower->fxPlane = fxPlane;
  } else if (const auto position = TryGetFXPos(instance, fxPlane, uiObj)) {
    instance.GetTransform().SetPosition(*position);
  }
}

/// The screens that the scripts list, or all widget roots when they keep no list.
std::vector<Ref<SceneObject>> LoadedScreens() {
  std::vector<Ref<SceneObject>> screens;
  if (const auto ask = LuaFunctionHelper::GetLoadedUIObjects) {
    const Value listed = ask();
    // A script function that answers with something other than a table means no screens; the
    // widget roots are not used as a fallback then.
    if (!listed.Is<ScriptTable>()) return screens;
    for (const Value& screen : listed.As<ScriptTable>().Elements()) {
      if (screen.Is<Ref<SceneObject>>()) screens.push_back(screen.As<Ref<SceneObject>>());
    }
  } else {
    for (const Ref<WidgetRoot>& root : SceneObject::GetComponentsInScenes<WidgetRoot>()) {
      screens.push_back(root->GetObject());
    }
  }
  return screens;
}

}  // namespace

Ref<Camera> GetCamera(const SceneObject& obj) {
  // `at` throws for a layer outside 0 to 31; a negative one turns into a huge index and throws
  // too.
  Ref<Camera>& camera = cachedCameras.at(static_cast<std::size_t>(obj.GetLayer()));
  // A failed search leaves the entry null, so the next call searches again.
  if (!camera) camera = WidgetTools::FindCameraForLayer(obj.GetLayer());
  return camera;
}

void ClearCaches() { cachedCameras.fill(nullptr); }

bool IsUILayer(int layer) { return layer == GameLayer::ID::UI(); }

// Gives the world position at which `reference`'s camera shows a point where `target`'s camera
// shows the target. The position comes back unchanged when both share a layer or a camera, or when
// either camera is missing.
Vector3 CalcPosAtSameCameraSpace(const Transform& target, const Transform& reference) {
  const Vector3 position = target.GetPosition();
  if (target.GetObject().GetLayer() == reference.GetObject().GetLayer()) return position;
  const Ref<Camera> from = GetCamera(target.GetObject());
  const Ref<Camera> to = GetCamera(reference.GetObject());
  if (!from || !to || from == to) return position;
  return to->ScreenToWorldPoint(from->WorldToScreenPoint(position));
}

void PlayUIFX(std::string_view fxName, Plane fxPlane, Ref<SceneObject> uiObj, bool follow, FXCallback cb) {
  // The caller still gets its callback, with null and before this returns.
  if (fxName.empty()) return CommonExtern::SafeCall(cb, nullptr);

  FXRequest request = FXManager::Instance().ClaimFXInfo();
  request->name = fxName;
  FXManager::Instance().Play(std::move(request),
                             [fxPlane, uiObj, follow, cb = std::move(cb)](Ref<SceneObject> instance) {
                               // Placed before the callback runs, so that the callback may move it
                               // further. Without a `uiObj` the instance is reported but not
                               // placed.
                               if (instance && uiObj) PlaceFX(*instance, fxPlane, *uiObj, follow);
                               CommonExtern::SafeCall(cb, instance);
                             });
}

void PlayUIFX(std::string_view fxName, int depth, Ref<SceneObject> uiObj, bool follow, FXCallback cb) {
  PlayUIFX(fxName, PlaneAtDepth(static_cast<float>(depth)), uiObj, follow, std::move(cb));
}

void PlayUIFX(std::string_view fxName, Plane fxPlane, std::string_view uiPath, bool follow, FXCallback cb) {
  // When the path leads to no object, the effect is still played, only not placed.
  PlayUIFX(fxName, fxPlane, SceneObject::Find(uiPath), follow, std::move(cb));
}

void StopUIFX(Ref<SceneObject> fxInstance) {
  if (fxInstance) FXManager::Instance().Stop(fxInstance);
}

std::optional<Vector3> TryGetFXPos(const SceneObject& fxObj, Plane fxPlane, const SceneObject& uiObj) {
  const Vector3 uiPosition = uiObj.GetTransform().GetPosition();
  // Both are on the UI layer, so the position can be used as it is, and `fxPlane` plays no part.
  if (IsUILayer(fxObj.GetLayer()) && IsUILayer(uiObj.GetLayer())) return uiPosition;

  const Ref<Camera> fxCamera = GetCamera(fxObj);
  const Ref<Camera> uiCamera = GetCamera(uiObj);
  if (!fxCamera || !uiCamera) return std::nullopt;
  // Takes the object's point on the screen, sends a ray through it from the effect's camera, and
  // uses the point where that ray meets the plane. If the ray misses the plane there is no
  // position.
  const Ray ray = fxCamera->ScreenPointToRay(uiCamera->WorldToScreenPoint(uiPosition).XY());
  const std::optional<float> distance = fxPlane.Raycast(ray);
  if (!distance) return std::nullopt;
  return ray.PointAt(*distance);
}

// Searches the screens in order and returns the first hit. An empty `root` admits every screen;
// otherwise the name must match once its clone postfix is removed. `ignoreInactive` looks only at
// the screen's own switch, so the object found may itself be inactive. An empty `path` gives null
// without logging.
Ref<SceneObject> FindUIObject(std::string_view root, std::string_view path, bool ignoreInactive, bool logErrorOnMiss) {
  if (path.empty()) return nullptr;
  for (const Ref<SceneObject>& screen : LoadedScreens()) {
    if (!screen || (ignoreInactive && !screen->IsActiveSelf())) continue;
    if (!root.empty() && root != UtilEx::RemoveClonePostfix(screen->GetName())) continue;
    if (const Ref<Transform> found = screen->GetTransform().Find(path)) return found->GetObject();
  }
  if (logErrorOnMiss) Log::Error("[UI] Cannot find ui: {0}", path);
  return nullptr;
}

bool Reposition(SceneObject& uiObj, Delegate<void()> onReposition, bool immediately) {
  // A `Table` is preferred when the object has a `Grid` as well.
  Ref<ChildLayout> layout = uiObj.GetComponent<Table>();
  if (!layout) layout = uiObj.GetComponent<Grid>();
  if (!layout) return false;

  // Replaces whatever handler the layout had, and must be set first, since an immediate layout
  // runs on the next line. True means that a layout was found, not that it has already been
  // arranged.
  layout->onReposition = std::move(onReposition);
  immediately ? layout->Reposition() : layout->RequestReposition();
  return true;
}

void ReplayTween(SceneObject& uiObj) {
  for (const Ref<Tween>& tween : uiObj.GetComponentsInChildren<Tween>()) {
    // Rewinding first makes a tween that has already ended run its whole course again.
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

Ref<CharacterHeadInfo> GetLoadedCharacterHeadInfo(SceneObject& go) {
  const auto headInfo = go.GetComponent<CharacterHeadInfo>();
  // Loaded before it is handed out; the result is null when the object has no such component.
  if (headInfo) headInfo->Load();
  return headInfo;
}

}  // namespace quillmoor::UIUtils
