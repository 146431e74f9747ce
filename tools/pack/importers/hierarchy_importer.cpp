#include "engine/assets/bundle_file.hpp"
#include "pack/importer.hpp"

namespace quillmoor::pack {

using engine::PackedAsset;

PACK_IMPORTER(Templates, ".yaml") {
  if (const size_t dot = source.Name().rfind('.'); dot != std::string::npos) {
    source.Fail("'" + source.Name().substr(dot + 1) + "' is no kind of asset");
  }
  // A name that begins with '_' is a piece for other templates, which the game never asks for.
  const bool piece = source.Name().starts_with('_');
  source.Add({.type = std::string(PackedAsset::kTemplate), .data = source.Yaml(), .standalone = !piece});
}

PACK_IMPORTER(Scenes, ".scene.yaml") {
  source.Add({.type = std::string(PackedAsset::kScene), .data = source.Yaml(), .standalone = true});
}

}  // namespace quillmoor::pack
