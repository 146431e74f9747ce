/*
 * Adds a font's unchanged bytes and its options as an asset, once the engine has managed to open
 * the font.
 */
#include "engine/widgets/text/font_face.hpp"
#include "pack/importer.hpp"

namespace quillmoor::pack {

PACK_IMPORTER(Fonts, ".ttf", ".otf", ".ttc") {
  if (!engine::FontFace::FromBytes({source.Bytes().begin(), source.Bytes().end()})) {
    source.Fail("the font is damaged, or not scalable");
  }
  source.Add({.type = "Font", .data = source.Options(), .bytes = source.Bytes()});
}

}  // namespace quillmoor::pack
