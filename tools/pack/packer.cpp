/*
 * Turns a set of source files into the files of a package. Folders with a role of their own are
 * taken out first, and what remains is read as a catalog of assets, expanded, linked and bundled.
 * Script and configuration bundles join the asset bundles, and the manifests come last because
 * they describe the finished list. PackAlone takes the same road through the catalog but bundles a
 * single source.
 */
#include "pack/packer.hpp"

#include "content/config/config_holder.hpp"
#include "content/resources/resource_type.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/yaml.hpp"
#include "pack/bundler.hpp"
#include "pack/game_bundles.hpp"
#include "pack/linker.hpp"
#include "pack/template_expander.hpp"

namespace quillmoor::pack {
namespace {

// Applies the settings file that the package carries, if there is one. Pack calls this before any
// asset is loaded.
void AdoptSettings(const FileSet& package) {
  const auto file = package.find(std::string(Settings::kFileName));
  if (file == package.end()) return;
  Settings::Load(ParseYaml(file->second, "package/" + file->first));
  Settings::Apply();
}

/// Each stage runs only on what the one before found sound, so that one slip gives one line.
Catalog LinkedCatalog(const FileSet& sources) {
  Problems problems;
  Catalog catalog(sources, problems);
  problems.ThrowIfAny();
  ExpandTemplates(catalog, problems);
  problems.ThrowIfAny();
  LinkAssets(catalog, problems);
  problems.ThrowIfAny();
  return catalog;
}

// The built-in bundle lies at the top of the package, the others in the platform's folder.
void AddBundle(const BundleFile& bundle, FileSet& package) {
  const bool builtIn = bundle.name == BundleFile::kBuiltIn;
  package[builtIn ? bundle.name : std::string(kPlatformFolder) + "/" + bundle.name] = bundle.Encode();
}

}  // namespace

// Takes its own copy of the sources because TakeFolder removes files from it; the catalog must not
// see them.
FileSet Pack(FileSet sources) {
  FileSet package = TakeFolder(sources, "package");
  const FileSet scripts = TakeFolder(sources, "lua");
  const FileSet configuration = TakeFolder(sources, "config");
  AdoptSettings(package);

  Problems problems;
  std::vector<BundleFile> bundles = MakeBundles(LinkedCatalog(sources), problems);
  problems.ThrowIfAny();
  if (!scripts.empty()) {
    // The same scripts are packed twice, once under each name.
    for (const std::string_view name : {"lua", "lua64"}) bundles.push_back(MakeScriptPackage(scripts, name));
  }
  if (!configuration.empty()) bundles.push_back(MakeConfigBundle(configuration, ConfigurationKey()));
  for (const BundleFile& bundle : bundles) AddBundle(bundle, package);

  // Already written to the package above, the built-in bundle is left out of both manifests.
  std::erase_if(bundles, [](const BundleFile& bundle) { return bundle.name == BundleFile::kBuiltIn; });
  AddBundle(MakeEngineManifest(bundles), package);
  AddBundle(MakeYamlManifest(bundles), package);
  return package;
}

BundleFile PackAlone(const FileSet& sources, const std::string& path) {
  const Catalog catalog = LinkedCatalog(sources);
  std::vector<const CatalogEntry*> roots;
  for (const CatalogEntry& entry : catalog.Entries()) {
    // The file's main asset goes to the front wherever the catalog has it; its parts, named like
    // "hero.gltf#Body", follow in catalog order.
    if (entry.asset.path == path) roots.insert(roots.begin(), &entry);
    if (entry.asset.path.starts_with(path + "#")) roots.push_back(&entry);
  }
  if (roots.empty()) throw DataError(path + ":1: no importer makes an asset of this file");
  return MakeClosedBundle(path, std::move(roots));
}

}  // namespace quillmoor::pack
