#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/core/math/vector.hpp"

namespace engine {

inline constexpr int kMaxFontSize = 512;

struct TextStyle {
  Color color{1, 1, 1, 1};  ///< Multiplies the widget's colour.
  int size = 0;             ///< 0 takes the widget's font size.
  int link = -1;            ///< Index into `StyledText::links`.
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
};

/// Characters of one style, or one picture.
struct TextSpan {
  TextStyle style;
  std::u32string characters;
  std::string image;  ///< A sprite name.
  Vector2 imageSize;  ///< A side of 0 follows the sprite.
};

/// Text with its markup taken out: what the parsers produce and the layout consumes.
class StyledText {
 public:
  /// Adds a span, unless the UTF-8 text is empty.
  void Append(std::string_view text, const TextStyle& style);
  /// Keeps the spans' storage for the next ones.
  void Clear();

  std::vector<TextSpan> spans;
  std::vector<std::string> links;

 private:
  std::vector<std::u32string> spare_;
};

/// Label markup: "[RRGGBB]" or "[RRGGBBAA]" up to "[-]"; "[b]", "[i]", "[u]", "[s]" and "[url=target]" up to their
/// closing forms. Anything else in brackets is ordinary text.
StyledText ParseMarkup(std::string_view text, const TextStyle& base = {});
void AppendMarkup(StyledText& result, std::string_view text, const TextStyle& base);

/// The HTML subset: font (color, size), b, i, u, s, br, p, a (href) and img (src, width, height), with the common
/// entities. Unknown and unfinished tags are ordinary text. Links are underlined and start out in `linkColor`.
StyledText ParseHtml(std::string_view text, const Color& linkColor, const TextStyle& base = {});

/// Reads "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name such as "yellow".
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
