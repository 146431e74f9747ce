/*
 * Filters messages and sends each one either to the calling thread's newest `Hold` or to standard
 * error and the listeners. The templates in the header ask `Allows` first, then `Emit` formats the
 * text and picks the route, and `Deliver` does the writing. The settings are atomics read without
 * a lock, holds belong to one thread, and the listeners share one mutex that stays locked while
 * their callbacks run.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

std::atomic<bool> logEnabled = true;
std::atomic<bool> consoleOutput = true;
std::atomic<LogLevel> logFilter = LogLevel::Log;
// Top of this thread's stack of holds, linked through `outer_`. Holds must end in reverse order on
// the thread that made them, because the destructor just puts `outer_` back.
thread_local Log::Hold* currentHold = nullptr;

struct Subscription {
  const Log::Listener* listener;  ///< Null once the listener is gone.
  Log::Callback callback;
};

struct Listeners {
  // Recursive, since a callback may log, or create or destroy a listener, while its own thread
  // holds the lock.
  std::recursive_mutex mutex;
  std::vector<std::shared_ptr<Subscription>> subscriptions;
  bool notifying = false;
};

/// Never destroyed, so that static destructors and late threads can still log.
Listeners& GetListeners() {
  static auto& listeners = *new Listeners;
  return listeners;
}

void PrintLine(LogLevel level, std::string_view message) {
  const std::string line = Format("[{0}] {1}\n", level, message);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Deliver(LogLevel level, std::string_view message) {
  Listeners& listeners = GetListeners();
  const std::scoped_lock lock(listeners.mutex);
  if (consoleOutput) PrintLine(level, message);
  // Only a callback's own logging can find this set, as other threads wait for the mutex. Going on
  // would let a callback that logs call itself without end.
  if (listeners.notifying) return;

  listeners.notifying = true;
  // Callbacks may change the list, so the loop runs over a copy whose shared pointers keep each
  // subscription alive. A listener added meanwhile waits for the next message; a removed one is
  // skipped by its null pointer.
  for (const auto snapshot = listeners.subscriptions; const auto& subscription : snapshot) {
    try {
      if (subscription->listener) subscription->callback(level, message);
    } catch (const std::exception& exception) {
      PrintLine(LogLevel::Exception, exception.what());
    }
  }
  listeners.notifying = false;
}

}  // namespace

Log::Listener::Listener(Callback callback) {
  Listeners& listeners = GetListeners();
  const std::scoped_lock lock(listeners.mutex);
  listeners.subscriptions.push_back(std::make_shared<Subscription>(Subscription{this, std::move(callback)}));
}

Log::Listener::~Listener() {
  Listeners& listeners = GetListeners();
  const std::scoped_lock lock(listeners.mutex);
  // The pointer is cleared before the erase because a snapshot in `Deliver` may still hold the
  // subscription.
  const auto own = std::ranges::find(listeners.subscriptions, this, &Subscription::listener);
  (*own)->listener = nullptr;
  listeners.subscriptions.erase(own);
}

Log::Hold::Hold(Callback callback) : callback_(std::move(callback)), outer_(currentHold) { currentHold = this; }

Log::Hold::~Hold() { currentHold = outer_; }

void Log::Exception(const std::exception& exception) { Write(LogLevel::Exception, exception.what()); }

bool Log::Allows(LogLevel level) {
  // Read once, so that both comparisons see the same filter. Levels compare in order of
  // declaration: `Warning` lets through Error, Assert and Warning, but not Log.
  const LogLevel filter = logFilter;
  return logEnabled && (level == LogLevel::Exception || (filter != LogLevel::Exception && level <= filter));
}

bool Log::IsEnabled() { return logEnabled; }
void Log::SetEnabled(bool enabled) { logEnabled = enabled; }
LogLevel Log::Filter() { return logFilter; }
void Log::SetFilter(LogLevel filter) { logFilter = filter; }
void Log::SetConsoleOutput(bool enabled) { consoleOutput = enabled; }

void Log::Emit(LogLevel level, std::string_view text, std::initializer_list<FormatArg> args) {
  std::string message;
  if (args.size() > 0) {
    AppendFormat(message, text, args);
    // The view now points into the local `message`, so a callback that keeps the text must copy
    // it.
    text = message;
  }
  Hold* const hold = currentHold;
  if (!hold) return Deliver(level, text);

  // What the callback logs is written, or handed to an older hold.
  struct Restore {
    Hold* hold;
    ~Restore() { currentHold = hold; }
  } const restore{hold};
  // `restore` puts the hold back even when the callback throws.
  currentHold = hold->outer_;
  hold->callback_(level, text);
}

}  // namespace engine
