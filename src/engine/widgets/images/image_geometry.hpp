#pragma once

#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/widgets/base/area.hpp"

namespace engine {

struct WidgetVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

/// Four vertices for each quad, in order round its edge.
using Quads = std::vector<WidgetVertex>;

enum class FillDirection { Horizontal, Vertical, Radial };
ENGINE_ENUM(FillDirection, Horizontal, Vertical, Radial)

/// The part of a texture that a widget shows.
struct ImageSource {
  Area uv{0, 0, 1, 1};
  Vector2 size;   ///< In UI units, when drawn unstretched.
  Border border;  ///< In the same units.
};

/// Starts at the bottom left corner and goes clockwise.
void AddQuad(Quads& quads, const Area& box, const Area& uv, const Color& color);

/// The corners keep their size (or shrink, in a box too small for them); edges and centre stretch.
void AddSliced(Quads& quads, const Area& box, const ImageSource& source, const Color& color);

/// As sliced, but edges and centre repeat from the bottom left.
void AddTiled(Quads& quads, const Area& box, const ImageSource& source, const Color& color);

/// Shows `amount` (0 to 1) of the image: from the left, from the bottom, or clockwise from twelve o'clock. `inverted`
/// goes the other way.
void AddFilled(Quads& quads, const Area& box, const Area& uv, const Color& color, FillDirection direction, float amount,
               bool inverted);

}  // namespace engine
