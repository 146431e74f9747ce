#include "engine/graphics/texture.hpp"

#include "engine/assets/asset_loader.hpp"

namespace engine {
namespace {

/// A white spot that fades towards its rim: what most particles want.
Image SoftDot() {
  constexpr int kSide = 32;
  constexpr float kRadius = (kSide - 1) / 2.0f;
  Image image(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float distance = std::hypot(x - kRadius, y - kRadius) / kRadius;
      image.SetPixel(x, y, Color::white.WithAlpha(Math::SmoothStep(1, 0, distance)));
    }
  }
  return image;
}

}  // namespace

ENGINE_TYPE(Texture, Asset) {
  type.Field("filterMode", &Texture::filterMode)
      .Field("wrapMode", &Texture::wrapMode)
      .Field("mipmaps", &Texture::mipmaps);
}

ENGINE_ASSET_LOADER(Texture) {
  input.ReadFields(input.Data(), asset);
  std::string error;
  auto image = Image::Decode(input.Bytes(), &error);
  if (!image) input.Data().Fail("the picture is damaged: " + error);
  asset.EditImage() = std::move(*image);
}

ENGINE_BUILT_IN_ASSETS(Texture) {
  static auto& dot = *new AssetRef<Texture>;
  if (name == "white") return Texture::White();
  if (name != "dot") return nullptr;
  if (!dot) dot = MakeAsset<Texture>(SoftDot());
  return dot;
}

Texture& Texture::White() {
  static auto& white = *new AssetRef<Texture>;
  if (!white) white = MakeAsset<Texture>(Image(1, 1, Color::white));
  return *white;
}

}  // namespace engine
