/*
 * Deals catalog entries out to bundle files. MakeBundles gives each entry that HasOwnBundle
 * accepts a bundle, notes in `homes` where everything it reaches belongs, and assembles only after
 * that, because a home can still change from one user's bundle to a shared one while the entries
 * are walked. Reach does the walking, and Assemble turns entries into packed assets whose
 * references name a bundle and a path. Both read the entries' references, so these must be linked
 * beforehand.
 */
#include "pack/bundler.hpp"

#include <algorithm>

#include "content/resources/resource_type.hpp"

namespace quillmoor::pack {
namespace {

using Entries = std::vector<const CatalogEntry*>;

bool IsBuiltIn(const CatalogEntry& entry) { return entry.asset.path.starts_with(BundleFile::kBuiltInFolder); }

/// The first folder of a source is the kind by which the game asks for it.
bool HasOwnBundle(const CatalogEntry& entry) {
  const std::string& path = entry.asset.path;
  return entry.standalone && !IsBuiltIn(entry) && !path.starts_with("shared/") && path.find('/') != path.npos;
}

// The name "ui/login/panel" splits at its first slash into the kind "ui" and the rest,
// "login/panel".
std::string OwnBundleName(const CatalogEntry& entry) {
  const std::string_view name = entry.asset.name;
  const size_t slash = name.find('/');
  return BundleFileName(name.substr(0, slash), name.substr(slash + 1));
}

// All shared assets of one folder get the same bundle: "props/stone/wall.glb#rock" gives
// "props/stone". The part is cut off first, as it might hold a slash itself.
std::string SharedBundleName(const CatalogEntry& entry) {
  const std::string_view file = std::string_view(entry.asset.path).substr(0, entry.asset.path.find('#'));
  const size_t slash = file.rfind('/');
  return BundleFileName("shared", slash == file.npos ? "" : file.substr(0, slash));
}

/// The `roots`, then what they reach through references to the entries that `follow` accepts.
template <class Follow>
Entries Reach(Entries roots, Follow follow) {
  // Holds whatever is already listed, so that circular references end and no target is added
  // twice. The roots are in it from the start and are never put to `follow`.
  std::set seen(roots.begin(), roots.end());
  // Goes by index because push_back may move the vector's storage during the loop.
  for (size_t i = 0; i < roots.size(); ++i) {
    for (const auto& [key, target] : roots[i]->references) {
      if (follow(*target) && seen.insert(target).second) roots.push_back(target);
    }
  }
  return roots;
}

template <class BundleOf>
BundleFile Assemble(std::string name, const Entries& entries, BundleOf bundleOf) {
  BundleFile bundle{std::move(name)};
  for (const CatalogEntry* entry : entries) {
    PackedAsset& asset = bundle.assets.emplace_back(entry->asset);
    for (const auto& [key, target] : entry->references) {
      const std::string home = bundleOf(*target);
      // An empty home stands for the bundle itself, so only references that leave it carry a
      // bundle name.
      asset.references[key] = {home == bundle.name ? "" : home, target->asset.path};
    }
  }
  return bundle;
}

}  // namespace

BundleFile MakeClosedBundle(std::string name, Entries roots) {
  const Entries all = Reach(std::move(roots), [](const CatalogEntry&) { return true; });
  return Assemble(std::move(name), all, [](const CatalogEntry&) { return std::string(); });
}

std::vector<BundleFile> MakeBundles(const Catalog& catalog, Problems& problems) {
  Entries builtIn;
  std::map<const CatalogEntry*, std::string> homes;
  std::map<std::string, Entries> contents;

  for (const CatalogEntry& entry : catalog.Entries()) {
    if (IsBuiltIn(entry)) {
      builtIn.push_back(&entry);
      homes[&entry] = BundleFile::kBuiltIn;
    }
    if (!HasOwnBundle(entry)) continue;

    Entries& content = contents[homes[&entry] = OwnBundleName(entry)];
    // A clash is only recorded and the entry still goes in, so that the run goes on to find
    // further problems.
    problems.Attempt(entry.asset.path, [&] {
      if (!content.empty()) throw DataError("its bundle would have the same name as that of " + content[0]->asset.path);
    });
    content.push_back(&entry);

    const auto travelsWithUser = [](const CatalogEntry& used) { return !HasOwnBundle(used) && !IsBuiltIn(used); };
    for (const CatalogEntry* used : Reach({&entry}, travelsWithUser)) {
      // The first user takes the asset into its own bundle, and a second one moves it to the
      // shared bundle of its folder. The second user's walk passes through that asset, so what it
      // refers to becomes shared too.
      const auto [home, firstUser] = homes.try_emplace(used, homes[&entry]);
      if (!firstUser && used != &entry) home->second = SharedBundleName(*used);
    }
  }

  // The asset that a bundle is named after is already there, and so comes first.
  for (const CatalogEntry& entry : catalog.Entries()) {
    if (homes.contains(&entry) && !HasOwnBundle(entry) && !IsBuiltIn(entry)) contents[homes[&entry]].push_back(&entry);
  }

  std::vector<BundleFile> bundles{MakeClosedBundle(std::string(BundleFile::kBuiltIn), builtIn)};
  for (const auto& [name, entries] : contents) {
    // The lookup finds every target, because Reach stops only at built-in assets and at those with
    // their own bundle, which all have a home by now.
    bundles.push_back(Assemble(name, entries, [&](const CatalogEntry& target) { return homes.at(&target); }));
  }
  return bundles;
}

}  // namespace quillmoor::pack
