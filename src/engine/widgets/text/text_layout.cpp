/*
 * Breaks a flat list of measured glyphs into lines and gives each glyph its pen and line number.
 * `LayOutText` clears old pens and hands the glyphs to a `LineSetter`, whose `Run` alternates
 * between `FirstLine`, which decides how many glyphs come next, and `Place`, which positions them
 * or refuses the line. Alignment comes last, as it needs the width of the widest line. Line widths
 * sit in one vector per thread, so a second setter on the same thread must not be built before the
 * first has run.
 */
#include "engine/widgets/text/text_layout.hpp"

#include <span>

namespace engine {
namespace {

/// Fractions of the font size.
constexpr float kDescent = 0.2f;
constexpr float kLineGap = 0.2f;
/// Lets a text fit a width that was measured from it.
constexpr float kTolerance = 0.01f;

bool IsSpace(const TextGlyph& glyph) { return glyph.character == U' ' || glyph.character == U'\t'; }

/// Korean is left out: it is written with spaces and breaks at them.
bool StandsAlone(const TextGlyph& glyph) {
  const char32_t c = glyph.character;
  return glyph.kind == TextGlyph::Kind::Picture || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool CanBreakBetween(const TextGlyph& before, const TextGlyph& after) {
  // These lists outrank the rule for characters that stand alone. The space in the first one keeps
  // a run of spaces on the line it follows. A picture's character 0 is in neither list.
  constexpr std::u32string_view kNeverFirst = U" .,!?:;)、。，．！？：；）」』》】…";
  constexpr std::u32string_view kNeverLast = U"(（「『《【";
  if (kNeverFirst.find(after.character) != std::u32string_view::npos) return false;
  if (kNeverLast.find(before.character) != std::u32string_view::npos) return false;
  return IsSpace(before) || before.character == U'-' || StandsAlone(before) || StandsAlone(after);
}

class LineSetter {
 public:
  LineSetter(std::vector<TextGlyph> glyphs, const TextLayoutOptions& options) : options_(options) {
    layout_.glyphs = std::move(glyphs);
    lineWidths_.clear();
  }

  TextLayout Run() {
    auto& glyphs = layout_.glyphs;
    size_t placed = 0;
    // Text that ends in a line feed gets one more, empty line: "a\n" makes two. Empty text makes
    // none.
    for (bool more = !glyphs.empty(); more;) {
      const std::span<TextGlyph> line = FirstLine(std::span(glyphs).subspan(placed));
      if (!Place(line)) break;
      placed += line.size();
      more = placed < glyphs.size() || (!line.empty() && line.back().character == U'\n');
    }
    layout_.complete = placed == glyphs.size();
    glyphs.resize(placed);

    for (TextGlyph& glyph : glyphs) glyph.pen.x += (layout_.size.x - lineWidths_[glyph.line]) * options_.alignment;
    return std::move(layout_);
  }

 private:
  std::span<TextGlyph> FirstLine(std::span<TextGlyph> rest) {
    float width = 0;
    size_t lastBreak = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
      if (rest[i].character == U'\n') return rest.first(i + 1);
      if (i > 0 && CanBreakBetween(rest[i - 1], rest[i])) lastBreak = i;
      const bool overflows = options_.wrapWidth > 0 && width + rest[i].advance > options_.wrapWidth + kTolerance;
      // Asking for i > 0 gives the line at least one glyph, without which `Run` would not advance.
      // Spaces may run past the edge. With glyphs 10 wide and a wrap width of 35, "ab cd"
      // overflows at "c" and breaks right before it, after the space.
      if (overflows && i > 0 && !IsSpace(rest[i])) {
        layout_.splitWord |= lastBreak == 0;
        return rest.first(lastBreak > 0 ? lastBreak : i);
      }
      width += rest[i].advance + options_.spacing.x;
    }
    return rest;
  }

  /// False when there is no room for the line.
  bool Place(std::span<TextGlyph> line) {
    const auto fontSize = static_cast<float>(options_.fontSize);
    // Pens are still zero here, so the cells are measured from the baseline.
    Area extent = line.empty() ? Area{0, 0, 0, fontSize} : Area{};
    for (const TextGlyph& glyph : line) extent = extent.Joined(glyph.Cell());

    const bool first = layout_.lineCount == 0;
    const float top = first ? 0 : layout_.size.y + fontSize * kLineGap + options_.spacing.y;
    const bool tooMany = options_.maxLines > 0 && layout_.lineCount == options_.maxLines;
    const bool tooHigh = options_.maxHeight > 0 && top + extent.Height() > options_.maxHeight + kTolerance;
    if (!first && (tooMany || tooHigh)) return false;

    // Spaces at which a line wraps hang outside it; those that end the text count.
    const bool endsText = line.data() + line.size() == layout_.glyphs.data() + layout_.glyphs.size();
    float x = 0;
    float width = 0;
    for (TextGlyph& glyph : line) {
      // y points up, so lower lines have smaller values. At size 20 a cell reaches from -4 to 16:
      // the first baseline lies at -16 and the second, whose top is 24 down, at -40.
      glyph.pen = {x, -top - extent.top};
      glyph.line = layout_.lineCount;
      const bool fits = options_.wrapWidth <= 0 || x + glyph.advance <= options_.wrapWidth;
      if (glyph.character != U'\n' && (!IsSpace(glyph) || (endsText && fits))) width = x + glyph.advance;
      x += glyph.advance + options_.spacing.x;
    }
    // Needs its own pass, as the width is known only after the first. The painter draws no
    // underline or strike for blanks, so hanging spaces stay bare.
    for (TextGlyph& glyph : line) {
      if (glyph.pen.x >= width && IsSpace(glyph)) glyph.kind = TextGlyph::Kind::Blank;
    }

    lineWidths_.push_back(width);
    layout_.size = {std::max(layout_.size.x, width), top + extent.Height()};
    ++layout_.lineCount;
    return true;
  }

  const TextLayoutOptions& options_;
  TextLayout layout_;
  static inline thread_local std::vector<float> lineWidths_;  ///< Shared for its storage.
};

}  // namespace

Area TextGlyph::Cell() const {
  const auto size = static_cast<float>(style.size);
  const float bottom = pen.y - size * kDescent;
  return {pen.x, bottom, pen.x + advance, bottom + std::max(size, pictureSize.y)};
}

TextLayout LayOutText(std::vector<TextGlyph> glyphs, const TextLayoutOptions& options) {
  for (TextGlyph& glyph : glyphs) glyph.pen = {};
  return LineSetter(std::move(glyphs), options).Run();
}

}  // namespace engine
