/*
 * Implements textures that can be drawn into, and a pool that lends them out. GetTemporary takes a
 * fitting texture from the pool or makes one, ReleaseTemporary puts it back, and TrimPool ages
 * what lies there and destroys what stays too long. A texture on loan is not in the pool, so
 * trimming cannot touch it.
 */
#include "engine/graphics/render_texture.hpp"

#include <algorithm>

#include "engine/assets/asset_loader.hpp"
#include "engine/graphics/private/gpu.hpp"

namespace engine {
namespace {

constexpr int kIdleFramesBeforeTrim = 60;

struct PooledTexture {
  AssetRef<RenderTexture> texture;
  int idleFrames = 0;
};

std::vector<PooledTexture>& Pool() {
  static auto* pool = new std::vector<PooledTexture>;
  return *pool;
}

// The fields keep the size asked for and the clamp applies on reading, so a request for 0 pixels
// fits a pooled texture of side 1.
int Side(int pixels) { return std::clamp(pixels, 1, Image::kLargestSide); }

}  // namespace

ENGINE_TYPE(RenderTexture, Texture) {
  type.Field("width", &RenderTexture::width_)
      .Field("height", &RenderTexture::height_)
      .Field("depthBits", &RenderTexture::depthBits_)
      .Field("format", &RenderTexture::format_)
      .Field("antiAliasing", &RenderTexture::antiAliasing);
}

// Unlike its base it has no picture to decode.
ENGINE_ASSET_LOADER(RenderTexture) { input.ReadFields(input.Data(), asset); }

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : width_(width), height_(height), depthBits_(depthBits), format_(format) {
  wrapMode = TextureWrap::Clamp;
}

int RenderTexture::Width() const { return Side(width_); }
int RenderTexture::Height() const { return Side(height_); }
Image RenderTexture::ReadPixels() const { return gpu::ReadPixels(*this); }

AssetRef<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
  auto& pool = Pool();
  // Only the presence of depth has to match, not the number of bits.
  const bool wantsDepth = depthBits > 0 || format == RenderTextureFormat::Depth;
  // The one returned last is taken first, so that surplus ones go idle.
  const auto fitting = std::find_if(pool.rbegin(), pool.rend(), [&](const PooledTexture& pooled) {
    const RenderTexture* texture = pooled.texture.Get();
    return texture && texture->Width() == Side(width) && texture->Height() == Side(height) &&
           texture->HasDepth() == wantsDepth && texture->format_ == format;
  });

  AssetRef<RenderTexture> texture;
  if (fitting == pool.rend()) {
    texture = MakeAsset<RenderTexture>(width, height, depthBits, format);
  } else {
    texture = fitting->texture;
    // A reverse iterator's base is one element further on, so it takes a step first to erase the
    // texture that was found.
    pool.erase(std::next(fitting).base());
  }
  // Undoes what the previous borrower may have changed.
  texture->SetName("Temporary");
  texture->filterMode = FilterMode::Bilinear;
  texture->wrapMode = TextureWrap::Clamp;
  texture->antiAliasing = 1;
  texture->onLoan_ = true;
  return texture;
}

void RenderTexture::ReleaseTemporary(Ref<RenderTexture> texture) {
  // Taking the flag down as it is read makes a second release do nothing. The new entry starts
  // again at 0 idle frames.
  if (texture && std::exchange(texture->onLoan_, false)) Pool().emplace_back(texture);
}

void RenderTexture::TrimPool() {
  for (auto& pooled : Pool()) {
    // Destroyed on the 61st call since its return.
    if (++pooled.idleFrames > kIdleFramesBeforeTrim) DestroyImmediate(pooled.texture);
  }
  std::erase_if(Pool(), [](const PooledTexture& pooled) { return !pooled.texture; });
}

}  // namespace engine
