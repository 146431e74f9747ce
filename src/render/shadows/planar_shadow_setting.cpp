/*
 * Turns a scene's light angles into a direction and publishes it as a shader global, with the
 * designers' shadow colour and falloff, on the first tick; later changes to the angles need
 * another Apply().
 */
#include "render/shadows/planar_shadow_setting.hpp"

#include "engine/core/math/quaternion.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/shader.hpp"
#include "render/designer_options.hpp"

namespace quillmoor {

ENGINE_TYPE(PlanarShadowSetting, Component) {
  type.Field("lightRotation", &PlanarShadowSetting::lightRotation)
      .Field("shadowHeightOffset", &PlanarShadowSetting::shadowHeightOffset);
}

void PlanarShadowSetting::Apply() const {
  const auto& options = DesignerOptions(&GameGlobalSettings::plannerShadowOptions);
  ShaderValues& globals = Shader::Globals();
  // Rotation keeps the forward vector's length.
  globals.SetVector("_LightDir", Vector4::FromXYZ(Quaternion::Euler(lightRotation) * Vector3::forward, 1.0f));
  globals.SetColor("_ShadowColor", options.shadowColor);
  globals.SetFloat("_ShadowFalloff", options.shadowFalloff);
}

}  // namespace quillmoor
