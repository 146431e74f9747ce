/*
 * Collects log messages on whichever thread writes them and lists them in an ImGui window. While a
 * LogReceiver is enabled, its listener hands messages to Receive, which stores them under mutex_.
 * LogViewer::DebugGui finds the receiver on the same object and draws a copy of the entries, so
 * the lock is not held while drawing. Disabling stops the intake but keeps what was stored.
 */
#include "engine/graphics/debug/log_viewer.hpp"

#include <imgui.h>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/private/debug_gui_frame.hpp"

namespace engine {
namespace {

/// A window holds at most 65536 vertices, so the glyphs that it can show at once are limited.
constexpr std::size_t kLongestEntry = 2000;

ImVec4 ColorOf(LogLevel level) {
  if (level == LogLevel::Log) return {0.9f, 0.9f, 0.9f, 1};
  return level == LogLevel::Warning ? ImVec4{1, 0.85f, 0.3f, 1} : ImVec4{1, 0.4f, 0.35f, 1};
}

}  // namespace

ENGINE_TYPE(LogReceiver, Component) { type.Field("capacity", &LogReceiver::capacity); }

ENGINE_TYPE(LogViewer, Component) {
  type.Field("startOpen", &LogViewer::startOpen)
      .Field("showErrors", &LogViewer::showErrors)
      .Field("showWarnings", &LogViewer::showWarnings)
      .Field("showMessages", &LogViewer::showMessages);
}

std::deque<LogReceiver::Entry> LogReceiver::Entries() const {
  const std::lock_guard lock(mutex_);
  return entries_;
}

void LogReceiver::Clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
}

void LogReceiver::Enabled() {
  // The limit is captured by value, so a logging thread does not read capacity while it is being
  // changed. A capacity of 0 or below keeps one entry.
  const std::size_t limit = std::max(capacity, 1);
  listener_.emplace([this, limit](LogLevel level, std::string_view text) { Receive(level, text, limit); });
}

void LogReceiver::Disabled() { listener_.reset(); }

void LogReceiver::Receive(LogLevel level, std::string_view text, std::size_t limit) {
  // Cut before the comparison, so messages that agree in their first 2000 bytes count as repeats.
  text = text.substr(0, kLongestEntry);
  const std::lock_guard lock(mutex_);
  if (!entries_.empty() && entries_.back().level == level && entries_.back().text == text) {
    ++entries_.back().repeats;
    return;
  }
  entries_.push_back({level, std::string(text)});
  while (entries_.size() > limit) entries_.pop_front();
}

void LogViewer::DebugGui() {
  const Ref<LogReceiver> receiver = GetComponent<LogReceiver>();
  if (!receiver || !IsDebugGuiOpen()) return;

  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  // These apply only the first time ImGui sees the window, so startOpen does not override the
  // user's later folding.
  ImGui::SetNextWindowPos({screen.x * 0.55f, 0}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({screen.x * 0.45f, screen.y * 0.5f}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowCollapsed(!startOpen, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Log")) {
    if (ImGui::Button("Clear")) receiver->Clear();
    for (const auto& [label, flag] :
         {std::pair{"Errors", &showErrors}, {"Warnings", &showWarnings}, {"Messages", &showMessages}}) {
      ImGui::SameLine();
      ImGui::Checkbox(label, flag);
    }
    ShowEntries(*receiver);
  }
  ImGui::End();
}

bool LogViewer::Shows(LogLevel level) const {
  if (level == LogLevel::Log) return showMessages;
  return level == LogLevel::Warning ? showWarnings : showErrors;
}

void LogViewer::ShowEntries(const LogReceiver& receiver) const {
  ImGui::BeginChild("entries");
  ImGui::PushTextWrapPos();
  for (const LogReceiver::Entry& entry : receiver.Entries()) {
    if (!Shows(entry.level)) continue;
    const std::string text = entry.repeats > 1 ? Format("{0} (x{1})", entry.text, entry.repeats) : entry.text;
    // Printed through "%s", since a message may itself hold percent signs.
    ImGui::TextColored(ColorOf(entry.level), "%s", text.c_str());
  }
  ImGui::PopTextWrapPos();
  // The maximum still stems from the last frame's content, so this tells whether the view was at
  // the end before new entries came. If so it follows them; if scrolled up, it stays.
  const bool atTheEnd = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
  if (atTheEnd) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
}

}  // namespace engine
