#pragma once

#include <string_view>

#include "engine/core/asset.hpp"
#include "engine/core/math/color.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
class Shader;
class Texture;
class TextureWidget;
}  // namespace engine

namespace quillmoor {

/// Base of the masks that lend a texture widget a material while they are enabled, and feed it before each draw.
class TextureMask : public Component {
 public:
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 protected:
  virtual std::string_view MaskShaderName() const = 0;
  /// Once on each enabling.
  virtual void Prepare(Material& material) const = 0;
  /// Before each draw.
  virtual void Feed(Material& material) const = 0;

  AssetRef<Material> colorMaskMaterial_;

 private:
  void UpdateMaterial(Ref<Material> drawn);

  AssetRef<Shader> uiTexShader_;  ///< What the widget had before.
  bool isGray_ = false;
  bool renderHandled_ = false;
};

/// Shows a character's portrait through a mask, over the widget's own picture.
class CharactorImageMask : public TextureMask {
 public:
  /// Ignores none.
  void SetCharactorTex(Ref<Texture> texture);

  AssetRef<Texture> charactorMaskTex;
  AssetRef<Texture> charactorTex;
  float lum = 0.7f;
  Vector4 pos{1.1f, 0.05f, 0.95f, -0.06f};  ///< The portrait's scale and offset across, and then up.

 private:
  std::string_view MaskShaderName() const override { return "Custom/Tarq/CharactorImageMask"; }
  void Prepare(Material& material) const override;
  void Feed(Material& material) const override;
};

/// The part of a picture that a mask leaves as it is; the rest takes `colorMask`. All sizes are shares of the picture.
struct MaskShape {
  /// The image counts only when there is one.
  void WriteTo(Material& material, std::string_view imageName, Ref<Texture> image) const;

  float uvPosX = 0.5f;
  float uvPosY = 0.5f;
  Color colorMask = Color::clear;
  bool imageMode = false;
  bool circleMode = false;
  float radius = 0.5f;
  bool rectMode = false;
  float rectX = 0.5f;
  float rectY = 0.5f;
};

/// Cuts a texture widget to an image, a circle or a rectangle.
class ColorMask : public TextureMask, public MaskShape {
 public:
  AssetRef<Texture> imageMask;

 private:
  std::string_view MaskShaderName() const override { return "Custom/Tarq/ColorMask"; }
  void Prepare(Material& material) const override;
  void Feed(Material& material) const override { WriteTo(material, "_ImageMask", imageMask); }
};

/// The same cut with a material that is written when it is set up, and after that only on request.
class ColorMaskX : public Component, public MaskShape {
 public:
  /// Switches the updates of every frame on or off.
  void Execute() { autoUpdate = !autoUpdate; }
  void UpdateMaterial();

  void Created() override;
  void Enabled() override;
  void Tick() override;
  void Disabled() override;
  void Destroyed() override;

  bool restored = true;  ///< Disabling gives the widget its own look back.
  AssetRef<Texture> maskImage;
  bool autoUpdate = false;

 private:
  void SetUpMaterial();
  void RebuildWidget();

  bool isSetMaterialed_ = false;
  Ref<TextureWidget> widget_;
  AssetRef<Shader> uiTexShader_;
  AssetRef<Material> placementMaterial_;
};

}  // namespace quillmoor
