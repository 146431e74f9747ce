/*
 * Turns one picture into coloured quads and appends them to the caller's vertex list. Sliced and
 * tiled pictures are cut along x and y separately by the same function, and each pairing of a row
 * with a column gives one quad. Filled ones become a single cropped quad or a fan round the
 * centre.
 */
#include "engine/widgets/images/image_geometry.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

/// Tiles are enlarged rather than exceed this count along one side.
constexpr float kMostTiles = 128;

struct Interval {
  float from = 0;
  float to = 0;

  float Length() const { return to - from; }
  float At(float fraction) const { return from + Length() * fraction; }
};

/// One column or one row of a sliced image.
struct Strip {
  Interval position;
  Interval uv;
};

/// One direction of a sliced image.
struct Axis {
  Interval position;
  Interval uv;
  float sourceLength = 0;
  float lowBorder = 0;
  float highBorder = 0;
};

std::vector<Strip> Slice(const Axis& axis, bool tiled) {
  // A source without a length gives one stretched strip, as the divisions below need it above
  // zero.
  if (axis.sourceLength <= 0) return {{axis.position, axis.uv}};

  const float borders = axis.lowBorder + axis.highBorder;
  // Borders of 10 and 10 in a box 10 long are scaled by 0.5 to 5 each, leaving no middle. Their
  // uvs are not scaled, so corners shrink rather than get cropped.
  const float squeeze = borders > axis.position.Length() ? axis.position.Length() / borders : 1;
  const Interval middle{axis.position.from + axis.lowBorder * squeeze, axis.position.to - axis.highBorder * squeeze};
  const Interval middleUv{axis.uv.At(axis.lowBorder / axis.sourceLength),
                          axis.uv.At(1 - axis.highBorder / axis.sourceLength)};

  std::vector<Strip> strips{{{axis.position.from, middle.from}, {axis.uv.from, middleUv.from}}};
  // A middle 1280 long with tiles of 5 gets 128 tiles of 10 instead. This lower bound also keeps
  // the step above zero when the borders use up the source, so that the loop ends.
  const float tile = tiled ? std::max(axis.sourceLength - borders, middle.Length() / kMostTiles) : middle.Length();
  for (float i = 0; tile > 0 && i * tile < middle.Length(); ++i) {
    const Interval part{middle.from + i * tile, std::min(middle.from + (i + 1) * tile, middle.to)};
    // The last tile is cut, not squashed: a middle of 25 with tiles of 10 ends in a part of 5,
    // which takes half the uvs.
    strips.push_back({part, {middleUv.from, middleUv.At(part.Length() / tile)}});
  }
  strips.push_back({{middle.to, axis.position.to}, {middleUv.to, axis.uv.to}});

  // Borders of zero leave empty strips, which would only add quads without area.
  std::erase_if(strips, [](const Strip& strip) { return strip.position.Length() <= 0; });
  return strips;
}

void AddStrips(Quads& quads, const Area& box, const ImageSource& source, const Color& color, bool tiled) {
  const auto& [uv, size, border] = source;
  const auto columns = Slice({{box.left, box.right}, {uv.left, uv.right}, size.x, border.left, border.right}, tiled);
  const auto rows = Slice({{box.bottom, box.top}, {uv.bottom, uv.top}, size.y, border.bottom, border.top}, tiled);
  for (const Strip& row : rows) {
    for (const Strip& column : columns) {
      AddQuad(quads, {column.position.from, row.position.from, column.position.to, row.position.to},
              {column.uv.from, row.uv.from, column.uv.to, row.uv.to}, color);
    }
  }
}

/// Where a hand from the centre of the unit square meets its edge, `turns` clockwise from twelve o'clock.
Vector2 ClockHand(float turns) {
  const float angle = turns * 2 * std::numbers::pi_v<float>;
  const float x = std::sin(angle);
  const float y = std::cos(angle);
  // Dividing by twice the larger coordinate puts that one on the edge: an eighth of a turn has x
  // equal to y and lands on the corner (1, 1).
  const float reach = 2 * std::max(std::abs(x), std::abs(y));
  return {0.5f + x / reach, 0.5f + y / reach};
}

void AddRadial(Quads& quads, const Area& box, const Area& uv, const Color& color, float amount, bool inverted) {
  const auto hand = [&](float turns) { return ClockHand(std::min(turns, amount) * (inverted ? -1 : 1)); };
  // Each quad spans up to a quarter turn, its middle hand reaching for a corner. Hands stop at
  // `amount`: for 0.3 the second quad has them at 0.25, 0.3 and 0.3, which makes it a triangle.
  for (float start = 0; start < amount; start += 0.25f) {
    for (const Vector2 point : {Vector2{0.5f, 0.5f}, hand(start), hand(start + 0.125f), hand(start + 0.25f)}) {
      quads.push_back({box.PointAt(point), uv.PointAt(point), color});
    }
  }
}

}  // namespace

void AddQuad(Quads& quads, const Area& box, const Area& uv, const Color& color) {
  quads.push_back({{box.left, box.bottom}, {uv.left, uv.bottom}, color});
  quads.push_back({{box.left, box.top}, {uv.left, uv.top}, color});
  quads.push_back({{box.right, box.top}, {uv.right, uv.top}, color});
  quads.push_back({{box.right, box.bottom}, {uv.right, uv.bottom}, color});
}

void AddSliced(Quads& quads, const Area& box, const ImageSource& source, const Color& color) {
  AddStrips(quads, box, source, color, false);
}

void AddTiled(Quads& quads, const Area& box, const ImageSource& source, const Color& color) {
  AddStrips(quads, box, source, color, true);
}

void AddFilled(Quads& quads, const Area& box, const Area& uv, const Color& color, FillDirection direction, float amount,
               bool inverted) {
  // Written this way round so that NaN draws nothing too.
  if (!(amount > 0)) return;
  amount = std::min(amount, 1.0f);
  if (direction == FillDirection::Radial) return AddRadial(quads, box, uv, color, amount, inverted);

  const Interval shown = inverted ? Interval{1 - amount, 1} : Interval{0, amount};
  const Area part =
      direction == FillDirection::Horizontal ? Area{shown.from, 0, shown.to, 1} : Area{0, shown.from, 1, shown.to};
  AddQuad(quads, box.Part(part), uv.Part(part), color);
}

}  // namespace engine
