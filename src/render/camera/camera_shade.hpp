#pragma once

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
}

namespace quillmoor {

/// Darkens the view for a while, through the "_Alpha" of a renderer in front of the camera. Its object is active only
/// during a shade. Times are in seconds.
class CameraShade : public Component {
 public:
  static constexpr float startValue = 0.0f;

  /// Ignored during a shade, even a shorter one.
  void Begin(float duration);
  void End();
  /// From 0 to 1, as a share of `targetValue`.
  void SetValue(float v);

  bool isRunning() const { return isRunning_; }

  void Created() override;
  void FirstTick() override;
  void Tick() override;
  void Destroyed() override;

  float targetValue = 1.0f;
  float fadeInTime = 0.1f;
  float fadeOutTime = 0.1f;

 private:
  float Strength() const;

  bool isRunning_ = false;
  float time_ = 0.0f;
  float duration_ = 0.0f;
  AssetRef<Material> mat_;
};

}  // namespace quillmoor
