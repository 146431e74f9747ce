#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/types/enum.hpp"

namespace engine {

class Atlas;
class FontFace;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
ENGINE_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

/// A dynamic font: outlines that are rasterised on demand, at the size they have on the screen.
class Font : public Asset {
 public:
  /// `file` is a TrueType or OpenType file. A damaged one logs an error and leaves the font to its fallbacks.
  bool Load(std::string_view file);

  /// The face to draw `character` with: that of `font`, of its fallbacks in order, or of a font of the system.
  /// Failing all, one that draws a box. `font` may be null. Null only when there is no usable face at all.
  static std::shared_ptr<FontFace> FindFace(const Font* font, char32_t character);

  std::vector<AssetRef<Font>> fallbacks;

 private:
  std::shared_ptr<FontFace> Search(char32_t character, std::vector<const Font*>& visited) const;

  std::shared_ptr<FontFace> face_;
};

/// A font of sprites: letters, which take the text's colour, and symbols, which stand for a sequence of characters.
/// Characters that it lacks come from `dynamicFont`, so it may just as well only add symbols to that.
class BitmapFont : public Asset {
 public:
  struct Entry {
    std::string sequence;  ///< UTF-8; for a letter, one character.
    std::string sprite;
  };

  /// True when it has no letters of its own.
  bool IsDynamic() const { return letters.empty() && dynamicFont; }

  AssetRef<Atlas> atlas;
  int size = 20;  ///< The font size at which the sprites have their own size.
  std::vector<Entry> letters;
  std::vector<Entry> symbols;
  AssetRef<Font> dynamicFont;
  FontStyle dynamicStyle = FontStyle::Normal;
};

}  // namespace engine
