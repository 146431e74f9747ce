#pragma once

#include "engine/graphics/camera.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Base of image effects: it switches itself off on a device that cannot run them.
class EffectsBase : public Component, public ImageEffect {
 public:
  /// `material` if it has this shader, else a new one. None for a shader that is missing or that the device cannot run.
  static AssetRef<Material> CheckShaderAndCreateMaterial(Ref<Shader> shader, Ref<Material> material);

  void FirstTick() override { CheckResources(); }

 protected:
  void CheckResources();
  bool CheckSupport() const;
  void NotSupported() { SetEnabled(false); }
};

/// Base of the image effects that make their material once, and so can afford to say why that failed.
class PostEffectsBase : public EffectsBase {
 protected:
  AssetRef<Material> CheckShaderAndCreateMaterial(Ref<Shader> shader, Ref<Material> material) const;
};

}  // namespace quillmoor
