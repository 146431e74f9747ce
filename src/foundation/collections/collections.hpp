#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillmoor {

/// A view through which a map can be read but not changed. Later changes of the map show through it, and the map has
/// to outlive it.
template <class Map>
class ReadOnlyDictionary {
 public:
  using Key = typename Map::key_type;
  using Mapped = typename Map::mapped_type;

  explicit ReadOnlyDictionary(const Map& dictionary) : dictionary_(&dictionary) {}
  explicit ReadOnlyDictionary(Map&&) = delete;

  static constexpr bool IsReadOnly() { return true; }
  std::size_t Count() const { return dictionary_->size(); }
  bool ContainsKey(const Key& key) const { return dictionary_->contains(key); }

  bool Contains(const Key& key, const Mapped& value) const {
    const Mapped* found = TryGetValue(key);
    return found && *found == value;
  }

  /// Null for an absent key.
  const Mapped* TryGetValue(const Key& key) const {
    const auto found = dictionary_->find(key);
    return found == dictionary_->end() ? nullptr : &found->second;
  }

  /// Throws std::out_of_range for an absent key.
  const Mapped& operator[](const Key& key) const { return dictionary_->at(key); }

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const auto& entry : *dictionary_) keys.push_back(entry.first);
    return keys;
  }

  std::vector<Mapped> Values() const {
    std::vector<Mapped> values;
    for (const auto& entry : *dictionary_) values.push_back(entry.second);
    return values;
  }

  template <class OutputIterator>
  void CopyTo(OutputIterator target) const {
    std::copy(begin(), end(), target);
  }

  auto begin() const { return dictionary_->begin(); }
  auto end() const { return dictionary_->end(); }

  [[noreturn]] void Add(const Key&, const Mapped&) { Refuse(); }
  [[noreturn]] void Set(const Key&, const Mapped&) { Refuse(); }
  [[noreturn]] void Remove(const Key&) { Refuse(); }
  [[noreturn]] void Clear() { Refuse(); }

 private:
  [[noreturn]] static void Refuse() { throw std::logic_error("This dictionary is read-only"); }

  const Map* dictionary_;
};

/// A map with two keys. `map[key1]` adds an empty inner map when there is none.
template <class Key1, class Key2, class Mapped>
class MultiKeyDictionary : public std::map<Key1, std::map<Key2, Mapped>> {
 public:
  /// Adds nothing.
  bool ContainsKey(const Key1& key1, const Key2& key2) const {
    const auto inner = this->find(key1);
    return inner != this->end() && inner->second.contains(key2);
  }
};

/// Counts the holders of something, and complains about a release too many instead of going below zero.
class Counter {
 public:
  void Increase() { ++count_; }
  void Decrease();
  void Reset() { count_ = 0; }
  bool IsValid() const { return count_ > 0; }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

/// Texts that any part of the game may leave for any other, for the life of the process. Main thread only.
namespace Global {
/// Throws std::invalid_argument when the name is taken.
void AddValue(const std::string& name, std::string value);
std::optional<std::string> GetValue(const std::string& name);
void RemoveValue(const std::string& name);
void ClearShareVars();
}  // namespace Global

}  // namespace quillmoor
