/*
 * Sorts a model's materials into weapon, face, body and other by keywords in their names, then
 * gives them the shaders and render queues that the designer options hold for the component's
 * `type`. It does so once, in `Created`, so a later change of `type` has no effect on its own.
 */
#include "render/materials/player_shader_switcher.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "render/designer_options.hpp"

namespace quillmoor {
namespace {

using ShaderSwitch = GameGlobalSettings::ShaderSwitch;

enum class MaterialType { Weapon, Face, Body, Other };

struct ShaderInfor {
  Ref<Shader> shaderCharactorFace;
  Ref<Shader> shaderCharactorBody;
  int shaderQueueCharactor;
  int shaderQueueWeapon;
};

ShaderInfor ChooseShaders(PlayerShaderSwitcher::Type type, const ShaderSwitch& options) {
  using enum PlayerShaderSwitcher::Type;
  if (type == UI) {
    return {options.shaderCharacterShow, options.shaderCharacterSelfShadowMatcap, options.shadeQueuerCharacterShow,
            options.shadeQueuerWeaponShow};
  }
  // Login, battle and normal differ only in the shader. `Login`, for example, yields the login
  // shader for both face and body, with the normal queues; only `UI` has a separate body shader
  // and queues of its own.
  const Ref<Shader> shader = type == Login    ? options.shaderCharacterLogin
                             : type == Battle ? options.shaderCharacterBattle
                                              : options.shaderCharacterNormal;
  return {shader, shader, options.shadeQueuerCharacterNormal, options.shadeQueuerWeaponNormal};
}

// The weapon keyword is tried first, so a shader name holding both keywords counts as a weapon.
// Face and body share the shader keyword and are told apart by the material's own name. An empty
// keyword is found in every name.
MaterialType KindOf(Ref<Material> material, const ShaderSwitch& options) {
  if (!material || !material->shader) return MaterialType::Other;
  const auto has = [](const std::string& name, const std::string& keyword) { return name.find(keyword) != name.npos; };
  const std::string& shaderName = material->shader->GetName();
  if (has(shaderName, options.keywordWepon)) return MaterialType::Weapon;
  if (!has(shaderName, options.keywordCharactor)) return MaterialType::Other;
  return has(material->GetName(), options.keyworFace) ? MaterialType::Face : MaterialType::Body;
}

void Switch(Ref<Material> material, MaterialType kind, const ShaderInfor& shaders) {
  if (kind == MaterialType::Other) return;
  // A weapon keeps its shader and changes only its place in the drawing order.
  if (kind == MaterialType::Weapon) return material->SetRenderQueue(shaders.shaderQueueWeapon);
  material->shader = kind == MaterialType::Face ? shaders.shaderCharactorFace : shaders.shaderCharactorBody;
  material->SetRenderQueue(shaders.shaderQueueCharactor);
}

}  // namespace

ENGINE_TYPE(PlayerShaderSwitcher, Component) { type.Field("type", &PlayerShaderSwitcher::type); }

void PlayerShaderSwitcher::Created() {
  const ShaderSwitch& options = DesignerOptions(&GameGlobalSettings::playerOptions).shaderSwitch;
  const ShaderInfor shaders = ChooseShaders(type, options);
  // If either shader is missing nothing is switched, not even the weapon's queue.
  if (!shaders.shaderCharactorFace || !shaders.shaderCharactorBody) return;

  const auto isSwitched = [&](Ref<Material> material) { return KindOf(material, options) != MaterialType::Other; };
  for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) {
    // Asking for a renderer's own materials copies them, which the others are spared.
    if (std::ranges::none_of(renderer->sharedMaterials, isSwitched)) continue;
    for (const AssetRef<Material>& material : renderer->GetMaterials()) {
      // One matching material is enough to get here, so the others of the renderer pass through
      // too, and `Switch` leaves them as they are. The kind is worked out before `Switch` replaces
      // the shader whose name it depends on.
      Switch(material, KindOf(material, options), shaders);
    }
  }
}

}  // namespace quillmoor
