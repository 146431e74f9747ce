#pragma once

#include <vector>

#include "foundation/prelude.hpp"

namespace quillmoor {

/// A local list that borrows the storage of an earlier one, so that per-frame code allocates nothing and may still be
/// re-entered. It starts empty. Main thread only.
template <class T>
class ScratchList : public std::vector<T> {
 public:
  ScratchList() {
    if (Spares().empty()) return;
    this->swap(Spares().back());
    Spares().pop_back();
  }

  /// A snapshot, for walking a list that the callees may change.
  explicit ScratchList(const std::vector<T>& source) : ScratchList() { this->assign(source.begin(), source.end()); }

  ScratchList(ScratchList&&) = default;

  ~ScratchList() {
    this->clear();
    if (this->capacity() > 0) Spares().push_back(std::move(*this));
  }

 private:
  static std::vector<std::vector<T>>& Spares() {
    static auto& spares = *new std::vector<std::vector<T>>;
    return spares;
  }
};

}  // namespace quillmoor
