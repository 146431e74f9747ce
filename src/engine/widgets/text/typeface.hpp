#pragma once

#include <vector>

#include "engine/widgets/text/text_layout.hpp"

namespace engine {

class Atlas;
class BitmapFont;
class Font;

/// Where a text's glyphs come from. Any of the three may be null.
struct Typeface {
  /// The glyphs of `text`, measured but not yet placed. `fontSize` is for the spans that give none. The result
  /// takes over the storage of `spent`.
  std::vector<TextGlyph> Shape(const StyledText& text, int fontSize, std::vector<TextGlyph> spent = {}) const;

  const Font* font = nullptr;
  const BitmapFont* bitmapFont = nullptr;
  const Atlas* atlas = nullptr;  ///< Holds the letters, symbols and images.
  bool symbols = false;
};

/// The sprite that an image's source names: what follows the last "/".
std::string_view ImageSpriteName(std::string_view source);

}  // namespace engine
