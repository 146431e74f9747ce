#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/widgets/base/area.hpp"
#include "engine/widgets/text/styled_text.hpp"

namespace engine {

class FontFace;

/// One character or picture of a text.
struct TextGlyph {
  enum class Kind {
    Blank,    ///< Only takes room.
    Outline,  ///< A glyph of `face`.
    Letter,   ///< A character of a bitmap font, coloured like text.
    Picture,  ///< A symbol or an image.
  };

  Kind kind = Kind::Blank;
  char32_t character = 0;  ///< 0 for a picture.
  TextStyle style;         ///< With the size filled in.
  std::shared_ptr<FontFace> face;
  std::uint32_t index = 0;  ///< In `face`.
  Area uv;                  ///< Of a letter or picture, in its atlas.
  Vector2 pictureSize;
  float advance = 0;

  // Set by the layout.
  Vector2 pen;  ///< On the baseline, from the block's top left corner.
  int line = 0;

  /// The room it takes: its advance by its font size, or by its height for a taller picture.
  Area Cell() const;
};

struct TextLayoutOptions {
  int fontSize = 20;    ///< The height of an empty line.
  float wrapWidth = 0;  ///< 0 never wraps.
  int maxLines = 0;     ///< 0 for any number.
  float maxHeight = 0;  ///< 0 for any height. The first line is always kept.
  float alignment = 0;  ///< Of lines in the block: 0 left, 0.5 centred, 1 right.
  Vector2 spacing;      ///< Extra room between characters and between lines.
};

/// Glyphs broken into lines. One line is as high as its font size, and lines stand a fifth of that apart.
struct TextLayout {
  std::vector<TextGlyph> glyphs;
  Vector2 size;
  int lineCount = 0;
  bool complete = true;    ///< False when lines were dropped.
  bool splitWord = false;  ///< A word was wider than a whole line.
};

/// Lines break at line feeds, after blanks and hyphens, and around pictures and Chinese and Japanese characters.
TextLayout LayOutText(std::vector<TextGlyph> glyphs, const TextLayoutOptions& options);

}  // namespace engine
