/*
 * Projects the target through the game camera to viewport coordinates, and from there through the
 * UI camera to a place for the widget. The ticks lead to UpdateOnce, which makes sure of the
 * cameras, judges visibility, moves the widget and reports changes. UIFollowTargetEx first binds a
 * pivot under an object found by path, then relies on the same steps.
 */
#include "ui/follow/ui_follow_target.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "foundation/util/safe_call.hpp"

namespace quillmoor {

ENGINE_TYPE(UIFollowTarget, Component) {
  type.Field("target", &UIFollowTarget::target)
      .Field("gameCamera", &UIFollowTarget::gameCamera)
      .Field("uiCamera", &UIFollowTarget::uiCamera)
      .Field("disableIfInvisible", &UIFollowTarget::disableIfInvisible)
      .Field("enableUpdate", &UIFollowTarget::enableUpdate)
      .Field("destroyWithTarget", &UIFollowTarget::destroyWithTarget)
      .Field("offset", &UIFollowTarget::offset);
}

ENGINE_TYPE(UIFollowTargetEx, UIFollowTarget) {
  type.Field("targetPath", &UIFollowTargetEx::targetPath).Field("pivotOffset", &UIFollowTargetEx::pivotOffset);
}

void UIFollowTarget::FirstTick() {
  if (target) {
    UpdateOnce(false);
  } else if (destroyWithTarget) {
    Destroy(GetObject());
  } else {
    SetEnabled(false);
  }
}

void UIFollowTarget::Tick() {
  if (enableUpdate) UpdateOnce(false);
}

bool UIFollowTarget::CheckEnvironment() {
  if (!target) return false;
  if (!gameCamera) gameCamera = WidgetTools::FindCameraForLayer(target->GetObject().GetLayer());
  // The cameras found are stored, so the search by layer ends once both are known.
  if (gameCamera && !uiCamera) uiCamera = WidgetTools::FindCameraForLayer(GetObject().GetLayer());
  return gameCamera && uiCamera;
}

void UIFollowTarget::UpdateOnce(bool force) {
  if (!CheckEnvironment()) return;

  const Vector3 point = gameCamera->WorldToViewportPoint(target->GetPosition());
  // A perspective camera also projects points behind it into the 0 to 1 range, so x and y alone
  // cannot tell. An orthographic one has no such mirroring.
  const bool inFront = point.z > 0.0f || gameCamera->orthographic;
  const bool onScreen = point.x > 0.0f && point.x < 1.0f && point.y > 0.0f && point.y < 1.0f;
  // A point at (1.2, 0.5, 8) is in front but off the screen: it is visible only with
  // disableIfInvisible off.
  const bool visible = inFront && (onScreen || !disableIfInvisible);
  // Moved before it is shown, so the widget does not appear at its old place.
  if (force || visible) UpdatePosition(point);

  // SetVisible writes the same field. If a caller hides a widget whose target is in view, the next
  // step sees a change and, with disableIfInvisible, shows it again.
  if (std::exchange(isVisible_, visible) == visible) return;
  if (disableIfInvisible) SetVisible(visible);
  CommonExtern::SafeCall(onChange, visible);
}

bool UIFollowTarget::UpdatePosition(Vector3 viewportPoint) {
  if (!uiCamera) return false;
  Transform& transform = GetTransform();
  transform.SetPosition(uiCamera->ViewportToWorldPoint(viewportPoint));

  // Whole UI units keep texts sharp.
  const Vector3 placed = transform.GetLocalPosition();
  // Only the placed position is rounded, so a fractional offset survives. Placed at (10.4, 20.6,
  // -5) with offset (0, 30, 0), an orthographic camera gives (10, 51, -10000); there the offset's
  // z is overwritten.
  Vector3 local = Vector3{Math::Round(placed.x), Math::Round(placed.y), Math::Round(placed.z)} + offset;
  if (uiCamera->orthographic) {
    local.z = placed.z < 0.0f ? InvisibleZ : 0.0f;
  } else {
    transform.SetForward(uiCamera->GetTransform().Forward());
  }
  transform.SetLocalPosition(local);
  return true;
}

Vector3 UIFollowTarget::CalcTargetPosition() const { return target ? target->GetPosition() : Vector3::zero; }

Vector3 UIFollowTarget::GetLocalPosition(Vector3 worldPosition) {
  // This really moves the widget, and it does not look for missing cameras as UpdateOnce does.
  const bool placed = gameCamera && UpdatePosition(gameCamera->WorldToViewportPoint(worldPosition));
  return placed ? GetTransform().GetLocalPosition() : worldPosition;
}

void UIFollowTarget::SetVisible(bool visible) {
  isVisible_ = visible;
  if (visibleStatusHandler) return CommonExtern::SafeCall(visibleStatusHandler, visible);
  const Transform& transform = GetTransform();
  // The object itself stays active, so it goes on ticking and can show the children again.
  for (int i = 0; i < transform.ChildCount(); ++i) transform.GetChild(i)->GetObject().SetActive(visible);
}

bool UIFollowTargetEx::BindTarget() {
  const Ref<SceneObject> found = SceneObject::Find(targetPath);
  if (!found) return false;
  Destroy(pivot_);
  pivot_ = SceneObject::Create("UIPivot", found->GetTransform());
  target = pivot_->GetTransform();
  // As a child of the found object, the pivot moves, turns and scales with it.
  target->SetLocalPosition(pivotOffset);
  return true;
}

void UIFollowTargetEx::FirstTick() {
  // If this leaves no target, the base step destroys the object or switches the component off. The
  // retry in Tick is therefore for a target that is lost later.
  BindTarget();
  UIFollowTarget::FirstTick();
}

void UIFollowTargetEx::Tick() {
  if (!target && !BindTarget()) return Log::Error("Target path invalid:{0}", targetPath);
  UIFollowTarget::Tick();
}

}  // namespace quillmoor
