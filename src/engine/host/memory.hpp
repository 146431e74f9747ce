#pragma once

#include <cstdint>

#include "engine/core/event.hpp"

namespace engine {

/// The process's memory, in bytes.
class Memory {
 public:
  /// False when the heap keeps no statistics, as under a sanitizer; Allocated and Reserved are then meaningless.
  static bool IsMeasured();

  /// Handed out by the heap and not yet freed.
  static std::int64_t Allocated();
  /// Taken from the system by the heap, in use or not.
  static std::int64_t Reserved();
  /// The most physical memory that the whole process has had so far.
  static std::int64_t PeakResident();

  /// Gives freed memory back to the system.
  static void Trim();

  /// Raised on the main thread when the system asks the program to make room.
  static Event<>& RunningLow();
};

}  // namespace engine
