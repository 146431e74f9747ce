/*
 * Gives a sprite its own copy of its material and drives a grey switch and a repeating sweep of
 * light through it. Set-up clones the material and writes the sprite's area in the atlas; until
 * that succeeds, updates and enabling do nothing. Each update sends changed values to the
 * material, then follows the flow switch and lets sweeps and rests take turns. A different sprite
 * name starts the set-up anew.
 */
#include "ui/effects/ui_effect.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "ui/effects/sprite_rect.hpp"
#include "ui/ui_global_settings.hpp"

namespace quillmoor {
namespace {

/// The object's sprite if it has a picture; otherwise logs what is missing.
Ref<Sprite> FindShownSprite(const SceneObject& object) {
  const Ref<Widget> widget = object.GetComponent<Widget>();
  const Ref<Sprite> sprite = Cast<Sprite>(widget);
  if (sprite && sprite->GetAtlasSprite()) return sprite;

  const std::string path = UIUtils::GetFullPath(object);
  if (!sprite) {
    Log::Error(widget ? "{0}: Have no sprite" : "{0}: Have no Widget", path);
  } else {
    Log::Error(sprite->GetAtlas() ? "{0}: [{1}] have no atlasSprite" : "{0}: [{1}] have no atlas", path,
               sprite->GetSpriteName());
  }
  return nullptr;
}

}  // namespace

ENGINE_TYPE(UIEffect, Component) {
  type.Field("overrideGlobalSetting", &UIEffect::overrideGlobalSetting)
      .Field("timeInteval", &UIEffect::timeInteval)
      .Field("flowTimes", &UIEffect::flowTimes)
      .Field("speedX", &UIEffect::speedX)
      .Field("speedY", &UIEffect::speedY)
      .Field("isGray", &UIEffect::isGray)
      .Field("isFlow", &UIEffect::isFlow);
}

void UIEffect::SetUp() {
  const Ref<Sprite> sprite = FindShownSprite(GetObject());
  if (!sprite) return;

  if (const AssetRef<Material> source = sprite->GetMaterial()) {
    // The clone keeps the changes off the material that the sprite came with. This component owns
    // it and destroys it at the end.
    mat_ = source->Clone();
    sprite->SetMaterial(mat_);
  }
  const AssetRef<Texture> texture = sprite->GetMainTexture();
  if (!mat_ || !texture) {
    return Log::Error("{0}: [{1}]'s Atlas have no mainTexture", GetName(), sprite->GetSpriteName());
  }

  SpriteRect::Of(*sprite->GetAtlasSprite(), *texture).WriteTo(*mat_);
  ResetParameters();
  sprite_ = sprite;
  spriteNamePre_ = sprite->GetSpriteName();
  isInit_ = true;
}

void UIEffect::ResetParameters() {
  if (overrideGlobalSetting) return;
  const UIGlobalSettings::UIEffectSetting& setting = UIGlobalSettings::Options().uiEffectSetting;
  timeInteval = setting.timeInteval;
  flowTimes = setting.flowTimes;
}

void UIEffect::Enabled() {
  // SetMaterial switches the object off and on, which leads back here. The change flag, set before
  // that, stops the sweep from restarting itself.
  if (!isInit_ || isChangeState_ || !isFlowUpdate_) return;
  FlowStart();
  // Makes the record differ from the running sweep, so SetMaterial sends everything again with a
  // fresh start time.
  sent_.isActiveFlow = false;
  SetMaterial();
}

void UIEffect::Tick() {
  if (sprite_ && sprite_->GetSpriteName() != spriteNamePre_) ResetFlow();
  if (!isInit_) return;
  SetMaterial();
  // Comes after SetMaterial, so a sweep started or ended here reaches the material in the next
  // update.
  if (std::exchange(isFlowPre_, isFlow) != isFlow) isFlow ? FlowStart() : FlowEnd();
  if (isFlowUpdate_ && isFlow) StepCycle();
}

void UIEffect::ResetFlow() {
  // The old material is destroyed only after SetUp, because the sprite may still carry it and
  // SetUp then clones from it.
  const AssetRef<Material> old = std::exchange(mat_, nullptr);
  FlowEnd();
  sent_ = {};
  timeStart_ = 0.0f;
  isFlowPre_ = false;
  isInit_ = false;
  // Recorded before SetUp, so a sprite that cannot be set up is tried once and not in every frame.
  spriteNamePre_ = sprite_->GetSpriteName();
  SetUp();
  Destroy(old);
}

void UIEffect::SetMaterial() {
  const Look look{speedX, speedY, timeInteval, flowTimes, isGray, isActiveFlow_};
  // The record is replaced and compared in one step; equal values end the call before the object
  // is switched off and on.
  isChangeState_ = std::exchange(sent_, look) != look;
  if (!isChangeState_) return;

  mat_->SetFloat("_SpeedX", speedX);
  mat_->SetFloat("_SpeedY", speedY);
  mat_->SetInt("_IsGray", isGray);
  mat_->SetInt("_IsFLow", isActiveFlow_);
  mat_->SetFloat("_TimeStart", Time::SinceSceneLoad());
  GetObject().SetActive(false);
  GetObject().SetActive(true);
}

void UIEffect::FlowStart() {
  timeStart_ = Time::Now();
  isActiveFlow_ = isFlowUpdate_ = true;
}

void UIEffect::FlowEnd() { isActiveFlow_ = isFlowUpdate_ = false; }

void UIEffect::StepCycle() {
  // A sweep lasts as long as its passes take: at speed -0.4 one pass needs 2.5 seconds, so 2
  // passes make 5. A rest lasts timeInteval.
  const float length = isActiveFlow_ ? std::abs(1.0f / speedX) * static_cast<float>(flowTimes) : timeInteval;
  if (Time::Now() - timeStart_ > length) {
    isActiveFlow_ = !isActiveFlow_;
    timeStart_ = Time::Now();
  }
}

void UIEffect::Destroyed() { Destroy(mat_); }

}  // namespace quillmoor
