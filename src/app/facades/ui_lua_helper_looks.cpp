/*
 * Changes how widgets and models look: gray and flowing variants, atlases, materials and textures.
 * Texture widgets change by moving to a shader with a related name, while sprites get a UIEffect
 * component with a flag, so the gray and flow functions each have one path per widget kind. The
 * setters ignore null arguments, which lets callers pass on the result of a failed cast or lookup
 * unchecked.
 */
#include "app/facades/ui_lua_helper.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/graphics/shader.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/images/texture_widget.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "render/materials/material_switcher.hpp"
#include "render/materials/texture_masks.hpp"
#include "ui/effects/ui_effect.hpp"
#include "ui/ui_global_settings.hpp"

namespace quillmoor::UILuaHelper {
namespace {

// The leading space is part of the suffix: the gray partner of a shader "A" is "A Gray".
constexpr std::string_view TSPostfix_Gray = " Gray";
constexpr std::string_view TSPostfix_Flow = " Flow";

/// Moves to the shader whose name has, or lacks, the suffix, if there is such a shader.
void SwitchSuffix(Ref<TextureWidget> widget, std::string_view suffix, bool on) {
  const AssetRef<Shader> shader = widget ? widget->GetShader() : nullptr;
  if (!shader) return;
  const std::string& name = shader->GetName();
  // The shader is already in the wanted state. Only the end of the name counts, so turning gray on
  // for "A Flow" looks for "A Flow Gray".
  if (name.ends_with(suffix) == on) return;
  const std::string partnerName = on ? name + std::string(suffix) : name.substr(0, name.size() - suffix.size());
  // Without a partner shader the widget keeps the one it has.
  if (const AssetRef<Shader> partner = Shader::Find(partnerName)) widget->SetShader(partner);
}

}  // namespace

using CommonExtern::AddComponentSafe;
using UtilEx::GetComponentSafe;

void SetGray(Node root, bool gray) {
  if (!root) return;
  // Inactive widgets are included, so that they have the right look when they are shown later.
  // Each widget is offered to both setters, and a cast that doesn't fit gives null, which the
  // setter skips.
  for (const Ref<Widget>& widget : root->GetComponentsInChildren<Widget>(Inactive::Include)) {
    SetTextureShader(Cast<TextureWidget>(widget), gray);
    SetSpriteGray(Cast<Sprite>(widget), gray);
  }
}

void SetTextureShader(Ref<TextureWidget> widget, bool gray) { SwitchSuffix(widget, TSPostfix_Gray, gray); }

void SetSpriteGray(Ref<Sprite> sprite, bool gray) {
  if (!sprite || !sprite->GetAtlas()) return;
  // Sprites whose name contains the mask's name anywhere are left alone. SetSpriteFlow differs: it
  // leaves out just an exact match.
  if (sprite->GetName().find(GameConsts::UI::ReleaseMask) != std::string::npos) return;
  AddComponentSafe<UIEffect>(sprite->GetObject())->isGray = gray;
}

// Works on the node's own widget, unlike SetGray, which goes through the children too.
void SetFlow(Node node, bool flow) {
  const auto widget = GetComponentSafe<Widget>(node);
  SetTextureShaderFlow(Cast<TextureWidget>(widget), flow);
  SetSpriteFlow(Cast<Sprite>(widget), flow);
}

void SetTextureShaderFlow(Ref<TextureWidget> widget, bool flow) { SwitchSuffix(widget, TSPostfix_Flow, flow); }

void SetSpriteFlow(Ref<Sprite> sprite, bool flow) {
  if (!sprite || !sprite->GetAtlas() || sprite->GetName() == GameConsts::UI::ReleaseMask) return;
  AddComponentSafe<UIEffect>(sprite->GetObject())->isFlow = flow;
}

void SetAtlas(Ref<Sprite> sprite, Ref<SceneObject> atlasObject) {
  const Ref<Atlas> atlas = atlasObject ? atlasObject->GetComponent<Atlas>() : nullptr;
  if (sprite && atlas) sprite->SetAtlas(atlas);
}

void ToggleMaterialSwitcher(Ref<SceneObject> object, bool turnOn) {
  if (const auto switcher = object ? object->GetComponent<MaterialSwitcher>() : nullptr) switcher->Toggle(turnOn);
}

void SetAsBlackEquip(Ref<SceneObject> object) {
  if (!object) return;
  // Doesn't ask for inactive children, as SetGray does. Each renderer found has its whole material
  // list replaced, and the old list isn't kept for a way back.
  for (const Ref<Renderer>& renderer : object->GetComponentsInChildren<Renderer>()) {
    renderer->sharedMaterials = UIGlobalSettings::Options().blackEquipMaterials;
  }
}

void SetCharacterTexture(Node node, Ref<Texture> texture) {
  if (const auto mask = GetComponentSafe<CharactorImageMask>(node)) mask->SetCharactorTex(texture);
}

// Does nothing unless renderer, texture and material are all there, so a failed load leaves the
// current texture in place.
void SetShaderTexture(Node node, std::string_view propertyName, Ref<Texture> texture) {
  const auto renderer = GetComponentSafe<Renderer>(node);
  if (!renderer || !texture) return;
  if (const Ref<Material> material = renderer->GetMaterial()) material->SetTexture(propertyName, texture);
}

// Loads a texture by name and then sets it through the overload above. The action f runs when the
// attempt is over, whether or not a texture was set; a null node is the exception, where f isn't
// called.
void SetShaderTexture(Node node, std::string propertyName, const std::string& resourceName, Action f) {
  if (!node) return;
  if (!node->GetComponent<Renderer>()) return CommonExtern::SafeCall(f);

  // Holds its own copies of the node, name and action, because the load may finish after this
  // function has returned.
  const auto show = [node, propertyName = std::move(propertyName), f = std::move(f)](Ref<SceneObject> loaded) {
    // The loaded object isn't a texture itself; it carries a TextureWidget, whose main texture is
    // the one to show.
    if (const auto widget = loaded ? loaded->GetComponent<TextureWidget>() : nullptr) {
      SetShaderTexture(node, propertyName, widget->GetMainTexture());
    }
    CommonExtern::SafeCall(f);
  };
  ResourceManager::Instance()->LoadUITexture(resourceName, show);
}

}  // namespace quillmoor::UILuaHelper
