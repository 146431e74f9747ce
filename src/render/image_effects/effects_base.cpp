/*
 * Holds what image effects share: a device check on the first tick, which disables the component
 * if it fails, and a way to get a material for a shader. The derived version takes its result from
 * the base one and only adds a log entry with the reason for a failure.
 */
#include "render/image_effects/effects_base.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/graphics/material.hpp"

namespace quillmoor {

ENGINE_TYPE(EffectsBase, Component) {}
ENGINE_TYPE(PostEffectsBase, EffectsBase) {}

void EffectsBase::CheckResources() {
  if (!CheckSupport()) NotSupported();
}

bool EffectsBase::CheckSupport() const {
  if (Graphics::SupportsImageEffects()) return true;
  Log::Warning("This platform does not support image effects or render textures.");
  return false;
}

AssetRef<Material> EffectsBase::CheckShaderAndCreateMaterial(Ref<Shader> shader, Ref<Material> material) {
  if (!shader || !shader->IsSupported()) return nullptr;
  // Handing in the material from last time makes repeated calls cheap: a new one is built only
  // when the shader differs.
  if (material && material->shader == shader) return material;
  return MakeAsset<Material>(shader);
}

AssetRef<Material> PostEffectsBase::CheckShaderAndCreateMaterial(Ref<Shader> shader, Ref<Material> material) const {
  AssetRef<Material> result = EffectsBase::CheckShaderAndCreateMaterial(shader, material);
  // The missing shader is tested first, because the next test dereferences it.
  if (!shader) {
    Log::Error("[{0}] can't find bloomshader for PostEffect", GetName());
  } else if (!shader->IsSupported()) {
    Log::Error("[{0}] can't run on the end-users graphics card for PostEffect", GetName());
  } else if (!result) {
    Log::Error("[{0}] can't new bloomshader'material for PostEffect", GetName());
  }
  return result;
}

}  // namespace quillmoor
