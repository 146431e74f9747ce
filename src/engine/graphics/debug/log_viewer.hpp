#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Keeps the latest log messages, from any thread, for as long as it is enabled.
class LogReceiver : public Component {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
    int repeats = 1;  ///< The same message in a row is kept once.
  };

  /// A copy, oldest first.
  std::deque<Entry> Entries() const;
  void Clear();

  int capacity = 500;  ///< Read when the component is enabled.

  void Enabled() override;
  void Disabled() override;

 private:
  void Receive(LogLevel level, std::string_view text, std::size_t limit);

  mutable std::mutex mutex_;
  std::deque<Entry> entries_;
  std::optional<Log::Listener> listener_;
};

/// Shows the messages of the `LogReceiver` on its object, in a window that starts folded up in a corner of the screen.
class LogViewer : public Component {
 public:
  bool startOpen = false;
  bool showErrors = true;
  bool showWarnings = true;
  bool showMessages = true;

  void DebugGui() override;

 private:
  bool Shows(LogLevel level) const;
  void ShowEntries(const LogReceiver& receiver) const;
};

}  // namespace engine
