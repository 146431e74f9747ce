/*
 * Keeps a start time and a start point for a fixed number of rings, and turns each ring's age into
 * a distance for the shader. Created finds the shared material and starts the rings; without a
 * material the component stays idle. Tick then renews rings that are too old and uploads the
 * settings and the ring arrays, in which one index stands for one ring.
 */
#include "render/animation/wave.hpp"

#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_settings.hpp"

namespace quillmoor {
namespace {

const ShaderName kDistanceFactor = "_DistanceFactor";
const ShaderName kTimeFactor = "_TimeFactor";
const ShaderName kTotalFactor = "_TotalFactor";
const ShaderName kWaveWidth = "_WaveWidth";
const ShaderName kStartPosX = "_StartPosX";
const ShaderName kStartPosY = "_StartPosY";
const ShaderName kCurWaveDis = "_CurWaveDis";

}  // namespace

ENGINE_TYPE(Wave, Component) {
  type.Field("waveLenth", &Wave::waveLenth)
      .Field("timeFactor", &Wave::timeFactor)
      .Field("totalFactor", &Wave::totalFactor)
      .Field("waveWidth", &Wave::waveWidth)
      .Field("waveSpeed", &Wave::waveSpeed)
      .Field("intervalTime", &Wave::intervalTime)
      .Field("waveRangeStart", &Wave::waveRangeStart)
      .Field("waveRangeEnd", &Wave::waveRangeEnd)
      .Field("waveIntervalRange", &Wave::waveIntervalRange);
}

void Wave::Created() {
  if (const Ref<Renderer> renderer = GetComponent<Renderer>()) mat_ = renderer->GetSharedMaterial();
  if (!mat_) return;
  for (int wave = 0; wave < waveCount; ++wave) StartWave(wave);
  // The listener is held until Destroyed, not just while enabled: a component switched off by low
  // quality must still hear the change that switches it on again.
  Messenger::AddListener(MessengerEvents::ON_APPLY_QUALITY, this, &Wave::OnGameQualityChanged);
  OnGameQualityChanged();
  isInit_ = true;
}

void Wave::Destroyed() {
  if (isInit_) Messenger::RemoveListener(MessengerEvents::ON_APPLY_QUALITY, this, &Wave::OnGameQualityChanged);
  mat_ = nullptr;
}

void Wave::OnGameQualityChanged() {
  SetEnabled(GameSettings::quality == GameQuality::Med || GameSettings::quality == GameQuality::High);
}

// Writes nothing before Created has finished with a material, or after Destroyed has let go of it.
void Wave::SetUseWave(float value) const {
  if (isInit_ && mat_) mat_->SetFloat("_UseWave", value);
}

void Wave::StartWave(int wave) {
  // With the default of 3 a ring starts 0, 1 or 2 seconds old, which sets the rings apart.
  waveStartTime_[wave] = Time::Now() - static_cast<float>(Random::Range(0, waveIntervalRange));
  startPosX_[wave] = Random::Range(waveRangeStart, waveRangeEnd);
  startPosY_[wave] = Random::Range(waveRangeStart, waveRangeEnd);
}

void Wave::Tick() {
  if (!mat_) return;
  for (int wave = 0; wave < waveCount; ++wave) {
    // The renewal comes before the distance, so that the distance belongs to the new start. At a
    // speed of 0.1, a ring aged 1 second is 0.1 out.
    if (Time::Now() - waveStartTime_[wave] > intervalTime) StartWave(wave);
    curWaveDistance_[wave] = (Time::Now() - waveStartTime_[wave]) * waveSpeed;
  }

  mat_->SetFloat(kDistanceFactor, waveLenth);
  mat_->SetFloat(kTimeFactor, timeFactor);
  mat_->SetFloat(kTotalFactor, totalFactor);
  mat_->SetFloat(kWaveWidth, waveWidth);
  mat_->SetFloatArray(kStartPosX, startPosX_);
  mat_->SetFloatArray(kStartPosY, startPosY_);
  mat_->SetFloatArray(kCurWaveDis, curWaveDistance_);
}

}  // namespace quillmoor
