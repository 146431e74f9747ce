#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/format.hpp"

namespace quillmoor {

/// Formats into a buffer of its own, which every call rewrites in place: no allocation within the capacity.
class StrNoGC {
 public:
  explicit StrNoGC(std::size_t capacity) { builder_.reserve(capacity); }

  /// Always the same string; copy it to keep it past the next call.
  template <class... Args>
  const std::string& Format(std::string_view format, const Args&... args) {
    builder_.clear();
    engine::AppendFormat(builder_, format, {engine::FormatArg(args)...});
    return builder_;
  }

 private:
  std::string builder_;
};

/// Formats the short texts that the HUD makes every frame, allocating at most the result. Main thread only.
class StrExt {
 public:
  static constexpr std::size_t maxLength = 100;  ///< In characters, not bytes.

  /// Throws std::out_of_range for a result longer than maxLength.
  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    return Checked(Builder().Format(format, args...));
  }

 private:
  static StrNoGC& Builder();
  static const std::string& Checked(const std::string& text);
};

}  // namespace quillmoor
