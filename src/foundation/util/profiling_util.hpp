/*
 * Wraps the profilers in short functions to start, record, stop, dump and reset them. A started
 * profiler is handed back by value, and the caller keeps it and passes it to the matching stop
 * function.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/format.hpp"
#include "foundation/diagnostics/performance_profiler.hpp"

/// Shortcuts to the profilers.
namespace quillmoor::UtilEx {

inline PerformanceProfiler StartProfiler(std::string tag) { return PerformanceProfiler(std::move(tag)); }
inline void StopProfiler(PerformanceProfiler& profiler) { profiler.Stop(); }
inline void ResetAllProfilers() { PerformanceProfiler::ResetAll(); }

// The dump must come first, since the reset clears what it prints.
inline void DumpProfilersAndReset() {
  PerformanceProfiler::DumpTops();
  PerformanceProfiler::ResetAll();
}

/// Wraps a callback so as to measure the time from now until it is called.
template <class Action>
auto ProfiledCb(std::string tag, Action action) {
  // The profiler starts as the lambda is created and stops before the action runs, so the action's
  // own time is not counted. The lambda is mutable because stopping changes the captured profiler,
  // and the action's result is dropped.
  return [profiler = StartProfiler(std::move(tag)), action = std::move(action)](auto&&... args) mutable -> void {
    profiler.Stop();
    action(std::forward<decltype(args)>(args)...);
  };
}

inline SimpleProfiler StartSimpleProfiler(std::string label) { return SimpleProfiler(std::move(label)).Begin(); }

template <class... Args>
SimpleProfiler StartSimpleProfilerFormat(std::string_view label, const Args&... args) {
  // Without arguments the label is taken as it stands, so braces in it are not read as
  // placeholders.
  return StartSimpleProfiler(sizeof...(Args) == 0 ? std::string(label) : engine::Format(label, args...));
}

inline void RecordSimpleProfiler(SimpleProfiler& profiler, std::string label) { profiler.Record(std::move(label)); }
inline void StopSimpleProfiler(SimpleProfiler& profiler) { profiler.End(); }

}  // namespace quillmoor::UtilEx
