/*
 * Keeps each logged message with its level until a test takes it. The listener appends to one list
 * under a mutex that the readers lock too, so other threads may log meanwhile. What is taken is
 * gone for later calls.
 */
#include "support/log_capture.hpp"

#include <algorithm>

namespace engine {

LogCapture::LogCapture()
    : listener_([this](LogLevel level, std::string_view message) {
        // listener_ is the last member, so the mutex and the list exist before it and outlive it.
        const std::lock_guard lock(mutex_);
        entries_.push_back({level, std::string(message)});
      }) {}

std::vector<std::string> LogCapture::TakeErrors() {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> errors;
  std::erase_if(entries_, [&](const Entry& entry) {
    if (entry.level == LogLevel::Warning || entry.level == LogLevel::Log) return false;
    errors.push_back(entry.text);
    return true;
  });
  return errors;
}

int LogCapture::Take(std::string_view text) {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::erase_if(entries_, [&](const Entry& entry) { return entry.text.find(text) != text.npos; }));
}

std::vector<std::string> LogCapture::TakeAll() {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> messages;
  for (Entry& entry : entries_) messages.push_back(std::move(entry.text));
  entries_.clear();
  return messages;
}

bool LogCapture::Contains(std::string_view text) const {
  // Messages() locks the mutex itself; locking it here too would deadlock.
  return std::ranges::any_of(Messages(), [&](const std::string& message) { return message.find(text) != text.npos; });
}

std::vector<std::string> LogCapture::Messages() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> messages;
  for (const Entry& entry : entries_) messages.push_back(entry.text);
  return messages;
}

}  // namespace engine
