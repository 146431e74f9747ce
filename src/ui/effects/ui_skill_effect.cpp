/*
 * Gives the sprite a material of its own, built from the atlas texture, the bubble texture and the
 * sprite's rectangle in the atlas. Created checks the whole set-up before it builds anything, then
 * hooks UpdateMaterial to the sprite's onRender. From there the liquid flag and the level reach
 * the material whenever they change.
 */
#include "ui/effects/ui_skill_effect.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/shader.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "ui/effects/sprite_rect.hpp"

namespace quillmoor {

ENGINE_TYPE(UISkillEffect, Component) {
  type.Field("isLiquid", &UISkillEffect::isLiquid)
      .Field("hight", &UISkillEffect::hight)
      .Field("bubbleTex", &UISkillEffect::bubbleTex)
      .Field("shader", &UISkillEffect::shader);
}

std::string_view UISkillEffect::FindSetUpProblem() const {
  if (!GetComponent<Widget>()) return "Have no Widget";
  // This must come before the atlas check, which dereferences the sprite. A widget of another kind
  // also ends here, because the cast in Created gives null for it.
  if (!sprite_) return "Have no sprite";
  if (const std::string_view problem = FindAtlasProblem(*sprite_); !problem.empty()) return problem;
  return shader ? "" : "[{0}]'s shader is missing";
}

void UISkillEffect::Created() {
  sprite_ = Cast<Sprite>(GetComponent<Widget>());
  if (const std::string_view problem = FindSetUpProblem(); !problem.empty()) return Log::Error(problem, GetName());

  const AssetRef<Texture> atlasTexture = sprite_->GetMainTexture();
  mat_ = MakeAsset<Material>(shader);
  mat_->SetMainTexture(atlasTexture);
  mat_->SetTexture("_BubbleTex", bubbleTex);
  SpriteRect::Of(*sprite_->GetAtlasSprite(), *atlasTexture).WriteTo(*mat_);
  sprite_->SetMaterial(mat_);
  sprite_->onRender += {this, &UISkillEffect::UpdateMaterial};
}

void UISkillEffect::UpdateMaterial(Ref<Material>) {
  const std::pair driven(isLiquid, hight);
  // written_ starts empty, so the first call always writes. Later calls with equal values stop
  // here, which also spares the object from being switched off and on at each render.
  if (std::exchange(written_, driven) == driven) return;

  static const ShaderName kIsLiquid("_IsLiquid"), kHight("_Hight");
  mat_->SetInt(kIsLiquid, isLiquid);
  mat_->SetFloat(kHight, hight);
  GetObject().SetActive(false);
  GetObject().SetActive(true);
}

void UISkillEffect::Destroyed() {
  if (sprite_) sprite_->onRender -= {this, &UISkillEffect::UpdateMaterial};
  DestroyImmediate(std::exchange(mat_, nullptr));
  sprite_ = nullptr;
}

}  // namespace quillmoor
