#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/prelude.hpp"

namespace quillmoor {

/// A small map from text that keeps insertion order and can be walked by index.
template <class T>
class KeyedList : public std::vector<std::pair<std::string, T>> {
 public:
  /// Null when the key is absent.
  T* Find(std::string_view key) {
    const auto entry = Position(key);
    return entry != this->end() ? &entry->second : nullptr;
  }

  const T* Find(std::string_view key) const { return const_cast<KeyedList*>(this)->Find(key); }

  /// Replaces the value in its place, or appends the key.
  void Set(std::string_view key, T value) {
    if (T* existing = Find(key)) {
      *existing = std::move(value);
    } else {
      this->emplace_back(key, std::move(value));
    }
  }

  bool Remove(std::string_view key) {
    const auto entry = Position(key);
    if (entry == this->end()) return false;
    this->erase(entry);
    return true;
  }

 private:
  auto Position(std::string_view key) { return std::ranges::find(*this, key, &std::pair<std::string, T>::first); }
};

}  // namespace quillmoor
