#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/core/format.hpp"
#include "engine/core/types/enum.hpp"

namespace engine {

enum class LogLevel { Error, Assert, Warning, Log, Exception };
ENGINE_ENUM(LogLevel, Error, Assert, Warning, Log, Exception);

/// The process-wide logger; any thread may use it. `Log::Error("no row {0}", id)` formats like `Format`, while a lone
/// argument is plain text, so it may hold braces. Nothing is formatted for a level that the filter stops.
class Log {
 public:
  using Callback = std::function<void(LogLevel level, std::string_view message)>;

  /// Calls back for every message that is written, for as long as it lives. Calls come on the thread that logged, one
  /// at a time; what a callback logs itself is written but not reported to the callbacks again.
  class Listener {
   public:
    explicit Listener(Callback callback);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
  };

  /// Takes what this thread logs while it lives, in place of writing it, so that its owner can decide what to write.
  /// Holds nest, the newest taking; what its callback logs goes to the one before it, or is written.
  class Hold {
   public:
    explicit Hold(Callback callback);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    friend class Log;
    Callback callback_;
    Hold* outer_;
  };

  template <class... Args>
  static void Write(LogLevel level, std::string_view text, const Args&... args) {
    if (Allows(level)) Emit(level, text, {FormatArg(args)...});
  }

  template <class... Args>
  static void Error(std::string_view text, const Args&... args) {
    Write(LogLevel::Error, text, args...);
  }

  template <class... Args>
  static void Warning(std::string_view text, const Args&... args) {
    Write(LogLevel::Warning, text, args...);
  }

  template <class... Args>
  static void Info(std::string_view text, const Args&... args) {
    Write(LogLevel::Log, text, args...);
  }

  /// Writes the exception's message.
  static void Exception(const std::exception& exception);

  /// Whether a message of this level would be written. Exceptions pass every filter; the filter `Exception` passes
  /// nothing else.
  static bool Allows(LogLevel level);

  static bool IsEnabled();
  static void SetEnabled(bool enabled);  ///< On at first.
  static LogLevel Filter();
  static void SetFilter(LogLevel filter);  ///< `LogLevel::Log`, everything, at first.

  /// Whether messages are also printed on standard error. On at first.
  static void SetConsoleOutput(bool enabled);

 private:
  static void Emit(LogLevel level, std::string_view text, std::initializer_list<FormatArg> args);
};

}  // namespace engine
