#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/graphics/render_settings.hpp"
#include "engine/graphics/shaders/shader_name.hpp"
#include "render/effects/fade.hpp"

namespace engine {
class Shader;
}

namespace quillmoor {

/// Fades a scene's sky, fog and tints between their normal and dusky looks, and keeps the global shader values that
/// depend on quality and on the screens. The targets are static: one that is set early waits for a controller.
class ShaderController : public Component {
 public:
  enum class ColorMode { Normal, All, Scene, Water, Plant, Ground };
  enum class SkyBoxMode { Normal, Dusky };
  enum class FgMode { Normal, Dusky };

  static void SetColor(ColorMode mode);
  static void SetSkyBox(SkyBoxMode mode);
  static void SetFog(FgMode mode);
  static void SetLowerBright(bool lower) { isCharactBrightnessLower = lower; }

  /// Dims the characters, for as long as a screen's mask lies over them.
  static inline bool isCharactBrightnessLower = false;

  // Each pair resets its global values.
  void ColorEnable() const;
  void ColorDisable() const { ColorEnable(); }
  void SkyBoxEnable() const;
  void SkyBoxDisable() const { SkyBoxEnable(); }

  /// Takes the engine's fog as the scene's normal one, or puts that back.
  void FogStoreSetting() const;
  void FogResetSetting() const;

  /// Looks `shaderNames` up and logs those that are missing.
  bool FindShaders();

  void Created() override;
  void Enabled() override;
  void Tick() override;
  void Disabled() override { ResetGlobals(); }
  void Destroyed() override;

  std::vector<AssetRef<Shader>> shaders;
  std::vector<std::string> shaderNames = {
      "Custom/Tarq/MoblieDiffuseScene",    "GlowTool/RenderType",
      "Custom/Tarq/CharacterGearX-Normal", "Custom/Tarq/CharacterGearX-Battle",
      "Custom/Tarq/CharacterGearX-Show",   "Custom/Tarq/CharacterGearX-Login",
      "Custom/Character/CharacterFace",    "GlowShader/WeaponWithFlow",
      "Custom/Character/WeaponWithFlow",
  };
  // Seconds. The first two follow the designers' values.
  float colorSmoothTime = 1.5f;
  float skyBoxSmoothTime = 1.5f;
  float fogSmoothTime = 1.5f;
  float lowerBrightPower = 0.6f;

 private:
  struct GlobalColorSetting {
    ShaderName shaderValueName;
    Fade<Color> fade{Color::white};
  };

  void ResetGlobals() const;
  void ApplyQualityKeyword();
  void RefreshSettings();
  void UpdateBrightness() const;
  /// True when the fade has a new value to write.
  template <class T>
  bool Advance(Fade<T>& fade, T target, float smoothTime, std::string_view settingName) const;

  std::array<GlobalColorSetting, 4> tints_{{{"_SceneColor"}, {"_WaterColor"}, {"_PlanteColor"}, {"_GroundColor"}}};
  Fade<float> skyBoxRate_;
  Fade<Color> fogColor_{Color::white};
};

ENGINE_ENUM(ShaderController::ColorMode, Normal, All, Scene, Water, Plant, Ground)
ENGINE_ENUM(ShaderController::SkyBoxMode, Normal, Dusky)
ENGINE_ENUM(ShaderController::FgMode, Normal, Dusky)

}  // namespace quillmoor
