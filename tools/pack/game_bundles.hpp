#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/bundle_file.hpp"
#include "pack/file_set.hpp"

namespace quillmoor::pack {

/// The script package under the resource name `name`: every ".lua" file as the module of its dotted path.
engine::BundleFile MakeScriptPackage(const FileSet& scripts, std::string_view name);

/// The configuration bundle: every file under its dotted path without the extension, scrambled with `key`.
engine::BundleFile MakeConfigBundle(const FileSet& files, uint8_t key);

/// The dependencies of `bundles` in the engine's form, and as the game's own YAML manifest.
engine::BundleFile MakeEngineManifest(const std::vector<engine::BundleFile>& bundles);
engine::BundleFile MakeYamlManifest(const std::vector<engine::BundleFile>& bundles);

}  // namespace quillmoor::pack
