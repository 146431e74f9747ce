/*
 * Two label readouts that refresh at intervals of real time: one counts its ticks to get a frame
 * rate, the other formats memory totals in megabytes.
 */
#include "foundation/diagnostics/statistics_labels.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/memory.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/settings/const.hpp"
#include "foundation/util/util_ex.hpp"

namespace quillmoor {

ENGINE_TYPE(CalcFPS, Component) {
  type.Field("label", &CalcFPS::label).Field("updateInterval", &CalcFPS::updateInterval);
}
ENGINE_TYPE(ShowMemory, Component) { type.Field("label", &ShowMemory::label); }

void CalcFPS::FirstTick() {
  if (!label) label = GetComponent<Label>();
  if (!label) Log::Error("label is not set to show fps!");
}

void CalcFPS::Tick() {
  constexpr float kQuietInterval = 5.0f;
  if (!label) return;

  // Counted before the interval check, so the tick that closes an interval belongs to it: 31
  // frames in 0.52 seconds give 59.6, rounded up to 60.
  ++frames_;
  const float now = Time::Real();
  const float interval = Const::DebugPerformance ? std::max(updateInterval, kQuietInterval) : updateInterval;
  if (now <= lastTime_ + interval) return;

  label->SetText(
      UtilEx::ConvertIntToStringNoGC_0_To_100(Math::CeilToInt(static_cast<float>(frames_) / (now - lastTime_))));
  frames_ = 0;
  lastTime_ = now;
}

// Needs the label set beforehand: without it enableShow_ stays false and Tick writes nothing, even
// if a label is set later.
void ShowMemory::Created() {
  if (!label) return;
  label->SetText("");
  enableShow_ = Memory::IsMeasured();
}

void ShowMemory::Tick() {
  const float now = Time::Real();
  if (Const::DebugPerformance || !label || !enableShow_ || now <= lastUpdateTime_ + updateInterval) return;

  label->SetText(Format(TEXT_FORMAT, Memory::Reserved() / OneMegaBytes, Memory::Allocated() / OneMegaBytes));
  lastUpdateTime_ = now;
}

}  // namespace quillmoor
