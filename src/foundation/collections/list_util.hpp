#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/math/random.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::UtilEx {

/// The element at `index`, the last one for an index past the end, and `fallback` for an empty list.
template <class T>
T GetValueByIndex(const std::vector<T>& list, int index, std::type_identity_t<T> fallback = {}) {
  if (list.empty()) return fallback;
  return index >= std::ssize(list) ? list.back() : list.at(index);
}

template <class T>
void Swap(T& a, T& b) {
  std::swap(a, b);
}

}  // namespace quillmoor::UtilEx

namespace quillmoor::CommonExtern {

/// A random element, or `fallback` for an empty list.
template <class T>
T Sample(const std::vector<T>& list, std::type_identity_t<T> fallback = {}) {
  return list.empty() ? fallback : list[Random::Range(0, static_cast<int>(list.size()))];
}

/// Swaps every element with one drawn from the whole list. That is slightly biased, and the game is tuned with it.
template <class T>
void Shuffle(std::vector<T>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    if (const int j = Random::Range(0, count); j != i) std::swap(list[i], list[j]);
  }
}

/// Puts the `bubbleCount` smallest elements first, in order; 0 sorts them all. Not stable. `compare(a, b)` is positive
/// when `a` belongs after `b`.
template <class T, class Compare>
void BubbleSort(std::vector<T>& list, Compare compare, int bubbleCount = 0) {
  const int count = static_cast<int>(list.size());
  if (bubbleCount <= 0 || bubbleCount >= count) bubbleCount = count - 1;
  for (int i = 0; i < bubbleCount; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (compare(list[i], list[j]) > 0) std::swap(list[i], list[j]);
    }
  }
}

/// Replaces the list's content, keeping its storage.
template <class T, class Range>
void Refill(std::vector<T>& list, const Range& elements) {
  list.assign(std::begin(elements), std::end(elements));
}

/// Appends every element of `source` as a T, by the strict cast of Value: none stays none, another class throws.
template <class T, class Range>
void GetElements(const Range& source, std::vector<T>& target) {
  for (const auto& element : source) target.push_back(Value(element).As<T>());
}

template <class Range, class T>
bool ContainsElement(const Range& elements, const T& value) {
  return std::find(std::begin(elements), std::end(elements), value) != std::end(elements);
}

/// Like ContainsElement, but a destroyed element counts as null.
template <class T>
bool ContainsObject(const std::vector<Ref<T>>& objects, const std::type_identity_t<T>* object) {
  return std::ranges::any_of(objects, [object](const Ref<T>& each) { return each.Get() == object; });
}

}  // namespace quillmoor::CommonExtern
