/*
 * Static setters record the wanted look in one shared state, and the controller's `Tick` carries
 * it out. Each tick first pulls in the designers' values and the scene's fog, then handles
 * brightness, then steps the fades and writes those that changed to the global shader values or
 * the engine's fog colour. Enabling and disabling reset the shader globals, but leave the shared
 * colour, sky and fog targets as they are.
 */
#include "render/scene/shader_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/shader.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/designer_options.hpp"
#include "render/scene/fog_setting.hpp"

namespace quillmoor {
namespace {

constexpr float kNormalBrightPower = 1.0f;

const ShaderName kSkyBoxRate = "_SkyBoxRate";
const ShaderName kBrightForColorMask = "_BrightForColorMask";

/// What every controller shares with the room behaviours. It outlasts scenes and controllers.
struct SharedLook {
  /// Scene, water, plants and ground.
  std::array<Color, 4> destColors{Color::white, Color::white, Color::white, Color::white};
  float destRateSkyBoxSwitched = 0.0f;
  // The two rates hold these values until a controller's first tick replaces them with the
  // designers' own.
  float skyBoxSrcRate = 0.0f;
  float skyBoxDestRate = 1.0f;
  Color fogDestColor = Color::white;
  FogSetting::FogArgs fogStore{.end = 1000.0f};  ///< The scene's normal fog.
  bool isCharactBrightnessLowerPre = false;
};

constinit SharedLook look;

const GameGlobalSettings::ShaderControllerOptions& Options() {
  return DesignerOptions(&GameGlobalSettings::shaderControllerOptions);
}

}  // namespace

ENGINE_TYPE(ShaderController, Component) {
  type.Field("shaderNames", &ShaderController::shaderNames)
      .Field("fogSmoothTime", &ShaderController::fogSmoothTime)
      .Field("lowerBrightPower", &ShaderController::lowerBrightPower);
}

void ShaderController::SetColor(ColorMode mode) {
  if (mode == ColorMode::Normal) return look.destColors.fill(Color::white);

  // The order must match `destColors` and `tints_`, because all three are read by the same index.
  // `Water` changes only entry 1 and leaves the other targets as they were, while `All` replaces
  // the four.
  const std::pair<ColorMode, Color> dusky[] = {{ColorMode::Scene, Options().sceneColor},
                                               {ColorMode::Water, Options().waterColor},
                                               {ColorMode::Plant, Options().plantColor},
                                               {ColorMode::Ground, Options().groundColor}};
  for (std::size_t i = 0; i < look.destColors.size(); ++i) {
    if (mode == ColorMode::All || mode == dusky[i].first) look.destColors[i] = dusky[i].second;
  }
}

void ShaderController::SetSkyBox(SkyBoxMode mode) {
  // The rate is copied at the time of the call, so a designer value that changes later does not
  // move a target already set.
  if (mode == SkyBoxMode::Dusky) look.destRateSkyBoxSwitched = look.skyBoxDestRate;
  if (mode == SkyBoxMode::Normal) look.destRateSkyBoxSwitched = look.skyBoxSrcRate;
}

void ShaderController::SetFog(FgMode mode) {
  if (mode == FgMode::Dusky) look.fogDestColor = Options().FogColor;
  // The normal colour is the stored one, which is white until a fog has been stored.
  if (mode == FgMode::Normal) look.fogDestColor = look.fogStore.color;
}

void ShaderController::ColorEnable() const {
  // This resets only the global values. The fades and their targets are untouched, so a fade that
  // is still running writes over the white at its next change.
  for (const GlobalColorSetting& tint : tints_) Shader::Globals().SetColor(tint.shaderValueName, Color::white);
}

void ShaderController::SkyBoxEnable() const { Shader::Globals().SetFloat(kSkyBoxRate, 0.0f); }

void ShaderController::FogStoreSetting() const { look.fogStore = FogSetting::FogArgs::FromEngine(); }

// Restores the stored mode as well, whereas `FogSetting` forces linear.
void ShaderController::FogResetSetting() const { look.fogStore.ApplyAs(look.fogStore.mode); }

bool ShaderController::FindShaders() {
  bool foundAll = true;
  shaders.clear();
  for (const std::string& name : shaderNames) {
    // A missing shader is added as an empty entry too, which keeps `shaders` and `shaderNames`
    // aligned by index.
    if (shaders.emplace_back(Shader::Find(name))) continue;
    Log::Error("[{0}] can't find the shader of [{1}]", GetName(), name);
    foundAll = false;
  }
  return foundAll;
}

void ShaderController::Created() {
  shaders.resize(shaderNames.size());
  // Registered from creation to destruction, not from enabling to disabling, so a change of
  // quality is also heard while the controller is disabled.
  Messenger::AddListener(MessengerEvents::ON_APPLY_QUALITY, this, &ShaderController::ApplyQualityKeyword);
}

void ShaderController::Enabled() {
  ResetGlobals();
  // The listener only hears of later changes, so the present quality has to be applied here.
  ApplyQualityKeyword();
}

void ShaderController::Destroyed() {
  Messenger::RemoveListener(MessengerEvents::ON_APPLY_QUALITY, this, &ShaderController::ApplyQualityKeyword);
}

void ShaderController::ResetGlobals() const {
  // The request and the last applied state are cleared together with the global value. If the
  // applied state stayed true, the next request to dim would look like no change and be skipped.
  isCharactBrightnessLower = look.isCharactBrightnessLowerPre = false;
  Shader::Globals().SetFloat(kBrightForColorMask, kNormalBrightPower);
  ColorEnable();
  SkyBoxEnable();
}

void ShaderController::ApplyQualityKeyword() {
  const int quality = GameSettings::quality;
  Shader::Globals().SetKeyword("_ONMATCAP", quality == GameQuality::Med || quality == GameQuality::High);
}

template <class T>
bool ShaderController::Advance(Fade<T>& fade, T target, float smoothTime, std::string_view settingName) const {
  // The target is set before the check, so that a new one can start the fade. The order of the
  // conditions matters too: an idle fade skips the smooth time check, and a failed check prevents
  // the step.
  fade.Aim(target, smoothTime);
  return fade.IsRunning() && FadeClock::CheckSmoothTime(*this, smoothTime, settingName) &&
         fade.Step(smoothTime) == FadeStep::Changed;
}

void ShaderController::Tick() {
  // Comes first because it may replace the fog target and the smooth times that the fades below
  // use.
  RefreshSettings();
  UpdateBrightness();

  if (Advance(skyBoxRate_, look.destRateSkyBoxSwitched, skyBoxSmoothTime, "SkyBoxSmoothTime")) {
    Shader::Globals().SetFloat(kSkyBoxRate, skyBoxRate_.current());
  }
  if (Advance(fogColor_, look.fogDestColor, fogSmoothTime, "FogSmoothTime")) {
    RenderSettings::Current().fogColor = fogColor_.current();
  }
  for (std::size_t i = 0; i < tints_.size(); ++i) {
    auto& [name, fade] = tints_[i];
    if (Advance(fade, look.destColors[i], colorSmoothTime, "ColorSmoothTime")) {
      Shader::Globals().SetColor(name, fade.current());
    }
  }
}

void ShaderController::RefreshSettings() {
  colorSmoothTime = Options().colorSmoothTime;
  skyBoxSmoothTime = Options().skyBoxSmoothTime;
  look.skyBoxSrcRate = Options().skyBoxSrcRate;
  look.skyBoxDestRate = Options().skyBoxDestRate;

  const std::optional<FogSetting::FogArgs>& sceneFog = FogSetting::fogForShader;
  if (!sceneFog) return;
  // A new scene colour moves both the target and the fade at once, so the fog does not drift over
  // from the previous scene's colour. While the scene's colour stays the same, a dusky target set
  // through `SetFog` survives.
  if (sceneFog->color != look.fogStore.color) {
    look.fogDestColor = sceneFog->color;
    fogColor_.JumpTo(sceneFog->color);
  }
  // Must follow the comparison above, which needs the old colour. The whole record is taken, so
  // changed distances or a changed mode are stored even when the colour is the same.
  look.fogStore = *sceneFog;
}

void ShaderController::UpdateBrightness() const {
  const bool lower = isCharactBrightnessLower;
  // The global is written only when the state flips. With the default power, switching on writes
  // 0.6 once and switching off writes 1; a new `lowerBrightPower` waits for the next switch to
  // lower.
  if (std::exchange(look.isCharactBrightnessLowerPre, lower) == lower) return;
  Shader::Globals().SetFloat(kBrightForColorMask, lower ? lowerBrightPower : kNormalBrightPower);
}

}  // namespace quillmoor
