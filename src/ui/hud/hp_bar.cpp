/*
 * Feeds a shader with the HP and shield fractions and their colours. Created checks the parts,
 * builds a material for this bar alone and hooks UpdateMaterial onto the sprite's render event, so
 * new values are picked up when the sprite is drawn and users call nothing. Destroyed unhooks it
 * and destroys the material. Created has to set sprite_ before it runs the checks, since they read
 * it.
 */
#include "ui/hud/hp_bar.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/shader.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "ui/effects/sprite_rect.hpp"

namespace quillmoor {

ENGINE_TYPE(HpBar, Component) {
  type.Field("hpRate", &HpBar::hpRate)
      .Field("sheildRate", &HpBar::sheildRate)
      .Field("hpCol", &HpBar::hpCol)
      .Field("sheildCol", &HpBar::sheildCol)
      .Field("shader", &HpBar::shader)
      .Field("hpTex", &HpBar::hpTex)
      .Field("sheildTex", &HpBar::sheildTex);
}

// Gives the first problem found. The sprite test has to come before FindAtlasProblem, for which
// sprite_ is dereferenced.
std::string_view HpBar::FindSetUpProblem() const {
  if (!GetComponent<Widget>()) return "[{0}] have no Widget";
  if (!sprite_) return "[{0}] have no sprite";
  if (const std::string_view problem = FindAtlasProblem(*sprite_); !problem.empty()) return problem;
  if (!hpTex || !sheildTex) return "[{0}] have no HpTexture or SheildTex";
  if (!shader) return "[{0}]'s shader is missing";
  return {};
}

void HpBar::Created() {
  sprite_ = Cast<Sprite>(GetComponent<Widget>());
  if (const std::string_view problem = FindSetUpProblem(); !problem.empty()) return Log::Error(problem, GetName());

  const AssetRef<Texture> atlasTexture = sprite_->GetMainTexture();
  mat_ = MakeAsset<Material>(shader);
  mat_->SetMainTexture(atlasTexture);
  mat_->SetTexture("_HpTex", hpTex);
  mat_->SetTexture("_ShieldTex", sheildTex);
  sprite_->SetMaterial(mat_);
  // Without a size the sprite keeps the new material but gets no render hook, so the driven values
  // do not reach it.
  if (atlasTexture->Width() == 0 || atlasTexture->Height() == 0) return;

  SpriteRect::Of(*sprite_->GetAtlasSprite(), *atlasTexture).WriteTo(*mat_);
  sprite_->onRender += {this, &HpBar::UpdateMaterial};
}

void HpBar::UpdateMaterial(Ref<Material>) {
  const Driven driven{hpRate, sheildRate, hpCol, sheildCol};
  // written_ starts empty, so the first draw always writes.
  if (std::exchange(written_, driven) == driven) return;

  float hp = 0.0f;
  float shield = 0.0f;
  if (const float sum = hpRate + sheildRate; sum == 0.0f) {
    Log::Info("Have no hp and shield!");
  } else {
    // At 0.5 and 0.2 both pass unchanged. At 0.9 and 0.6 the sum is 1.5, so HP shrinks to 0.6 and
    // the shield value becomes 1.
    isOver_ = sum > 1.0f;
    hp = isOver_ ? hpRate / sum : hpRate;
    shield = isOver_ ? 1.0f : sheildRate;
  }

  static const ShaderName kHp("_Hp"), kShield("_Shield"), kHpCol("_HpCol"), kShieldCol("_ShieldCol"),
      kIsOver("_IsOver");
  mat_->SetFloat(kHp, hp);
  mat_->SetFloat(kShield, shield);
  mat_->SetColor(kShieldCol, sheildCol);
  mat_->SetColor(kHpCol, hpCol);
  mat_->SetInt(kIsOver, isOver_);

  // Whatever on the bar starts when it is shown, such as a flash, starts again with each change.
  GetObject().SetActive(false);
  GetObject().SetActive(true);
}

void HpBar::Destroyed() {
  if (sprite_) sprite_->onRender -= {this, &HpBar::UpdateMaterial};
  DestroyImmediate(mat_);
}

}  // namespace quillmoor
