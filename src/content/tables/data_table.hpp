#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "foundation/util/data_access.hpp"

namespace quillmoor {

/// A key of two parts.
template <class First, class Second>
struct KeyPair {
  bool operator==(const KeyPair&) const = default;

  First first;
  Second second;
};

/// The rows of one design table by key. Rows are shared, so whoever holds one keeps it past `Clear`.
/// A text key is a view into its own row, which is why no lookup allocates.
template <class Key, class Row>
class DataTable {
 public:
  /// Reads each row of a script array with `Row::From`. The first row of a key wins; `reportDuplicate` hears of later
  /// ones. A row that cannot be read throws, and those before it stay.
  template <class KeyOf, class Report>
  void Fill(const ScriptTable& rows, KeyOf keyOf, Report reportDuplicate) {
    for (const ScriptTable source : CommonExtern::GetArrayEnumerator(rows)) {
      const auto row = std::make_shared<Row>();
      row->From(source);
      if (!rows_.try_emplace(Key(std::invoke(keyOf, *row)), row).second) reportDuplicate(*row);
    }
  }

  /// Null when there is no such row.
  std::shared_ptr<Row> Find(const Key& key) const {
    const auto found = rows_.find(key);
    return found != rows_.end() ? found->second : nullptr;
  }

  /// In no particular order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const auto& [key, row] : rows_) visit(*row);
  }

  void Clear() { rows_.clear(); }

 private:
  std::unordered_map<Key, std::shared_ptr<Row>> rows_;
};

}  // namespace quillmoor

template <class First, class Second>
struct std::hash<quillmoor::KeyPair<First, Second>> {
  std::size_t operator()(const quillmoor::KeyPair<First, Second>& key) const noexcept {
    return std::hash<First>()(key.first) * 31 + std::hash<Second>()(key.second);
  }
};
