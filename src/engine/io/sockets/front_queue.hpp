#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// A vector that is also cheap to take from the front, for the queues of a KCP end. Unlike a deque it takes nothing
/// from the heap until the first push, and then only room for what it holds: a server keeps thousands of ends, most
/// of which hold one or two segments. Taking from the front leaves a gap that is closed once it is as long as the
/// rest, so each element is moved once more at most.
template <class T>
class FrontQueue {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(front_); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(front_); }
  const_iterator end() const { return items_.end(); }

  bool empty() const { return front_ == items_.size(); }
  size_t size() const { return items_.size() - front_; }
  T& front() { return items_[front_]; }
  const T& front() const { return items_[front_]; }
  T& operator[](size_t index) { return items_[front_ + index]; }
  const T& operator[](size_t index) const { return items_[front_ + index]; }

  T& push_back(T item) { return items_.emplace_back(std::move(item)); }
  iterator insert(const_iterator at, T item) { return items_.insert(at, std::move(item)); }
  iterator erase(const_iterator at) { return items_.erase(at); }

  /// Gives back the room of an empty queue.
  void Release() {
    if (empty()) std::vector<T>().swap(items_), front_ = 0;
  }

  void pop_front() {
    items_[front_] = T();
    if (++front_ == items_.size()) {
      items_.clear();
      front_ = 0;
    } else if (2 * front_ >= items_.size()) {
      items_.erase(items_.begin(), begin());
      front_ = 0;
    }
  }

 private:
  std::vector<T> items_;
  size_t front_ = 0;
};

}  // namespace engine
