/*
 * Measures real time in two independent ways. PerformanceProfiler files spans by tag in a table
 * shared by its instances; MergeFrames joins the overlapping ones and sums them, and DumpTops logs
 * the largest sums. SimpleProfiler keeps its own list of labelled times and logs it at End.
 */
#include "foundation/diagnostics/performance_profiler.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {
namespace {

using Frame = PerformanceProfiler::Frame;

constexpr std::size_t kReportedTags = 20;

std::map<std::string, PerformanceProfiler::Info>& Times() {
  static std::map<std::string, PerformanceProfiler::Info> times;
  return times;
}

// Sorting by start means that a span can only overlap the last merged one. The spans 0-3, 1-2, 2-5
// and 5-6 become 0-5 and 5-6; max keeps the end at 3 when 1-2 is taken in.
std::vector<Frame> Merge(std::vector<Frame> frames) {
  std::ranges::sort(frames, {}, &Frame::start);
  std::vector<Frame> merged;
  for (const Frame& frame : frames) {
    if (!merged.empty() && frame.start < merged.back().end) {
      merged.back().end = std::max(merged.back().end, frame.end);
    } else {
      merged.push_back(frame);
    }
  }
  return merged;
}

}  // namespace

PerformanceProfiler::PerformanceProfiler(std::string tag) : tag_(std::move(tag)), frame_{.start = Time::Real()} {
  // The tag is entered at the start, so it is listed even before a span ends. An existing entry
  // keeps its frames.
  Times().try_emplace(tag_);
}

void PerformanceProfiler::Stop() {
  frame_.end = Time::Real();
  // Uses find rather than operator[], which would bring back a tag that ResetAll has dropped.
  if (const auto found = Times().find(tag_); found != Times().end()) found->second.frames.push_back(frame_);
}

void PerformanceProfiler::ResetAll() { Times().clear(); }

const std::map<std::string, PerformanceProfiler::Info>& PerformanceProfiler::times() { return Times(); }

void PerformanceProfiler::MergeFrames() {
  for (auto& [tag, info] : Times()) {
    // Starts again from the raw frames and a zero sum, so repeated calls do not count a span
    // twice.
    info.mergedFrames = Merge(info.frames);
    info.time = 0.0f;
    for (const Frame& frame : info.mergedFrames) info.time += frame.end - frame.start;
  }
}

void PerformanceProfiler::DumpTops() {
  MergeFrames();
  DumpImp();
}

void PerformanceProfiler::DumpImp() {
  if (!Log::Allows(LogLevel::Log)) return;

  std::vector<const std::pair<const std::string, Info>*> tops;
  for (const auto& entry : Times()) tops.push_back(&entry);
  std::ranges::sort(tops, std::greater(), [](const auto* entry) { return entry->second.time; });
  // The minimum keeps resize from padding the list with null pointers: 7 tags stay 7, and 30 are
  // cut to 20.
  tops.resize(std::min(tops.size(), kReportedTags));

  std::string report = "===========[Porfilers]============";
  for (const auto* entry : tops) {
    const auto& [tag, info] = *entry;
    // The call count comes from the raw frames, so overlapping spans count separately here
    // although their time is merged.
    AppendFormat(report, "\n{0,-40} took {1:F2}, called {2}", {tag, info.time, info.frames.size()});
  }
  Log::Info(report + "\n================================");
}

SimpleProfiler& SimpleProfiler::Begin() {
  startTime_ = Time::Real();
  return *this;
}

SimpleProfiler& SimpleProfiler::Record(std::string label) {
  records_.push_back({std::move(label), Time::Real()});
  return *this;
}

SimpleProfiler& SimpleProfiler::End() {
  Record("Total");

  static std::string report;
  report.clear();
  AppendFormat(report, "[Profiling] {0} : ", {label_});
  for (const RecordData& record : records_) {
    // Times are cumulative: steps recorded 2 and 5 seconds after Begin print as 2 and 5, not 2 and
    // 3.
    AppendFormat(report, "{0} - {1:0.000}; ", {record.label, record.time - startTime_});
  }
  // Emptied so that the next run of the same profiler does not repeat these steps.
  records_.clear();
  Log::Info(report);
  return *this;
}

}  // namespace quillmoor
