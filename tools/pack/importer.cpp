/*
 * Keeps the table from file endings to importers, which PACK_IMPORTER fills while static objects
 * are initialized and FindImporters searches later for each source.
 */
#include "pack/importer.hpp"

#include <map>

#include "engine/io/yaml.hpp"
#include "pack/importer_registry.hpp"

namespace quillmoor::pack {
namespace {

// The table is created on first use, because registrations in other files may run before this
// file's own statics are set up. Its keys are views, so the endings must outlive it, as string
// literals do.
auto& ImportersByEnding() {
  static std::map<std::string_view, std::vector<Importer>> importers;
  return importers;
}

}  // namespace

DataNode Source::Yaml() const { return engine::ParseYaml(Bytes(), Path()); }

void Source::Fail(std::string_view message) const { throw engine::DataError(Path() + ":1: " + std::string(message)); }

bool RegisterImporter(std::initializer_list<std::string_view> endings, Importer importer) {
  for (const std::string_view ending : endings) ImportersByEnding()[ending].push_back(importer);
  return true;
}

ImporterMatch FindImporters(std::string_view path) {
  ImporterMatch best;
  for (const auto& [ending, importers] : ImportersByEnding()) {
    // Two different endings of one path never have the same length, so there are no ties.
    if (path.ends_with(ending) && ending.size() > best.endingLength) best = {ending.size(), importers};
  }
  return best;
}

}  // namespace quillmoor::pack
