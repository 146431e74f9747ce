/*
 * Turns a set of source files into catalog entries and resolves the text of references to them.
 * The constructor hands each file to Import, which picks a class from the path or runs the
 * importers of its ending; these add their assets through a SourceFile, which appends to the
 * catalog's deque. Later lookups all end in FindIf, which grades every entry with FitOf and keeps
 * the best. Faults in single files are gathered in Problems, so ThrowIfAny has to be called to
 * make them count.
 */
#include "pack/catalog.hpp"

#include <fmt/format.h>
#include <strings.h>

#include <regex>

#include "engine/core/asset.hpp"
#include "engine/io/yaml.hpp"
#include "pack/importer_registry.hpp"

namespace quillmoor::pack {
namespace {

using namespace engine;

constexpr std::string_view kYaml = ".yaml";

/// Data that an importer made up has no place of its own, so its faults are reported against the file.
void PlaceIfUnplaced(DataNode& node, const std::shared_ptr<const std::string>& file) {
  // A node that has a place is still searched, because its children may lack one.
  if (node.File().empty()) node.SetPlace(file, 1);
  if (node.IsScalar()) return;
  for (DataNode& child : node.IsMap() ? node.Members() : node.Items()) PlaceIfUnplaced(child, file);
}

// Lives for the import of one file only, and keeps references to the file set and the deque that
// it appends to.
class SourceFile final : public Source {
 public:
  // For "character/hero/body.png" and an ending of 4, the stem is "character/hero/body" and the
  // name "body". Without a slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole
  // stem. `stem_` has to be declared before `name_`, which is made from it.
  SourceFile(const FileSet& sources, const std::string& path, size_t endingLength, std::deque<CatalogEntry>& entries)
      : sources_(sources),
        path_(path),
        stem_(path.substr(0, path.size() - endingLength)),
        name_(stem_.substr(stem_.rfind('/') + 1)),
        entries_(entries) {}

  const std::string& Path() const override { return path_; }
  const std::string& Name() const override { return name_; }
  const std::string& Bytes() const override { return sources_.at(path_); }

  DataNode Options() const override {
    const auto options = sources_.find(path_ + std::string(kYaml));
    return options == sources_.end() ? DataNode() : ParseYaml(options->second, options->first);
  }

  std::string ReadOther(std::string_view path) const override {
    // The path is normalized because the keys hold no "..": from "ui/menu/main.atlas.yaml",
    // "../icon.png" becomes "ui/icon.png". The second candidate, from the content root, is looked
    // up just as it is written.
    const auto beside = (std::filesystem::path(path_).parent_path() / path).lexically_normal();
    for (const std::string& candidate : {beside.generic_string(), std::string(path)}) {
      if (const auto file = sources_.find(candidate); file != sources_.end()) return file->second;
    }
    Fail(fmt::format("there is no source file '{}'", path));
  }

  void Add(ImportedAsset imported) override {
    const std::string part = imported.part.empty() ? "" : "#" + imported.part;
    // The empty part of the main asset is in the set too, so a second main asset is refused like
    // any other duplicate.
    if (!parts_.insert(part).second) Fail(fmt::format("two assets are called '{}{}'", name_, part));

    PlaceIfUnplaced(imported.data, std::make_shared<const std::string>(path_));
    // The part "run" of "hero.clips.yaml" gets the path "hero.clips.yaml#run" and the name
    // "hero#run".
    entries_.push_back({.asset = {path_ + part, stem_ + part, std::move(imported.type), std::move(imported.data),
                                  std::move(imported.bytes)},
                        .alias = std::move(imported.alias),
                        .standalone = imported.standalone,
                        .bake = std::move(imported.bake)});
  }

 private:
  const FileSet& sources_;
  std::string path_, stem_, name_;
  std::deque<CatalogEntry>& entries_;
  std::set<std::string> parts_;
};

/// The asset class in a path of the form "NAME.CLASS.yaml", or null.
const TypeInfo* ClassInPath(const std::string& path) {
  // Taking the stem drops ".yaml", so "stone.material.yaml" leaves ".material", and a plain
  // "stone.yaml" leaves nothing.
  const std::string ending = std::filesystem::path(path).stem().extension();
  if (!path.ends_with(kYaml) || ending.empty()) return nullptr;
  for (const TypeInfo* type : TypeInfo::All()) {
    if (type->IsA(TypeOf<Asset>()) && strcasecmp(type->name.c_str(), ending.c_str() + 1) == 0) return type;
  }
  return nullptr;
}

void Import(const FileSet& sources, const std::string& path, std::deque<CatalogEntry>& entries) {
  // "body.png.yaml" beside "body.png" holds that file's options and is no asset itself. Without
  // "body.png" it is treated like any other source.
  const bool isOptions = path.ends_with(kYaml) && sources.contains(path.substr(0, path.size() - kYaml.size()));
  if (isOptions) return;

  const ImporterMatch match = FindImporters(path);
  // A registered ending longer than ".yaml", such as ".atlas.yaml", takes precedence over a class
  // of that name.
  if (const TypeInfo* type = match.endingLength <= kYaml.size() ? ClassInPath(path) : nullptr) {
    SourceFile source(sources, path, 1 + type->name.size() + kYaml.size(), entries);
    return source.Add({.type = type->name, .data = source.Yaml()});
  }
  SourceFile source(sources, path, match.endingLength, entries);
  // The importers share one source, so its check for duplicate parts covers them together. A file
  // that no ending fits has no importers and adds nothing.
  for (const Importer importer : match.importers) importer(source);
}

/// How well a reference's text fits an asset; a lower one is better.
enum class Fit { WholePath, PartOfWholePath, PathEnding, PartOfPathEnding, None };

// For "character/hero.glb#walk", the text "hero.glb#walk" is a PathEnding and "hero.glb" a
// PartOfPathEnding. "ero.glb" fits nothing, since an ending has to begin right after a slash.
Fit FitOf(std::string_view text, std::string_view path) {
  const auto endsPath = [&](std::string_view whole) {
    return whole.size() > text.size() && whole.ends_with(text) && whole[whole.size() - text.size() - 1] == '/';
  };
  const std::string_view file = path.substr(0, path.find('#'));
  if (path == text) return Fit::WholePath;
  if (file == text) return Fit::PartOfWholePath;
  if (endsPath(path)) return Fit::PathEnding;
  return endsPath(file) ? Fit::PartOfPathEnding : Fit::None;
}

Fit FitOf(std::string_view text, const CatalogEntry& entry) {
  // The test for an empty alias keeps an empty reference from fitting every asset that has none.
  if (!entry.alias.empty() && entry.alias == text) return Fit::WholePath;
  // The name lacks the file's ending, so a reference may leave that out as well.
  return std::min(FitOf(text, entry.asset.path), FitOf(text, entry.asset.name));
}

}  // namespace

void Problems::Add(const std::string& path, const std::string& message) {
  // Recognizes messages that already begin with a place, such as "ui/main.yaml:12: ". The set then
  // sorts the lines and drops repeated ones.
  static const std::regex kPlace("^[^:]+:[0-9]+: ");
  lines_.insert(std::regex_search(message, kPlace) ? message : path + ":1: " + message);
}

void Problems::ThrowIfAny() const {
  if (!lines_.empty()) throw DataError(fmt::format("{}", fmt::join(lines_, "\n")));
}

Catalog::Catalog(const FileSet& sources, Problems& problems) {
  // Each file is attempted on its own, so a faulty one does not keep the others out. Assets that
  // it added before failing stay in the catalog.
  for (const auto& [path, bytes] : sources) problems.Attempt(path, [&] { Import(sources, path, entries_); });
}

CatalogEntry* Catalog::Find(const DataNode& reference, const TypeInfo& wanted) {
  return FindIf(reference, [&](const PackedAsset& asset) { return asset.IsA(wanted); });
}

CatalogEntry* Catalog::FindScene(const DataNode& reference) { return FindIf(reference, &PackedAsset::IsScene); }

CatalogEntry* Catalog::FindIf(const DataNode& reference, const std::function<bool(const PackedAsset&)>& suits) {
  const std::string& text = reference.AsText();
  Fit bestFit = Fit::None;
  std::vector<CatalogEntry*> best;
  for (CatalogEntry& entry : entries_) {
    const Fit fit = FitOf(text, entry);
    // Unsuitable assets are passed over before `bestFit` changes, so a texture that fits better
    // cannot displace the material that is wanted. None is tested by itself because `bestFit`
    // starts with that value.
    if (fit == Fit::None || fit > bestFit || !suits(entry.asset)) continue;

    if (fit < bestFit) best.clear();
    bestFit = fit;
    best.push_back(&entry);
  }
  // Only equals at the best level are left here: "body.png" is ambiguous between "a/body.png" and
  // "b/body.png", but not if a "body.png" lies at the root.
  if (best.size() > 1) {
    reference.Fail(fmt::format("'{}' could be {} or {}", text, best[0]->asset.path, best[1]->asset.path));
  }
  return best.empty() ? nullptr : best.front();
}

}  // namespace quillmoor::pack
