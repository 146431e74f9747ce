/*
 * Turns styled text into one flat list of measured glyphs. `Typeface::Shape` feeds the spans in
 * order to a `Shaper`, which adds a span's image first and then its characters. Each position is
 * tried as a symbol or letter of the bitmap font, and falls back to an outline, or to a blank if
 * no face is found. Since the spans share one list, kerning also works across their borders.
 */
#include "engine/widgets/text/typeface.hpp"

#include <algorithm>
#include <optional>

#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/text/font.hpp"
#include "engine/widgets/text/font_face.hpp"
#include "engine/widgets/text/utf8.hpp"

namespace engine {
namespace {

constexpr float kSpacesInTab = 4;

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters.
bool StartsCharacter(char byte) { return (byte & 0xC0) != 0x80; }

/// The longest entry that `text` starts with.
const BitmapFont::Entry* Match(const std::vector<BitmapFont::Entry>& entries, std::string_view text) {
  const BitmapFont::Entry* best = nullptr;
  for (const BitmapFont::Entry& entry : entries) {
    // Starting from length 0 rules out empty sequences, which would take no characters. Of equally
    // long matches the first stays.
    const bool longer = entry.sequence.size() > (best ? best->sequence.size() : 0);
    if (longer && text.starts_with(entry.sequence)) best = &entry;
  }
  return best;
}

class Shaper {
 public:
  explicit Shaper(const Typeface& typeface) : typeface_(typeface) {}

  void Add(const TextSpan& span, int fontSize) {
    style_ = span.style;
    // A size of 0 or less means that the span gives none.
    style_.size = std::clamp(style_.size > 0 ? style_.size : fontSize, 1, kMaxFontSize);
    if (!span.image.empty()) AddImage(span);

    // The entries of a bitmap font are UTF-8, so the span is walked in both encodings at once.
    const std::string encoded = typeface_.bitmapFont ? EncodeUtf8(span.characters) : std::string();
    std::string_view bytes = encoded;
    for (std::u32string_view rest = span.characters; !rest.empty();) {
      std::size_t taken = typeface_.bitmapFont ? AddSprite(bytes, rest.front()) : 0;
      if (taken == 0) {
        AddOutline(rest.front());
        taken = 1;
      }
      // Encoding the taken characters again gives their length in bytes: "é" is one character but
      // two bytes. Invalid characters are replaced here just as they were in `encoded`, so both
      // views stay in step.
      if (!bytes.empty()) bytes.remove_prefix(EncodeUtf8(rest.substr(0, taken)).size());
      rest.remove_prefix(std::min(taken, rest.size()));
    }
  }

  std::vector<TextGlyph> glyphs;

 private:
  std::optional<ImageSource> FindSprite(std::string_view name) const {
    const AtlasSprite* sprite = typeface_.atlas ? typeface_.atlas->GetSprite(name) : nullptr;
    // Without a usable sprite, `AddImage` adds nothing and `AddSprite` leaves the character to the
    // outline font.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return std::nullopt;
    return typeface_.atlas->GetImageSource(*sprite);
  }

  TextGlyph& Append(TextGlyph::Kind kind, char32_t character) {
    // The reference holds until the next glyph is added, which may move the storage.
    TextGlyph& glyph = glyphs.emplace_back();
    glyph.kind = kind;
    glyph.character = character;
    glyph.style = style_;
    return glyph;
  }

  void AppendPicture(TextGlyph::Kind kind, char32_t character, const Area& uv, Vector2 size) {
    TextGlyph& glyph = Append(kind, character);
    glyph.uv = uv;
    glyph.pictureSize = size;
    glyph.advance = size.x;
  }

  void AddImage(const TextSpan& span) {
    const auto source = FindSprite(ImageSpriteName(span.image));
    if (!source || source->size.x <= 0) return;
    const auto [width, height] = span.imageSize;
    // One given side keeps the proportions: a 64 by 32 sprite with a width of 32 becomes 32 by 16.
    // Two given sides are taken as they are, and none keeps the sprite's own size.
    const float scale = width > 0 ? width / source->size.x : height > 0 ? height / source->size.y : 1;
    AppendPicture(TextGlyph::Kind::Picture, 0, source->uv,
                  width > 0 && height > 0 ? span.imageSize : source->size * scale);
  }

  /// Adds the symbol or letter that `text` starts with. Returns how many characters that took, 0 if there is none.
  std::size_t AddSprite(std::string_view text, char32_t first) {
    const BitmapFont& font = *typeface_.bitmapFont;
    // Symbols win over letters, even over a longer match.
    const BitmapFont::Entry* symbol = typeface_.symbols ? Match(font.symbols, text) : nullptr;
    const BitmapFont::Entry* entry = symbol ? symbol : Match(font.letters, text);
    const auto source = entry ? FindSprite(entry->sprite) : std::nullopt;
    if (!source) return 0;

    // A font made at size 20 is drawn 1.5 times as large for size 30.
    const float scale = static_cast<float>(style_.size) / static_cast<float>(std::max(font.size, 1));
    AppendPicture(symbol ? TextGlyph::Kind::Picture : TextGlyph::Kind::Letter, symbol ? 0 : first, source->uv,
                  source->size * scale);
    return static_cast<std::size_t>(std::ranges::count_if(entry->sequence, StartsCharacter));
  }

  void AddOutline(char32_t character) {
    if (character == U'\t') {
      // A tab is stored as a space, four times as wide. The inner call adds a glyph in every case,
      // so `back` is valid.
      AddOutline(U' ');
      glyphs.back().advance *= kSpacesInTab;
      return;
    }

    // Control characters skip the lookup. A line feed thus becomes a blank with no width, whose
    // character tells the layout to break.
    auto face = character < U' ' ? nullptr : Font::FindFace(typeface_.font, character);
    if (!face) {
      Append(TextGlyph::Kind::Blank, character);
      return;
    }

    const auto size = static_cast<float>(style_.size);
    const FontFace::Glyph found = face->Find(character);
    // Kerning widens or narrows the previous glyph's advance, so it has to come before the new
    // glyph is appended. Pictures and letters have no face and are left alone.
    if (!glyphs.empty() && glyphs.back().face == face) {
      glyphs.back().advance += face->Kerning(glyphs.back().index, found.index) * size;
    }
    TextGlyph& glyph = Append(TextGlyph::Kind::Outline, character);
    glyph.face = std::move(face);
    glyph.index = found.index;
    glyph.advance = (found.advance + (style_.bold ? FontFace::kBoldWidening : 0)) * size;
  }

  const Typeface& typeface_;
  TextStyle style_;
};

}  // namespace

std::vector<TextGlyph> Typeface::Shape(const StyledText& text, int fontSize, std::vector<TextGlyph> spent) const {
  Shaper shaper(*this);
  spent.clear();
  shaper.glyphs = std::move(spent);
  for (const TextSpan& span : text.spans) shaper.Add(span, fontSize);
  return std::move(shaper.glyphs);
}

// Without a "/", `rfind` gives npos, and adding 1 wraps it to 0, which keeps the whole string. The
// result points into `source`.
std::string_view ImageSpriteName(std::string_view source) { return source.substr(source.rfind('/') + 1); }

}  // namespace engine
