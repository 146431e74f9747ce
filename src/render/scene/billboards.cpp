/*
 * Three components turn their objects in relation to a camera, and differ in which camera they
 * take and when. One chooses afresh at every draw, one looks its camera up by layer and keeps the
 * transform, and one takes the main camera once, at its first tick.
 */
#include "render/scene/billboards.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "render/camera/game_main_camera.hpp"

namespace quillmoor {

ENGINE_TYPE(Billboard, Component) {}

void Billboard::AboutToBeDrawn(Camera& camera) {
  const Ref<Camera> main = GameMainCamera::Instance().camera();
  const Camera& viewer = main && main->GetObject().IsActiveInHierarchy() ? *main : camera;
  // Flattening the offset before it becomes the forward direction keeps a higher or lower viewer
  // from tilting the object.
  GetTransform().SetForward((viewer.GetTransform().GetPosition() - GetTransform().GetPosition()).Flat());
}

ENGINE_TYPE(BillboardUI, Component) {}

void BillboardUI::Tick() {
  // Until a camera for the layer turns up, each tick searches again and leaves the rotation alone.
  if (!camTr_) {
    const Ref<Camera> camera = WidgetTools::FindCameraForLayer(GetObject().GetLayer());
    if (!camera) return;
    camTr_ = camera->GetTransform();
  }
  const Vector3 away = (GetTransform().GetPosition() - camTr_->GetPosition()).Normalized();
  // The up vector is perpendicular to both `away` and the x axis: for `away` (0, 0, 1) the cross
  // product is (0, 1, 0), which is upright.
  GetTransform().SetLocalRotation(Quaternion::LookRotation(away, Cross(away, Vector3::right)));
}

ENGINE_TYPE(CameraFacingBillboard, Component) { type.Field("cameraToLookAt", &CameraFacingBillboard::cameraToLookAt); }

void CameraFacingBillboard::FirstTick() {
  cameraToLookAt = Camera::Main();
  if (cameraToLookAt) {
    Log::Info("{0} attach camera success!", GetName());
  } else {
    Log::Warning("{0} not attach camera!", GetName());
  }
}

void CameraFacingBillboard::Tick() {
  if (cameraToLookAt) GetTransform().LookAt(cameraToLookAt->GetTransform().GetPosition());
}

}  // namespace quillmoor
