#pragma once

#include <optional>
#include <string>

#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/text/font.hpp"
#include "engine/widgets/text/text_layout.hpp"

namespace engine {

/// What a label does when text and rectangle differ in size.
enum class TextOverflow {
  Shrink,        ///< Wraps, and lowers the font size until the text fits.
  Clip,          ///< Wraps, and drops the lines that do not fit.
  ResizeFreely,  ///< Takes the size of the text.
  ResizeHeight,  ///< Wraps, and takes the height of the text.
};
ENGINE_ENUM(TextOverflow, Shrink, Clip, ResizeFreely, ResizeHeight)

/// `Automatic` follows the pivot.
enum class TextAlignment { Automatic, Left, Center, Right };
ENGINE_ENUM(TextAlignment, Automatic, Left, Center, Right)

enum class TextEffect { None, Shadow, Outline, Outline8 };
ENGINE_ENUM(TextEffect, None, Shadow, Outline, Outline8)

enum class SymbolStyle { None, OwnColors, Tinted };
ENGINE_ENUM(SymbolStyle, None, OwnColors, Tinted)

/// Shows a text, with the markup of `ParseMarkup`. Its size is right as soon as a setter returns.
class Label : public Widget {
 public:
  /// Everything about a label but its text.
  struct Style {
    bool operator==(const Style&) const = default;

    AssetRef<Font> font;  ///< Without either font the system's is used.
    AssetRef<BitmapFont> bitmapFont;
    int fontSize = 20;
    FontStyle fontStyle = FontStyle::Normal;
    TextOverflow overflow = TextOverflow::Shrink;
    TextAlignment alignment = TextAlignment::Automatic;
    int maxLines = 0;  ///< 0 for any number.
    Vector2 spacing;   ///< Extra UI units between characters and between lines.
    bool markup = true;
    SymbolStyle symbolStyle = SymbolStyle::OwnColors;  ///< Symbols need `markup`.
    bool applyGradient = false;
    Color gradientTop = Color::white;
    Color gradientBottom{0.7f, 0.7f, 0.7f, 1};
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::black;
    Vector2 effectDistance{1, 1};
  };

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);

  const Style& GetStyle() const { return style_; }
  void SetStyle(const Style& style);
  int GetFontSize() const { return style_.fontSize; }
  void SetFontSize(int size);

  /// The size of the text itself, which the label's rectangle may exceed.
  Vector2 GetPrintedSize();
  /// The font size that the text is laid out at, once a label that shrinks has made it fit.
  int GetFittedFontSize();
  /// The smallest font size, in pixels of the screen, that its letters were rasterised at when last drawn; 0 before
  /// it has drawn a letter.
  int GetDrawnPixelSize() const { return drawnPixelSize_; }
  /// The target of the "[url=...]" link at a world position; empty when there is none.
  std::string GetUrlAt(Vector3 worldPosition);
  /// How many characters lie before the gap nearest to a world position.
  int GetCharacterIndexAt(Vector3 worldPosition);
  /// Draws a caret after that many characters, or none.
  void SetCaret(std::optional<int> index);
  /// How wide `text` would be on one line, in this label's style.
  float MeasureWidth(std::string_view text) const;

 protected:
  void Created() override { LayOut(); }
  void Reshaped() override { LayOut(); }
  bool SizesItself(int axis) const override;
  void BuildGeometry(WidgetGeometry& geometry, float pixelsPerUnit) override;
  AssetRef<Shader> GetStockShader() const override;

 private:
  ENGINE_DESCRIBED(Label);

  void LayOut();
  const TextLayout& GetLayout();
  /// The result is shared by all labels, and good until the next call.
  const StyledText& Parse(std::string_view text) const;
  void LayOutAt(const StyledText& text, int fontSize);
  float GetAlignmentFraction() const;
  /// Where the text's top left corner lies in the label's own space.
  Vector2 GetTextOrigin() const;
  Area GetCaretArea(int index) const;

  std::string text_;
  Style style_;
  std::optional<TextLayout> layout_;
  std::vector<std::string> links_;
  std::optional<int> caret_;
  int fittedFontSize_ = 0;
  int drawnPixelSize_ = 0;
};

}  // namespace engine
