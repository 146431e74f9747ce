#pragma once

#include <memory>
#include <stdexcept>

namespace engine {

struct ScriptReference;

/// An error raised by a script. Its text is the script's message followed by the traceback.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Keeps a Lua table or function alive. Handles are equal when they name the same Lua value. Using an empty one throws
/// `NullReference`; once the interpreter has closed a handle reads nothing and does nothing. Handles may be copied and
/// destroyed on any thread, but used only on the main one.
class ScriptHandle {
 public:
  ScriptHandle() = default;
  ScriptHandle(std::nullptr_t) {}
  explicit ScriptHandle(std::shared_ptr<void> reference) : reference_(std::move(reference)) {}

  /// True when the handle is not empty, even if its interpreter has closed.
  explicit operator bool() const { return reference_ != nullptr; }
  /// True when the handle is not empty and its interpreter has closed.
  bool IsExpired() const;

  bool operator==(const ScriptHandle&) const = default;

  /// For `Value`.
  const std::shared_ptr<void>& Target() const { return reference_; }

 protected:
  /// Null once the interpreter has closed.
  const ScriptReference* Open() const;

 private:
  std::shared_ptr<void> reference_;
};

}  // namespace engine
