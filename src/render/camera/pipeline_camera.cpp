/*
 * Keeps the last registered base camera's object active and the other base cameras' objects
 * inactive. Overlay cameras are listed apart from the base camera, so a change of base can hand
 * the whole list to the new stack, which is then sorted by order. PipelineCamera enters and leaves
 * its camera through Created and Destroyed, and does nothing when no controller exists at that
 * moment.
 */
#include "render/camera/pipeline_camera.hpp"

#include "engine/core/stable_sort.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"

namespace quillmoor {

ENGINE_TYPE(PipelineCameraController, Component) {}

void PipelineCameraController::RegisterBaseCamera(Camera& cam) {
  baseCameras_.push_back(cam);
  SetupBaseCamera(cam);
}

void PipelineCameraController::UnregisterBaseCamera(Camera& cam) {
  // Empty references are dropped as well, so that back() yields a real camera. Of A, B and C,
  // removing C brings back B, while removing A leaves C current.
  std::erase_if(baseCameras_, [&](const Ref<Camera>& each) { return !each || each == &cam; });
  if (!baseCameras_.empty()) SetupBaseCamera(baseCameras_.back());
}

void PipelineCameraController::SetupBaseCamera(Ref<Camera> cam) {
  currentBaseCam_ = cam;
  // Switching an object runs its hooks, which may register further cameras.
  for (const Ref<Camera>& each : std::vector(baseCameras_)) {
    // Compared with the field and not with cam: a hook that registers a newer base camera changes
    // the field, and the rest of this loop then favours the newer one.
    if (each) each->GetObject().SetActive(each == currentBaseCam_);
  }
  // Replaces the whole stack, so overlays that were put there without registering are lost.
  if (auto* stack = CamStack()) *stack = overlayCameras_;
  SortOverlayCameras();
}

void PipelineCameraController::RegisterOverlayCamera(Camera& cam, int order) {
  // Stored before the sort, which would otherwise read -1 for this camera and put it in front.
  overlayCamOrders_[cam] = order;
  overlayCameras_.push_back(cam);
  if (auto* stack = CamStack()) stack->push_back(cam);
  SortOverlayCameras();
}

void PipelineCameraController::UnregisterOverlayCamera(Camera& cam) {
  overlayCamOrders_.erase(cam);
  std::erase(overlayCameras_, &cam);
  if (auto* stack = CamStack()) std::erase(*stack, &cam);
  SortOverlayCameras();
}

int PipelineCameraController::GetOverlayCameraOrder(Ref<Camera> cam) const {
  const auto found = overlayCamOrders_.find(cam);
  return found == overlayCamOrders_.end() ? -1 : found->second;
}

void PipelineCameraController::SortOverlayCameras() {
  if (auto* stack = CamStack()) {
    // Equal orders keep their sequence in the stack: 5, 0, 5 becomes 0, then the first 5, then the
    // second.
    StableSort(*stack, [this](const Ref<Camera>& cam) { return GetOverlayCameraOrder(cam); });
  }
}

std::vector<Ref<Camera>>* PipelineCameraController::CamStack() const {
  return currentBaseCam_ ? &currentBaseCam_->overlayStack : nullptr;
}

ENGINE_TYPE(PipelineCamera, Component) { type.Field("order", &PipelineCamera::order); }

void PipelineCamera::Created() {
  cam_ = GetComponent<Camera>();
  const Ref<PipelineCameraController> controller = PipelineCameraController::Instance;
  if (!cam_ || !controller) return;
  cam_->renderType == CameraRenderType::Overlay ? controller->RegisterOverlayCamera(*cam_, order)
                                                : controller->RegisterBaseCamera(*cam_);
}

void PipelineCamera::Destroyed() {
  const Ref<PipelineCameraController> controller = PipelineCameraController::Instance;
  if (!cam_ || !controller) return;
  // The type is read again here, so it must not change during the camera's life, or the wrong list
  // is searched.
  cam_->renderType == CameraRenderType::Overlay ? controller->UnregisterOverlayCamera(*cam_)
                                                : controller->UnregisterBaseCamera(*cam_);
}

}  // namespace quillmoor
