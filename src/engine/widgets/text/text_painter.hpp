#pragma once

#include "engine/widgets/base/widget_geometry.hpp"
#include "engine/widgets/text/text_layout.hpp"

namespace engine {

/// Turns placed glyphs into quads. Outlines are rasterised at their size on the screen and placed on whole pixels.
struct TextPainter {
  /// Draws a glyph with its underline or strike, blending from the bottom of its cell to the top.
  void Paint(const TextGlyph& glyph, Color bottom, Color top, Vector2 offset = {}) const;
  /// `box` is measured from the text's top left corner.
  void PaintBar(const Area& box, Color color) const;
  /// The nearest whole number of pixels, in UI units.
  Vector2 Snapped(Vector2 point) const;

  WidgetGeometry& geometry;
  Brush glyphBrush;  ///< Its texture is replaced with each glyph's page.
  Brush pictureBrush;
  Vector2 origin;  ///< Of the text's top left corner, in the widget's space.
  float pixelsPerUnit = 1;
};

}  // namespace engine
