/*
 * Gathers memory figures and shows them as a panel or a log line. DebugGui has ReadRows build
 * fresh title and value texts on each call and sizes its box from their number, so an added row
 * needs no layout change. LogCurrentMemory works without a component, while the script heap's peak
 * belongs to the component and advances only when ReadRows runs.
 */
#include "foundation/diagnostics/profiler_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/debug/debug_gui.hpp"
#include "engine/host/memory.hpp"
#include "foundation/diagnostics/performance_profiler.hpp"
#include "framework/lua_manager.hpp"

namespace quillmoor {
namespace {

constexpr float kMargin = 10.0f;
constexpr float kRowHeight = 20.0f;
constexpr float kValueWidth = 140.0f;

// The cast to double comes before the division, so the fraction survives: 1572864 bytes give 1.5.
std::string Megabytes(std::int64_t bytes) {
  return Format("{0} MB", ToText(static_cast<double>(bytes) / ProfilerManager::OneMegaBytes, "F3"));
}

std::int64_t ScriptHeapBytes() {
  const Ref<LuaManager> lua = LuaManager::Find();
  // Lua reports its count in kilobytes, hence the factor 1024 to get bytes. Without a LuaManager
  // the heap reads as 0.
  return lua ? lua->Evaluate<std::int64_t>("return collectgarbage('count') * 1024") : 0;
}

}  // namespace

ENGINE_TYPE(ProfilerManager, Component) {}

void ProfilerManager::LogCurrentMemory() {
  Log::Info("[Profiler] current Memory [Total: {0}MB]  [Used: {1}MB]", Memory::Reserved() / OneMegaBytes,
            Memory::Allocated() / OneMegaBytes);
}

std::vector<ProfilerManager::Row> ProfilerManager::ReadRows() {
  // Each counter is read once, so the rows that reuse a figure, and the difference of reserved and
  // allocated, agree with each other.
  const std::int64_t allocated = Memory::Allocated();
  const std::int64_t reserved = Memory::Reserved();
  const std::int64_t scriptHeap = ScriptHeapBytes();
  // Updated before the rows are built, so the peak shown is never below the current size. A peak
  // between two calls goes unseen.
  scriptHeapPeak_ = std::max(scriptHeapPeak_, scriptHeap);

  // The heap's statistics cannot be switched off, and the engine writes no profile to a file.
  return {
      {"Supported:", ToText(Memory::IsMeasured())},
      {"Enabled:", ToText(Memory::IsMeasured())},
      {"Enable Binary Log:", "False"},
      {"Area Count:", ToText(PerformanceProfiler::times().size())},
      {"Max Used Memory:", ToText(Memory::PeakResident())},
      {"Lua Used Size:", Megabytes(scriptHeap)},
      {"Lua Heap Peak:", Megabytes(scriptHeapPeak_)},
      {"Used Heap Size:", Megabytes(allocated)},
      {"Total Allocated Memory:", Megabytes(allocated)},
      {"Total Reserved Memory:", Megabytes(reserved)},
      {"Total Unused Reserved Memory:", Megabytes(reserved - allocated)},
  };
}

void ProfilerManager::DebugGui() {
  const std::vector<Row> rows = ReadRows();
  // The extra row makes room for the title: 11 rows give 20 * 12 + 2 * 10 = 260.
  const float height = kRowHeight * static_cast<float>(rows.size() + 1) + 2 * kMargin;
  engine::DebugGui::Box({kMargin, kMargin, TitleWidth + kValueWidth + 2 * kMargin, height},
                        "<b>Profiler Information</b>");

  float y = 2 * kMargin;
  for (const Row& row : rows) {
    // Advancing before drawing keeps the title's row free. The first label sits at y = 40 and the
    // eleventh at 240, ending at 260 inside a box that reaches 270.
    y += kRowHeight;
    engine::DebugGui::Label({2 * kMargin, y, TitleWidth, kRowHeight}, row.title);
    engine::DebugGui::Label({2 * kMargin + TitleWidth, y, kValueWidth, kRowHeight}, row.value);
  }
}

}  // namespace quillmoor
