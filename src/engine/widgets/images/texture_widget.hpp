#pragma once

#include "engine/widgets/images/image_widget.hpp"

namespace engine {

/// Shows a whole texture, or a custom material. It takes a draw call of its own, where sprites share one.
class TextureWidget : public ImageWidget {
 public:
  /// The widget's own texture, else its material's.
  AssetRef<Texture> GetMainTexture() const override;
  void SetMainTexture(AssetRef<Texture> texture);

  Border GetBorder() const override { return border_; }
  void SetBorder(const Border& border);
  void FitToImage() override;

 protected:
  void BuildGeometry(WidgetGeometry& geometry, float pixelsPerUnit) override;

 private:
  ENGINE_DESCRIBED(TextureWidget);

  AssetRef<Texture> texture_;
  Border border_;
};

}  // namespace engine
