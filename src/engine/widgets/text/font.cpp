/*
 * Finds the face that can draw a character, and describes the font assets to the type system. A
 * lookup tries the font's own face, then its fallbacks depth first, then the system files, which
 * are opened once for the whole process. The result is shared, so a face in use outlives the font
 * that loaded it.
 */
#include "engine/widgets/text/font.hpp"

#include <algorithm>
#include <optional>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/text/font_face.hpp"

namespace engine {
namespace {

/// A Latin font first, then fonts for Chinese, Japanese and Korean. Any of them may be absent.
constexpr const char* kSystemFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
};

/// Opened on first use; null for a file that is not there.
const std::shared_ptr<FontFace>& SystemFace(std::size_t index) {
  // An empty optional is a file not yet tried, and one that holds null a file that failed. A
  // missing file is thus tried once, not for each character.
  static std::optional<std::shared_ptr<FontFace>> faces[std::size(kSystemFontFiles)];
  if (!faces[index]) faces[index] = FontFace::FromFile(kSystemFontFiles[index]);
  return *faces[index];
}

bool Covers(const std::shared_ptr<FontFace>& face, char32_t character) {
  return face && face->Find(character).index != 0;
}

}  // namespace

ENGINE_TYPE(Font, Asset) { type.Field("fallbacks", &Font::fallbacks); }

ENGINE_ASSET_LOADER(Font) {
  input.ReadFields(input.Data(), asset);
  asset.Load(input.Bytes());
}

ENGINE_RECORD(BitmapFont::Entry) {
  type.Field("sequence", &BitmapFont::Entry::sequence).Field("sprite", &BitmapFont::Entry::sprite);
}

ENGINE_TYPE(BitmapFont, Asset) {
  type.Field("atlas", &BitmapFont::atlas)
      .Field("size", &BitmapFont::size)
      .Field("letters", &BitmapFont::letters)
      .Field("symbols", &BitmapFont::symbols)
      .Field("dynamicFont", &BitmapFont::dynamicFont)
      .Field("dynamicStyle", &BitmapFont::dynamicStyle);
}

// The result is stored before it is tested, so a failed load also drops the face of an earlier
// one.
bool Font::Load(std::string_view file) {
  face_ = FontFace::FromBytes({file.begin(), file.end()});
  if (!face_) Log::Error("The font \"{0}\" cannot be read", GetName());
  return face_ != nullptr;
}

std::shared_ptr<FontFace> Font::FindFace(const Font* font, char32_t character) {
  if (font) {
    if (Covers(font->face_, character)) return font->face_;
    std::vector<const Font*> visited;
    if (auto face = font->Search(character, visited)) return face;
  }
  for (std::size_t i = 0; i < std::size(kSystemFontFiles); ++i) {
    if (Covers(SystemFace(i), character)) return SystemFace(i);
  }
  // No face covers the character here, so its index in this one is 0.
  return font && font->face_ ? font->face_ : SystemFace(0);
}

// The whole search shares one list, so fonts that fall back on each other end it: with A falling
// back on B and B on A, the second visit to A returns null.
std::shared_ptr<FontFace> Font::Search(char32_t character, std::vector<const Font*>& visited) const {
  if (std::ranges::find(visited, this) != visited.end()) return nullptr;
  visited.push_back(this);

  if (Covers(face_, character)) return face_;
  for (const AssetRef<Font>& fallback : fallbacks) {
    if (auto face = fallback ? fallback->Search(character, visited) : nullptr) return face;
  }
  return nullptr;
}

}  // namespace engine
