#pragma once

#include "engine/graphics/texture.hpp"

namespace engine {

enum class RenderTextureFormat {
  Rgba32,    ///< A byte for each channel.
  RgbaHalf,  ///< Holds values above 1, where the driver can; otherwise like Rgba32.
  Depth,     ///< Only depth, which shaders read in the red channel.
};
ENGINE_ENUM(RenderTextureFormat, Rgba32, RgbaHalf, Depth)

/// A texture that cameras and blits draw into. Its size never changes.
class RenderTexture : public Texture {
 public:
  /// Sides are clamped to what can be made, so to 1 at least. Any `depthBits` above 0 give depth and stencil.
  explicit RenderTexture(int width = 256, int height = 256, int depthBits = 0,
                         RenderTextureFormat format = RenderTextureFormat::Rgba32);

  /// One from the pool, bilinear and clamped, with whatever was last drawn into it.
  static AssetRef<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                              RenderTextureFormat format = RenderTextureFormat::Rgba32);
  /// Ignores none, a texture that is not from the pool, and one that is back already.
  static void ReleaseTemporary(Ref<RenderTexture> texture);
  /// Destroys the pooled textures that nobody has asked for lately. Called once a frame.
  static void TrimPool();

  int Width() const override;
  int Height() const override;
  bool HasDepth() const { return depthBits_ > 0 || format_ == RenderTextureFormat::Depth; }
  RenderTextureFormat Format() const { return format_; }

  /// Waits for the drawing so far. Transparent black when headless.
  Image ReadPixels() const;

  /// Above 1, cameras smooth the edges of what they draw into this texture.
  int antiAliasing = 1;
  /// Grows with every clear, draw and copy into this texture, also when headless.
  unsigned writeCount = 0;

 private:
  ENGINE_DESCRIBED(RenderTexture);

  int width_;
  int height_;
  int depthBits_;
  RenderTextureFormat format_;
  bool onLoan_ = false;
};

}  // namespace engine
