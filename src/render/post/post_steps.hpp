#pragma once

#include "engine/graphics/material.hpp"
#include "engine/graphics/render_texture.hpp"
#include "foundation/prelude.hpp"

// The steps from which the post-processing passes and the image effects are put together.
namespace quillmoor {

struct PictureSize {
  static PictureSize Of(const Texture& texture) { return {texture.Width(), texture.Height()}; }

  /// Rounds down. A divisor below 1 counts as 1.
  PictureSize Downsampled(int divisor) const;
  /// Rounds up.
  PictureSize Scaled(float rate) const;

  int width;
  int height;
};

/// A render texture that is on loan from the pool for as long as this holds it.
class TemporaryTexture {
 public:
  TemporaryTexture() = default;
  explicit TemporaryTexture(PictureSize size, int depthBits = 0,
                            RenderTextureFormat format = RenderTextureFormat::Rgba32)
      : texture_(RenderTexture::GetTemporary(size.width, size.height, depthBits, format)) {}
  TemporaryTexture(TemporaryTexture&&) = default;
  TemporaryTexture& operator=(TemporaryTexture other) {
    std::swap(texture_, other.texture_);
    return *this;
  }
  ~TemporaryTexture() { Release(); }

  void Release() { RenderTexture::ReleaseTemporary(std::exchange(texture_, nullptr)); }

  Ref<RenderTexture> Get() const { return texture_; }
  explicit operator bool() const { return static_cast<bool>(texture_); }
  RenderTexture& operator*() const { return *texture_; }
  RenderTexture* operator->() const { return &*texture_; }

 private:
  AssetRef<RenderTexture> texture_;
};

/// A render texture that is made on first use and keeps that size for good; blits stretch to fit it.
class KeptTexture {
 public:
  explicit KeptTexture(const char* name = "") : name_(name) {}
  KeptTexture(const KeptTexture&) = delete;
  ~KeptTexture() { Destroy(texture_); }

  RenderTexture& Get(PictureSize firstSize);

 private:
  const char* name_;
  AssetRef<RenderTexture> texture_;
};

/// Each round blurs in both directions, with a "_BlurSize" of its number times `spread`, plus 1.
struct BlurRounds {
  int count;
  float spread;
  int firstNumber = 0;
};

/// Blurs `picture` by way of `scratch`.
void Blur(RenderTexture& picture, RenderTexture& scratch, Material& material, BlurRounds rounds);
/// A copy of `source` through `pass`, downsampled and then blurred.
TemporaryTexture BlurredCopy(const RenderTexture& source, int downsample, Material& material, int pass,
                             BlurRounds rounds, int depthBits = 0);

/// Writes the value only if it differs from `preValue`, the one written last, which it then becomes.
void SetShaderFloat(Material& material, ShaderName valueName, float value, float& preValue);

/// Whether there is a material, the device can run its shader, and that has this pass.
bool CanBlit(Ref<Material> material, int pass);

}  // namespace quillmoor
