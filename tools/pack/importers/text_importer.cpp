/*
 * Packs text and data files as TextAssets, byte for byte.
 */
#include "pack/importer.hpp"

namespace quillmoor::pack {

PACK_IMPORTER(Texts, ".txt", ".json", ".csv", ".xml", ".bytes") {
  source.Add({.type = "TextAsset", .bytes = source.Bytes()});
}

}  // namespace quillmoor::pack
