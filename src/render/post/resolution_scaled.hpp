#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Draws fewer pixels at lower quality. A new resolution comes when a loading completes, not when the quality changes.
class ResolutionScaled : public Component {
 public:
  // The screen's size when the first instance was created; a later one would find it scaled already. A window that
  // the user resizes is taken as the new original at the next scaling.
  static inline int screenWOriginal = 0;
  static inline int screenHOriginal = 0;

  void OnGameQualityChanged();
  /// Outside battles the factor is that of high quality.
  void SetResolution();
  /// Relative to the original size. Factors outside 0.01 to 2 are refused.
  void ScaleResolution(float scaledW, float scaledH) const;
  void ScaleResolution(float scaled) const { ScaleResolution(scaled, scaled); }

  void Created() override;
  void Enabled() override { OnGameQualityChanged(); }
  void Destroyed() override;

  bool ignoreResolutionScaled = false;  ///< Takes the factor of high quality at every level.
  float resolutionScaled = 0.8f;        ///< The factor of the current level.

 private:
  static inline Vector2 capturedWindow_;  ///< The window's size when the original was taken.
};

}  // namespace quillmoor
