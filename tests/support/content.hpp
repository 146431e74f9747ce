#pragma once

#include <map>
#include <string>

#include "engine/assets/bundle.hpp"
#include "engine/scene/instantiate.hpp"

namespace engine {

/// Content sources by path, written as docs/content.md tells. All the helpers below go through the real packer and
/// loader, and throw the packer's complaints.
using Sources = std::map<std::string, std::string>;

/// A template named "Template" from its YAML. `others` are further sources that it may refer to.
///
///     const auto door = MakeTemplate("{position: [0, 0, 4], Door: {openTime: 2}, /Handle: {}}");
AssetRef<SceneObject> MakeTemplate(std::string yaml, Sources others = {});

/// An instance of such a template.
Ref<SceneObject> MakeObject(std::string yaml, Sources others = {});

/// The first asset of that class in the source at `path`.
AssetRef<Object> ImportAsset(const std::string& path, const Sources& sources, const TypeInfo& type);
template <class T>
AssetRef<T> ImportAsset(const std::string& path, const Sources& sources) {
  return AssetRef<T>(ImportAsset(path, sources, TypeOf<T>()).GetHandle());
}

/// Packs a whole content into the package folder of a WorldTest: bundles, manifests, scripts, configuration and
/// built-in resources.
void InstallPackage(Sources sources);

/// Opens one of that package's bundles by its file name ("character_hero.assetbundle").
BundlePtr OpenInstalled(const std::string& bundleName);

/// What the packer says against these sources; empty when it takes them.
std::string PackErrors(Sources sources);

}  // namespace engine
