/*
 * Stores pictures as rows of four-byte pixels and converts them to and from PNG and JPEG with the
 * stb libraries. Rows run bottom up in memory but top down in stb's buffers, so Decode flips after
 * loading and the encoders flip before writing. The constructor's limit of 8192 a side keeps a
 * whole image within 268435456 bytes, which fits the int sizes used here.
 */
#include "engine/graphics/image.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::uint8_t, 4> ToBytes(Color color) {
  return std::bit_cast<std::array<std::uint8_t, 4>>(Color32::From(color));
}

void AppendTo(void* file, void* data, int size) {
  static_cast<std::string*>(file)->append(static_cast<const char*>(data), size);
}

}  // namespace

Image::Image(int width, int height, Color fill) : width_(width), height_(height) {
  if (width < 0 || height < 0 || width > kLargestSide || height > kLargestSide) {
    throw std::invalid_argument("An image cannot be " + std::to_string(width) + "x" + std::to_string(height));
  }
  // The offset of the row past the last is the size of the whole: 3x2 gives 2 * 3 * 4 = 24 bytes.
  // They start as zero, so a clear fill is already done.
  bytes_.resize(Offset(0, height));
  const auto pixel = ToBytes(fill);
  if (pixel == decltype(pixel){}) return;
  for (auto at = bytes_.begin(); at != bytes_.end(); at += kBytesPerPixel) std::ranges::copy(pixel, at);
}

std::optional<Image> Image::Decode(std::string_view file, std::string* error) {
  const auto fail = [error](const char* reason) {
    if (error) *error = reason ? reason : "unreadable";
    return std::nullopt;
  };
  if (!file.starts_with("\x89PNG") && !file.starts_with("\xFF\xD8")) return fail("neither PNG nor JPEG");
  if (file.size() > INT_MAX) return fail("too large");

  const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
  const auto size = static_cast<int>(file.size());
  int width = 0, height = 0, channels = 0;
  // Reads only the header, so an oversized picture is turned down before its pixels are decoded,
  // and the constructor below does not throw.
  if (!stbi_info_from_memory(data, size, &width, &height, &channels)) return fail(stbi_failure_reason());
  if (width > kLargestSide || height > kLargestSide) return fail("too large");

  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(data, size, &width, &height, &channels, kBytesPerPixel), &stbi_image_free);
  if (!pixels) return fail(stbi_failure_reason());

  Image topFirst(width, height);
  std::copy_n(pixels.get(), topFirst.bytes_.size(), topFirst.bytes_.begin());
  return topFirst.Flipped();
}

std::string Image::EncodePng() const {
  std::string file;
  if (Empty()) return file;
  // The flipped copy is a temporary that lasts until the call returns, by when AppendTo has
  // received the whole file. A stride of 0 means rows without gaps.
  stbi_write_png_to_func(AppendTo, &file, width_, height_, kBytesPerPixel, Flipped().bytes_.data(), 0);
  return file;
}

std::string Image::EncodeJpeg(int quality) const {
  std::string file;
  if (Empty()) return file;
  stbi_write_jpg_to_func(AppendTo, &file, width_, height_, kBytesPerPixel, Flipped().bytes_.data(), quality);
  return file;
}

Color Image::GetPixel(int x, int y) const {
  if (!Contains(x, y)) return Color::clear;
  const auto* pixel = &bytes_[Offset(x, y)];
  return Color32{pixel[0], pixel[1], pixel[2], pixel[3]}.ToColor();
}

void Image::SetPixel(int x, int y, Color color) {
  if (Contains(x, y)) std::ranges::copy(ToBytes(color), &bytes_[Offset(x, y)]);
}

void Image::SetPixels(int x, int y, int width, int height, std::span<const std::uint8_t> rgba) {
  if (width < 0 || height < 0 || rgba.size() < static_cast<std::size_t>(width) * height * kBytesPerPixel) {
    throw std::invalid_argument("Too few pixels for the rectangle");
  }
  // For a rectangle 5 wide at x = -2, left is 0 and right 3, so each row skips 2 source pixels and
  // copies 3. Dropped pixels still count in the size of rgba.
  const int left = std::max(x, 0);
  const int right = std::min(x + width, width_);
  if (left >= right) return;
  for (int row = std::max(y, 0); row < std::min(y + height, height_); ++row) {
    const auto from = (static_cast<std::size_t>(row - y) * width + (left - x)) * kBytesPerPixel;
    std::copy_n(&rgba[from], (right - left) * kBytesPerPixel, &bytes_[Offset(left, row)]);
  }
}

void Image::MakeOpaque() {
  for (std::size_t alpha = 3; alpha < bytes_.size(); alpha += kBytesPerPixel) bytes_[alpha] = 255;
}

Image Image::Flipped() const {
  Image flipped(width_, height_);
  for (int y = 0; y < height_; ++y) {
    // Offset(0, 1) is the length of one row. In an image 4 high, row 0 goes to row 3 and row 1 to
    // row 2.
    std::copy_n(bytes_.data() + Offset(0, y), Offset(0, 1), flipped.bytes_.data() + Offset(0, height_ - 1 - y));
  }
  return flipped;
}

}  // namespace engine
