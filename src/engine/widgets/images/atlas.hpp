#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/widgets/images/image_geometry.hpp"

namespace engine {

class Material;
class Texture;

/// A named rectangle of an atlas's texture, in pixels from its top left corner.
struct AtlasSprite {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  Border border;
};

/// Many sprites in one texture, so that they draw in one call. It usually sits on a template of its own.
/// An atlas with a replacement answers everything from that one.
class Atlas : public Component {
 public:
  AssetRef<Material> GetMaterial() const { return Resolved().material_; }
  void SetMaterial(AssetRef<Material> material);
  /// The material's main texture.
  AssetRef<Texture> GetTexture() const;

  const std::vector<AtlasSprite>& GetSprites() const { return Resolved().sprites_; }
  void SetSprites(std::vector<AtlasSprite> sprites);
  /// Null for an unknown name. Good until the sprites are replaced.
  const AtlasSprite* GetSprite(std::string_view name) const;
  ImageSource GetImageSource(const AtlasSprite& sprite) const;

  /// UI units for each pixel of the texture.
  float GetPixelSize() const { return Resolved().pixelSize_; }
  void SetPixelSize(float pixelSize);

  AssetRef<Atlas> GetReplacement() const { return replacement_; }
  void SetReplacement(AssetRef<Atlas> replacement);

 private:
  ENGINE_DESCRIBED(Atlas);

  const Atlas& Resolved() const;

  AssetRef<Material> material_;
  std::vector<AtlasSprite> sprites_;
  float pixelSize_ = 1;
  AssetRef<Atlas> replacement_;
};

}  // namespace engine
