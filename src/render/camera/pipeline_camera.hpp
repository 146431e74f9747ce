#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Keeps the camera stack right as scenes come and go: only the newest base camera is active, and every overlay camera
/// is in its stack. It must exist before the cameras that register with it.
class PipelineCameraController : public Component {
 public:
  static inline Ref<PipelineCameraController> Instance;

  void RegisterBaseCamera(Camera& cam);
  void UnregisterBaseCamera(Camera& cam);
  void RegisterOverlayCamera(Camera& cam, int order);
  void UnregisterOverlayCamera(Camera& cam);

  /// -1 for a camera that is not registered.
  int GetOverlayCameraOrder(Ref<Camera> cam) const;
  void SortOverlayCameras();

  Ref<Camera> CurrentBaseCam() const { return currentBaseCam_; }
  /// The current base camera's overlay stack; null without such a camera.
  std::vector<Ref<Camera>>* CamStack() const;

  void Created() override { Instance = this; }

 private:
  void SetupBaseCamera(Ref<Camera> cam);

  Ref<Camera> currentBaseCam_;
  std::unordered_map<Ref<Camera>, int> overlayCamOrders_;
  std::vector<Ref<Camera>> baseCameras_;
  std::vector<Ref<Camera>> overlayCameras_;
};

/// Registers the camera on its object with the stack, as a base or an overlay camera, for as long as it lives.
class PipelineCamera : public Component {
 public:
  void Created() override;
  void Destroyed() override;

  int order = 0;  ///< Overlays with smaller orders draw first.

 private:
  Ref<Camera> cam_;
};

}  // namespace quillmoor
