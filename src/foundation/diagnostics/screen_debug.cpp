/*
 * Turns logged errors, asserts and exceptions into a scrolling on-screen list. FirstTick fixes the
 * layout and subscribes to the log; the listener hands each listed message, with the stack of its
 * logging call, to HandleLog on the main thread. HandleLog places it below the previous entry in
 * list coordinates, and DebugGui subtracts the scroll position when drawing.
 */
#include "foundation/diagnostics/screen_debug.hpp"

#include <algorithm>
#include <thread>

#include "engine/core/stack_trace.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/debug/debug_gui.hpp"
#include "engine/host/screen.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {
namespace {

bool IsListed(LogLevel level) { return level != LogLevel::Warning && level != LogLevel::Log; }

Color ColorOf(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
    case LogLevel::Assert: return Color::red;
    case LogLevel::Warning: return Color::yellow;
    case LogLevel::Exception: return Color::magenta;
    default: return Color::white;
  }
}

/// Messages arrive outside the GUI's frame, where its font cannot be asked, so this goes by a generous letter width.
float WrappedHeight(std::string_view text, float width, int fontSize) {
  // At width 960 and size 27 a letter counts as 16.2, so 59 fit in a row; a line of 130 letters
  // then takes 1 + 130 / 59 = 3 rows, 81 high. An empty line still takes one row.
  const float size = static_cast<float>(fontSize);
  const auto lettersPerRow = static_cast<std::size_t>(std::max(1, Math::FloorToInt(width / (0.6f * size))));
  std::size_t rows = 0;
  for (const std::string_view line : Split(text, '\n')) rows += 1 + line.size() / lettersPerRow;
  return static_cast<float>(rows) * size;
}

}  // namespace

LogElement::LogElement(std::string text, LogLevel level, float width)
    : content(std::move(text)),
      style{Screen::Height() / 40, ColorOf(level)},
      rect{0.0f, 0.0f, width, WrappedHeight(content, width, style.fontSize)} {}

void LogElement::Render(float scroll) const {
  engine::DebugGui::Label({rect.x, rect.y - scroll, rect.width, rect.height}, content, style.color,
                          static_cast<float>(style.fontSize));
}

ENGINE_TYPE(ScreenDebug, Component) { type.Field("showLog", &ScreenDebug::showLog); }

void ScreenDebug::FirstTick() {
  screenWidth_ = static_cast<float>(Screen::Width() / 2);
  screenHeight_ = static_cast<float>(Screen::Height() / 2);
  viewRect_ = {0.0f, 0.0f, screenWidth_ + 20.0f, screenHeight_};
  buttonRect_ = {screenWidth_ + 30.0f, 0.0f, 60.0f, 30.0f};
  if (showLog) Listen();
}

void ScreenDebug::Listen() {
  // The thread that calls Listen counts as the main one, so FirstTick has to run there.
  listener_.emplace([self = Ref(this), mainThread = std::this_thread::get_id()](LogLevel level, std::string_view text) {
    if (!IsListed(level)) return;
    // Text and stack are captured now: the text is only a view, and a stack taken inside a queued
    // handler would no longer show the logging call.
    const auto handle = Guarded(self, [self, level, message = std::string(text), stack = CurrentStackTrace()] {
      self->HandleLog(message, stack, level);
    });
    if (std::this_thread::get_id() == mainThread) return handle();
    DispatcherEx::RunOnMainThread(handle);
  });
}

void ScreenDebug::HandleLog(std::string_view message, std::string_view stackTrace, LogLevel level) {
  if (!IsListed(level)) return;
  // Dropping the oldest entry moves no other: positions stay as assigned, and totalheight_ keeps
  // growing.
  if (logList_.size() == kMaxEntries) logList_.pop_front();

  LogElement& entry = logList_.emplace_back(Format("{0}\n{1}", message, stackTrace), level, screenWidth_);
  entry.SetHpos(totalheight_);
  totalheight_ += entry.rect.height;
  // Negative while the list is shorter than the view; DebugGui clamps that to 0.
  scrollview_.y = totalheight_ - screenHeight_;
}

void ScreenDebug::DebugGui() {
  if (logList_.empty()) return;
  // Comes before the folded check, or a folded list could not be opened again.
  if (engine::DebugGui::Button(buttonRect_, folded_ ? "Show" : "Hide")) folded_ = !folded_;
  if (folded_) return;

  // An entry taller than the view shows its message rather than the far end of its stack.
  const float scroll = std::clamp(scrollview_.y, 0.0f, logList_.back().rect.y);
  engine::DebugGui::Box(viewRect_);
  for (const LogElement& entry : logList_) {
    if (entry.rect.Max().y > scroll) entry.Render(scroll);
  }
}

}  // namespace quillmoor
