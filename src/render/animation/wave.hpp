#pragma once

#include <array>

#include "engine/graphics/material.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// On water: feeds its shared material rings of ripples that start at random places, at medium and high quality.
class Wave : public Component {
 public:
  static constexpr int waveCount = 3;

  void OnGameQualityChanged();

  void Created() override;
  void Enabled() override { SetUseWave(1.0f); }
  void Tick() override;
  void Disabled() override { SetUseWave(0.0f); }
  void Destroyed() override;

  float waveLenth = 250.0f;
  float timeFactor = -10.0f;
  float totalFactor = 100.0f;
  float waveWidth = 0.005f;
  float waveSpeed = 0.1f;     ///< In texture coordinates a second.
  float intervalTime = 2.0f;  ///< The age, in seconds, at which a ring starts anew.
  // Where rings start, in texture coordinates on both axes.
  float waveRangeStart = 0.45f;
  float waveRangeEnd = 0.55f;
  int waveIntervalRange = 3;  ///< A new ring is aged by a random whole number of seconds below this.

 private:
  using PerWave = std::array<float, waveCount>;

  void StartWave(int wave);
  void SetUseWave(float value) const;

  AssetRef<Material> mat_;
  PerWave waveStartTime_{};
  PerWave startPosX_{};
  PerWave startPosY_{};
  PerWave curWaveDistance_{};
  bool isInit_ = false;
};

}  // namespace quillmoor
