#pragma once

#include "engine/core/asset.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/graphics/gpu_copy.hpp"
#include "engine/graphics/image.hpp"

namespace engine {

enum class FilterMode { Point, Bilinear };
ENGINE_ENUM(FilterMode, Point, Bilinear)

enum class TextureWrap { Repeat, Clamp, Mirror };
ENGINE_ENUM(TextureWrap, Repeat, Clamp, Mirror)

/// A picture that shaders sample. Its UV origin is the bottom left corner.
class Texture : public Asset {
 public:
  Texture() = default;
  explicit Texture(Image image) : image_(std::move(image)) {}

  /// One white pixel, shared.
  static Texture& White();

  virtual int Width() const { return image_.Width(); }
  virtual int Height() const { return image_.Height(); }

  /// Empty for a render texture, whose pixels only the graphics driver has.
  const Image& GetImage() const { return image_; }
  /// Changes show from the next draw on. Ask again for each batch of changes.
  Image& EditImage() {
    gpu.stale = true;
    return image_;
  }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrap wrapMode = TextureWrap::Repeat;
  bool mipmaps = false;

  mutable GpuSlot gpu;

 private:
  Image image_;
};

}  // namespace engine
