/*
 * Puts test content through the packer and the bundle loader, in memory for single assets or as a
 * package folder on disk. The template helpers build on the asset import, while the package
 * helpers need a folder that is already set up.
 */
#include "support/content.hpp"

#include "content/resources/resource_type.hpp"
#include "engine/assets/built_in_resources.hpp"
#include "engine/host/folders.hpp"
#include "pack/packer.hpp"

namespace engine {

using namespace quillmoor::pack;

AssetRef<SceneObject> MakeTemplate(std::string yaml, Sources others) {
  // Overwrites a source of the same name among the others.
  others["Template.yaml"] = std::move(yaml);
  return ImportAsset<SceneObject>("Template.yaml", others);
}

Ref<SceneObject> MakeObject(std::string yaml, Sources others) {
  return Instantiate(MakeTemplate(std::move(yaml), std::move(others)));
}

AssetRef<Object> ImportAsset(const std::string& path, const Sources& sources, const TypeInfo& type) {
  const BundlePtr bundle = Bundle::OpenBytes(PackAlone(sources, path).Encode());
  for (const std::string& name : bundle->AssetNames()) {
    // A load that gives null moves on to the next name.
    if (AssetRef<Object> asset = bundle->Load(name, type)) return asset;
  }
  throw std::logic_error(path + " holds no " + type.name);
}

void InstallPackage(Sources sources) {
  if (Folders::Package().empty()) throw std::logic_error("InstallPackage needs the folders of a WorldTest");
  WriteFolder(Pack(std::move(sources)), Folders::Package());
  BuiltInResources::Require();
}

BundlePtr OpenInstalled(const std::string& bundleName) {
  return Bundle::Open(std::filesystem::path(Folders::Package()) / quillmoor::kPlatformFolder / bundleName);
}

std::string PackErrors(Sources sources) {
  // Only a DataError becomes text; any other exception passes on to the test.
  try {
    Pack(std::move(sources));
    return "";
  } catch (const DataError& error) {
    return error.what();
  }
}

}  // namespace engine
