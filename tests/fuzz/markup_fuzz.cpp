// Whatever a text holds, it parses as label markup and as HTML, and can be laid out.

#include <cstdint>
#include <cstdlib>

#include "engine/widgets/text/typeface.hpp"

namespace engine {
namespace {

void LayOutAndCheck(const StyledText& text, float wrapWidth) {
  const TextLayout layout = LayOutText(Typeface().Shape(text, 20), {.wrapWidth = wrapWidth});
  if (!layout.complete || !layout.size.IsFinite()) std::abort();
  for (const TextGlyph& glyph : layout.glyphs) {
    if (glyph.style.link >= std::ssize(text.links) || glyph.line >= layout.lineCount) std::abort();
  }
}

}  // namespace
}  // namespace engine

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto wrapWidth = static_cast<float>(size % 7 * 15);
  engine::LayOutAndCheck(engine::ParseMarkup(input), wrapWidth);
  engine::LayOutAndCheck(engine::ParseHtml(input, engine::Color::blue), wrapWidth);
  return 0;
}
