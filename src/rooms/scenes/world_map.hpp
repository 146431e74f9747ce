#pragma once

#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ScrollBar;
class Widget;
}  // namespace engine

namespace quillmoor {

/// The map on which a stage is chosen. It lies in the x-y plane, and two scroll bars move the camera over it.
class WorldMap : public Component {
 public:
  using Action = Delegate<void()>;

  static inline Ref<WorldMap> current;

  void Created() override;
  void FirstTick() override { Init(); }
  void Tick() override;
  void Destroyed() override;

  void UpdateCamera();
  /// Scrolls as near to `tr` as the area allows, and calls back at rest. False without bars, or with a flat area.
  bool SetCameraRootPos(const Transform& tr, bool lerp, Action func);
  /// What the current touch is over.
  Ref<Transform> PickStage() const;

  // Between the given distance and the camera's first one.
  void ZoomCameraFrom(float distance, float duration, Action onCompleted);
  void ZoomCameraTo(float distance, float duration, Action onCompleted);
  void ZoomCameraBack(float duration, Action onCompleted);

  Ref<Transform> stageRoot;
  Ref<Transform> edgeTopLeft;  ///< Without this and the next, the area is the box around the stages.
  Ref<Transform> edgeBottomRight;
  Ref<Transform> cameraRoot;
  float camLerpTime = 0.5f;
  Ref<ScrollBar> scrollBarH;
  Ref<ScrollBar> scrollBarV;
  Ref<Widget> sizeWidget;  ///< What is dragged: the smaller it is, the faster the bars move.
  float dragSpeed = 1.0f;

  // Found at the start.
  std::vector<Ref<Transform>> stages;
  Vector3 iniCamBackward;
  float iniCamDistance = 0.0f;

 private:
  struct Zoom {
    float begin = 0.0f;
    float end = 0.0f;
    float duration = 0.0f;
    float time = 0.0f;
    Action onCompleted;
  };

  void Init();
  void InitStages();
  void CalcSizeWidget() const;
  void CalcCameraArea();
  Vector2 BarValues() const;
  void ZoomCamera(float begin, float end, float duration, Action onCompleted);
  void UpdateCameraZoom();
  void SetCameraPos(float dis) const;

  Ref<Camera> camera_;
  Vector2 camTopLeft_;
  Vector2 camRange_;  ///< To the bottom right, so its y is negative.
  Vector2 originSize_;
  Vector2 shownBars_ = {-1.0f, -1.0f};  ///< The values for which the camera was last placed.
  Action camMoveCB_;
  bool lerpCam_ = false;
  float lerpStartTime_ = 0.0f;
  Vector2 lerpStartBars_;
  bool isZooming_ = false;
  Zoom zoom_;
};

}  // namespace quillmoor
