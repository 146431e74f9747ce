#pragma once

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Material;
class Sky;
}  // namespace engine

namespace quillmoor {

/// A scene's sky. It goes onto the `Sky` of the main camera and of the win camera as these come into use.
class SkyBoxSetting : public Component {
 public:
  /// The one that was created last, while it lives.
  static inline Ref<SkyBoxSetting> current;

  /// Gives the sky the current setting's material, when there are both.
  static void SetSkyBox(Ref<Sky> sky);

  void Created() override;
  void Destroyed() override;

  AssetRef<Material> material;

 private:
  void ApplyTo(Ref<Camera> camera);
  void OnPlayWinCamera(Ref<Component> winCamera);
};

/// On any other camera: takes the scene's sky at its start.
class SkyBoxSettingApply : public Component {
 public:
  void FirstTick() override;
};

}  // namespace quillmoor
