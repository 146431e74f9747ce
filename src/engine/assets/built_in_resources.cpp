/*
 * Serves resources out of one bundle in the package folder, kept in a process-wide slot. Both
 * loads get it through GetBundle and scan its packed list for names under the resources folder.
 * Require fills the same slot, but throws where GetBundle would leave it null.
 */
#include "engine/assets/built_in_resources.hpp"

#include "engine/assets/bundle_file.hpp"
#include "engine/host/folders.hpp"
#include "engine/io/file.hpp"

namespace engine {
namespace {

struct Opened {
  std::string package;
  BundlePtr bundle;
};

Opened& GetOpened() {
  static Opened opened;
  return opened;
}

std::string BundlePath() { return Folders::Package() + "/" + std::string(BundleFile::kBuiltIn); }

}  // namespace

AssetRef<Object> BuiltInResources::Load(std::string_view path, const TypeInfo& type) {
  const BundlePtr bundle = GetBundle();
  if (!bundle) return nullptr;

  const std::string name = std::string(BundleFile::kBuiltInFolder).append(path);
  for (const PackedAsset& packed : bundle->Packed()) {
    if (packed.name == name && packed.IsA(type)) return bundle->Load(packed);
  }
  return nullptr;
}

std::vector<AssetRef<Object>> BuiltInResources::LoadAll(std::string_view folder, const TypeInfo& type) {
  const BundlePtr bundle = GetBundle();
  if (!bundle) return {};

  std::string prefix = std::string(BundleFile::kBuiltInFolder).append(folder);
  // The slash keeps "Prefabs" from also matching "PrefabsOld/a". An empty folder leaves
  // "resources/", which has it already.
  if (!prefix.ends_with('/')) prefix += '/';
  std::vector<AssetRef<Object>> all;
  for (const PackedAsset& packed : bundle->Packed()) {
    if (!packed.name.starts_with(prefix) || !packed.IsA(type)) continue;
    if (AssetRef<Object> loaded = bundle->Load(packed)) all.push_back(std::move(loaded));
  }
  return all;
}

BundlePtr BuiltInResources::GetBundle() {
  // The folder is stored even when opening gives null, so a failure is not tried again until the
  // package folder changes.
  if (GetOpened().package != Folders::Package()) GetOpened() = {Folders::Package(), Bundle::Open(BundlePath())};
  return GetOpened().bundle;
}

void BuiltInResources::Require() {
  std::string bytes = ReadFile(BundlePath());
  try {
    // Decoding comes before the assignment, so a throw leaves the slot as it was.
    GetOpened() = {Folders::Package(), Bundle::Adopt(BundleFile::Decode(std::move(bytes)))};
  } catch (const std::runtime_error& error) {
    throw IoError(BundlePath() + " is unreadable: " + error.what());
  }
}

}  // namespace engine
