#pragma once

#include <deque>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Shader;
}

namespace quillmoor {

/// Limits the detail of some shaders to the user's quality level, and raises "LowFPSDetected" once when a battle runs
/// too slowly, so that the scripts can suggest a lower level.
class QualityManager : public Component {
 public:
  struct Lod {
    static constexpr int High = 300;
    static constexpr int Med = 200;
    static constexpr int Low = 100;
  };

  static inline Ref<QualityManager> Instance;

  /// Lets the detection fire again.
  void ResetAutoLowDetection();

  /// Counts the current frame as one of a battle.
  void UpdateAutoLow();

  void Created() override;
  void Tick() override;
  void Destroyed() override;

  bool enabledQualityAutoLow = false;
  int minFPS = 30;
  int detectTimeLength = 10;  ///< How many samples, a second apart, are averaged.
  std::vector<AssetRef<Shader>> shaders;

 private:
  struct Info {
    float time;
    int updateCount;
  };

  void OnApplyQuality();
  void ResetLod() const;
  void ClearAutoLow();
  bool IsFrameRateLow() const;

  float currTime_ = 0.0f;
  float lastTime_ = 0.0f;
  int updateCount_ = 0;
  std::deque<Info> infos_;
  bool isLowFPSDetected_ = false;
};

}  // namespace quillmoor
