#pragma once

#include <string>

#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/images/image_widget.hpp"

namespace engine {

/// Shows one sprite of an atlas; nothing while the atlas has none of that name.
class Sprite : public ImageWidget {
 public:
  AssetRef<Atlas> GetAtlas() const { return atlas_; }
  void SetAtlas(AssetRef<Atlas> atlas);
  const std::string& GetSpriteName() const { return spriteName_; }
  void SetSpriteName(std::string name);
  /// Null without an atlas or for an unknown name.
  const AtlasSprite* GetAtlasSprite() const;

  Border GetBorder() const override;
  AssetRef<Material> GetMaterial() const override;
  AssetRef<Texture> GetMainTexture() const override;
  void FitToImage() override;

 protected:
  void BuildGeometry(WidgetGeometry& geometry, float pixelsPerUnit) override;

 private:
  ENGINE_DESCRIBED(Sprite);

  AssetRef<Atlas> atlas_;
  std::string spriteName_;
};

}  // namespace engine
