#pragma once

#include "engine/core/asset.hpp"
#include "engine/core/types/enum.hpp"
#include "render/effects/fade.hpp"

namespace engine {
class Material;
}

namespace quillmoor {

/// Base of the components that widen a model's outline while its character is under injury protection.
class OutlineEffect : public Component {
 public:
  enum class Mode { Normal, Light };

  void Disabled() override { ResetOutlineIfReady(); }

  // These follow the designers' values from the first transition on.
  float outlineSmoothTime = 1.5f;  ///< Seconds.
  float outlineSrcRate = 0.0f;
  float outlineDestRate = 1.0f;

 protected:
  /// Called before each step of a transition, to take the designers' values.
  virtual void RefreshTuning() = 0;
  virtual std::string_view SmoothTimeName() const = 0;
  /// Switches the material between its looks with and without an outline.
  virtual void ShowOutline(bool shown) = 0;

  void SetOutlineMode(Mode mode);
  void UpdateOutline();
  void RestartOutline();
  void ResetOutlineIfReady();

  AssetRef<Material> mat_;
  bool init_ = false;

 private:
  float destRate_ = 0.0f;
  Fade<float> rate_;
};

ENGINE_ENUM(OutlineEffect::Mode, Normal, Light)

}  // namespace quillmoor
