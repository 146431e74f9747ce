#pragma once

#include <optional>

#include "engine/graphics/render_settings.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A scene's own fog, on for as long as the scene lasts. It is always linear, whatever its mode says.
class FogSetting : public Component {
 public:
  struct FogArgs {
    static FogArgs FromEngine();
    /// Gives the engine the colour and the distances, with this mode.
    void ApplyAs(FogMode fogMode) const;

    Color color = Color::white;
    float start = 0.0f;
    float end = 100.0f;
    FogMode mode = FogMode::Linear;
  };

  /// The fog of the scene that is running or ran last, for the `ShaderController`.
  static std::optional<FogArgs> fogForShader;

  void FirstTick() override;
  void Tick() override { fogForShader = fog; }
  void Destroyed() override;

  FogArgs fog;

 private:
  FogArgs origin_;
};

}  // namespace quillmoor
