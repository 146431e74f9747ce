/*
 * Places each rectangle at the end of the lowest shelf that can take it, or on a new shelf above
 * the last one's end.
 */
#include "engine/widgets/images/shelf_packer.hpp"

#include <utility>

namespace engine {

std::optional<ShelfPacker::Place> ShelfPacker::Add(int width, int height) {
  if (width > width_) return std::nullopt;

  Shelf* lowest = nullptr;
  for (Shelf& shelf : shelves_) {
    const bool fits = shelf.height >= height && shelf.used + width <= width_;
    if (fits && (!lowest || shelf.height < lowest->height)) lowest = &shelf;
  }

  const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
  // For a height of 10, a shelf above 15 is wasteful, yet still used when no new shelf fits.
  const bool wasteful = !lowest || lowest->height > height + height / 2;
  if (wasteful && top + height <= height_) lowest = &shelves_.emplace_back(Shelf{top, height, 0});

  if (!lowest) return std::nullopt;
  return Place{std::exchange(lowest->used, lowest->used + width), lowest->y};
}

}  // namespace engine
