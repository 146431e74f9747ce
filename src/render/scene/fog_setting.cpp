/*
 * Puts the component's fog into the engine at the first tick, and on destruction turns fog off and
 * gives back the earlier colour and distances. Each tick also publishes the fog in a static value,
 * which destruction does not clear.
 */
#include "render/scene/fog_setting.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_RECORD(FogSetting::FogArgs) {
  using Self = FogSetting::FogArgs;
  type.Field("color", &Self::color).Field("start", &Self::start).Field("end", &Self::end).Field("mode", &Self::mode);
}

ENGINE_TYPE(FogSetting, Component) { type.Field("fog", &FogSetting::fog); }

std::optional<FogSetting::FogArgs> FogSetting::fogForShader;

FogSetting::FogArgs FogSetting::FogArgs::FromEngine() {
  const RenderSettings& settings = RenderSettings::Current();
  return {settings.fogColor, settings.fogStartDistance, settings.fogEndDistance, settings.fogMode};
}

void FogSetting::FogArgs::ApplyAs(FogMode fogMode) const {
  RenderSettings& settings = RenderSettings::Current();
  settings.fogColor = color;
  settings.fogStartDistance = start;
  settings.fogEndDistance = end;
  settings.fogMode = fogMode;
}

void FogSetting::FirstTick() {
  RenderSettings::Current().fog = true;
  // Saved before `ApplyAs` overwrites the engine's values; in the other order `origin_` would hold
  // this component's own fog.
  origin_ = FogArgs::FromEngine();
  fog.ApplyAs(FogMode::Linear);
}

void FogSetting::Destroyed() {
  RenderSettings::Current().fog = false;
  origin_.ApplyAs(FogMode::Linear);
}

}  // namespace quillmoor
