#pragma once

#include <string>

#include "engine/graphics/material.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class TextureWidget;
}

namespace quillmoor {

/// On a texture widget: shows it blurred.
class TextureBlur : public Component {
 public:
  /// Runs before the widget draws, and hands over the values if any has changed.
  void UpdateMaterial(Ref<Material> drawnWith);

  void Created() override;
  void Destroyed() override;

  float offset = 0.0f;  ///< How far it blurs.
  float alpha = 1.0f;
  float colorIntensity = 1.0f;
  std::string shderName = "Custom/Tarq/TextureBlur";

 private:
  struct Look {
    float offset = 0.0f;
    float alpha = 0.0f;
    float colorIntensity = 0.0f;
    Ref<Texture> mainTex;

    bool operator==(const Look&) const = default;
  };

  Look written_;
  AssetRef<Material> mat_;
  Ref<TextureWidget> tex_;
};

}  // namespace quillmoor
