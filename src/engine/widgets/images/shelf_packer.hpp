#pragma once

#include <optional>
#include <vector>

namespace engine {

/// Hands out rectangles of a picture in rows of similar height. Rectangles are never given back.
class ShelfPacker {
 public:
  struct Place {
    int x = 0;
    int y = 0;
  };

  ShelfPacker(int width, int height) : width_(width), height_(height) {}

  /// None when the rectangle no longer fits.
  std::optional<Place> Add(int width, int height);

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };

  int width_;
  int height_;
  std::vector<Shelf> shelves_;
};

}  // namespace engine
