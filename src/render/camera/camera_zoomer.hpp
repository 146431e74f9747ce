#pragma once

#include <memory>

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Pinch zoom for a camera of its own: moves it along its viewing axis, to and from its parent's origin.
class CameraZoomer : public Component {
 public:
  /// A gesture that zooms.
  class IZoom {
   public:
    virtual ~IZoom() = default;
    virtual bool IsZooming() const = 0;
    virtual void OnZoomBegin() = 0;
    virtual void OnZoomEnd() {}
    /// Pixels since the gesture began; positive zooms in.
    virtual float OnZooming() const = 0;
  };

  /// Two fingers.
  class ZoomTouch final : public IZoom {
   public:
    bool IsZooming() const override;
    void OnZoomBegin() override;
    float OnZooming() const override;

   private:
    float startDis_ = 0.0f;
  };

  /// The mouse, while the left Control key is held.
  class ZoomMouse final : public IZoom {
   public:
    bool IsZooming() const override;
    void OnZoomBegin() override;
    float OnZooming() const override;

   private:
    Vector2 startPos_;
  };

  virtual float GetCurrentDistance() const;
  virtual void ApplyCurrentDistance(float dis);

  void Created() override;
  void FirstTick() override;
  void Enabled() override;
  void Tick() override;

  float distanceMin = 10.0f;
  float distanceMax = 20.0f;
  float zoomFactor = 0.05f;               ///< Distance for each pixel.
  bool customizeDefaultDistance = false;  ///< Otherwise the default is where the camera starts.
  float defaultDistance = 20.0f;
  bool resetOnJustEnabled = false;
  std::unique_ptr<IZoom> zoom = std::make_unique<ZoomTouch>();

 private:
  float Limit(float distance) const { return Math::Clamp(distance, distanceMin, distanceMax); }

  bool initialized_ = false;
  Ref<Camera> cam_;
  Vector3 moveDir_;
  float startDis_ = 0.0f;
  bool isZooming_ = false;
};

}  // namespace quillmoor
