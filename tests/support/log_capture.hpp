#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {

/// Collects what is logged, from any thread, while it lives.
class LogCapture {
 public:
  LogCapture();

  /// Gives the errors and exceptions logged so far, and forgets them.
  std::vector<std::string> TakeErrors();
  /// Forgets the messages of any level that hold this text, and gives how many there were.
  int Take(std::string_view text);
  /// Gives the messages of every level, and forgets them.
  std::vector<std::string> TakeAll();
  bool Contains(std::string_view text) const;
  /// The messages of every level that have not been taken.
  std::vector<std::string> Messages() const;

 private:
  struct Entry {
    LogLevel level;
    std::string text;
  };

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  Log::Listener listener_;
};

}  // namespace engine
