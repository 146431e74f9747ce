#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/bundle_file.hpp"
#include "pack/file_set.hpp"
#include "pack/importer.hpp"

namespace quillmoor::pack {

/// Collects what is wrong with the content, so that one run reports it all.
class Problems {
 public:
  /// Runs `step`. An exception becomes a problem, placed in `path` unless it names a place itself.
  template <class Step>
  bool Attempt(const std::string& path, Step step) {
    try {
      step();
      return true;
    } catch (const std::exception& error) {
      Add(path, error.what());
      return false;
    }
  }

  /// Throws a DataError with one line for each problem, if there is any.
  void ThrowIfAny() const;

 private:
  void Add(const std::string& path, const std::string& message);

  std::set<std::string> lines_;
};

struct CatalogEntry {
  engine::PackedAsset asset;
  std::string alias;
  bool standalone = false;
  Baker bake = {};
  /// The assets that it refers to, by their ReferenceKey; known once the references are linked.
  std::map<std::string, const CatalogEntry*> references;
};

/// Every asset that the importers find in the sources, in the order of their paths.
class Catalog {
 public:
  Catalog(const FileSet& sources, Problems& problems);

  std::deque<CatalogEntry>& Entries() { return entries_; }
  const std::deque<CatalogEntry>& Entries() const { return entries_; }

  /// The asset of class `wanted` that the text of `reference` names, or null. Throws when several fit equally well.
  CatalogEntry* Find(const engine::DataNode& reference, const engine::TypeInfo& wanted);
  CatalogEntry* FindScene(const engine::DataNode& reference);

 private:
  CatalogEntry* FindIf(const engine::DataNode& reference, const std::function<bool(const engine::PackedAsset&)>& suits);

  std::deque<CatalogEntry> entries_;
};

}  // namespace quillmoor::pack
