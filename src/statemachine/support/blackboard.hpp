#pragma once

#include <unordered_map>

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The keys of a room's blackboard.
namespace RoomBlackboardKey {
inline constexpr int GROUP_CURRENT_WAYPOINT = 1;
inline constexpr int MIGRATE_COMPLETED = 2;
}  // namespace RoomBlackboardKey

/// Values of any kind that states, triggers and rooms leave for one another. Reading one is a strict cast.
class BlackboardMemory {
 public:
  static constexpr float kNeverExpires = -1.0f;

  /// The value is readable for `expirdTime` seconds of game time, or for good when that is negative.
  void SetValue(int key, Value value, float expirdTime = kNeverExpires);
  bool HasValue(int key) const { return Find(key) != nullptr; }

  template <class T>
  std::optional<T> TryGetValue(int key) const {
    const Value* value = Find(key);
    return value ? std::optional<T>(value->As<T>()) : std::nullopt;
  }
  template <class T>
  T GetValue(int key, T defaultValue = {}) const {
    return TryGetValue<T>(key).value_or(std::move(defaultValue));
  }

  void DelValue(int key) { items_.erase(key); }
  void Clear() { items_.clear(); }

 private:
  struct BlackboardItem {
    bool IsValueValid() const;

    Value value;
    float expiredTime;
  };

  const Value* Find(int key) const;

  std::unordered_map<int, BlackboardItem> items_;
};

/// A character's memory of numbers and texts; overwriting an entry allocates nothing. Absent keys read as neutral.
class BloackboardMemoryNoGC {
 public:
  void SetIntegerValue(int key, int value) { integerValues_[key] = value; }
  void SetFloatValue(int key, float value) { floatValues_[key] = value; }
  void SetStringValue(int key, std::string_view value) { stringValues_[key] = value; }

  int GetIntegerValue(int key) const;
  float GetFloatValue(int key) const;
  const std::string& GetStringValue(int key) const;

 private:
  std::unordered_map<int, int> integerValues_;
  std::unordered_map<int, float> floatValues_;
  std::unordered_map<int, std::string> stringValues_;
};

}  // namespace quillmoor
