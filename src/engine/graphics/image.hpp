#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/color.hpp"

namespace engine {

/// Pixels in main memory: red, green, blue and alpha bytes, the bottom row first.
class Image {
 public:
  static constexpr int kBytesPerPixel = 4;
  static constexpr int kLargestSide = 8192;

  Image() = default;
  /// Throws std::invalid_argument for a side that is negative or above `kLargestSide`.
  Image(int width, int height, Color fill = Color::clear);

  /// Reads a PNG or JPEG file. A damaged one gives none, and the reason in `error`.
  static std::optional<Image> Decode(std::string_view file, std::string* error = nullptr);
  std::string EncodePng() const;
  /// Drops the alpha channel. Quality runs from 1 to 100.
  std::string EncodeJpeg(int quality = 75) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return bytes_.empty(); }
  std::span<std::uint8_t> Bytes() { return bytes_; }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  /// Transparent black outside the image.
  Color GetPixel(int x, int y) const;
  /// Does nothing outside the image.
  void SetPixel(int x, int y, Color color);
  /// Overwrites a rectangle with `rgba`, which holds its rows from the bottom up. What falls outside is dropped.
  void SetPixels(int x, int y, int width, int height, std::span<const std::uint8_t> rgba);
  void MakeOpaque();

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * width_ + x) * kBytesPerPixel; }
  Image Flipped() const;

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
