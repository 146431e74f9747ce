#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Label;
}

namespace quillmoor {

/// Shows the frames per second, up to 100.
class CalcFPS : public Component {
 public:
  void FirstTick() override;
  void Tick() override;

  Ref<Label> label;             ///< The object's own when not set.
  float updateInterval = 0.5f;  ///< Real seconds; at least 5 while performance is being measured.

 private:
  float lastTime_ = 0.0f;
  int frames_ = 0;
};

/// Shows the reserved and the used memory, except while performance is being measured.
class ShowMemory : public Component {
 public:
  static constexpr float updateInterval = 1.0f;
  static constexpr std::int64_t OneMegaBytes = 1048576;
  static constexpr char TEXT_FORMAT[] = "T: {0}MB  U: {1}MB";

  void Created() override;
  void Tick() override;

  Ref<Label> label;

 private:
  float lastUpdateTime_ = 0.0f;
  bool enableShow_ = false;
};

}  // namespace quillmoor
