/*
 * Lays a large tinted sprite with a collider over the window and turns taps on it, or on a button,
 * into closing a UI. Creation settles the kind of UI, which later selects the tint, the sounds and
 * the way to close. Enabling and disabling then keep the sounds, the delay before closing works
 * and the count of tinted masks in step. That count drives a brightness flag that the shader
 * controller holds for the whole program.
 */
#include "ui/widgets/ui_close_mask.hpp"

#include "content/resources/resource_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/host/screen.hpp"
#include "engine/widgets/base/widget_root.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/images/atlas.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/input/event_listener.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/util/util_ex.hpp"
#include "framework/lua_function_helper.hpp"
#include "render/scene/shader_controller.hpp"
#include "ui/audio/sound_manager.hpp"
#include "ui/audio/ui_sound.hpp"
#include "ui/ui_global_settings.hpp"

namespace quillmoor {

ENGINE_TYPE(UICloseMask, Component) {
  type.Field("depth", &UICloseMask::depth)
      .Field("closeTarget", &UICloseMask::closeTarget)
      .Field("closeOnButton", &UICloseMask::closeOnButton)
      .Field("closeOnClick", &UICloseMask::closeOnClick)
      .Field("soundEnabled", &UICloseMask::soundEnabled)
      .Field("colorEnabled", &UICloseMask::colorEnabled)
      .Field("validationDelay", &UICloseMask::validationDelay);
}

void UICloseMask::Created() {
  // A widget root on the same object marks a UI of its own; anything else counts as secondary.
  // This has to come before BuildMask, whose colour depends on it.
  uiType_ = GetComponent<WidgetRoot>() ? UIType::UI : UIType::SecondaryUI;
  if (!closeTarget) closeTarget = GetObject();
  uiName_ = UtilEx::RemoveClonePostfix(closeTarget->GetName());

  const Ref<SceneObject> mask = BuildMask();
  if (closeOnClick) EventListener::Get(*mask)->onClick = {this, &UICloseMask::OnTapped};
  if (closeOnButton) EventListener::Get(*closeOnButton)->onClick = {this, &UICloseMask::OnTapped};
}

Ref<SceneObject> UICloseMask::BuildMask() {
  const UIGlobalSettings::CloseMaskLook& look = UIGlobalSettings::Options().closeMask;
  const Ref<Sprite> sprite = WidgetTools::AddWidget<Sprite>(GetObject());
  SceneObject& mask = sprite->GetObject();
  mask.SetName(look.name);
  sprite->SetDepth(depth);
  sprite->SetColor(MaskColor());
  // Twice the window each way, so 3840 x 2160 for 1920 x 1080, which leaves a margin around it.
  // The size is set once, on creation.
  sprite->SetSize(2 * Screen::WindowWidth(), 2 * Screen::WindowHeight());
  WidgetTools::AddCollider(mask);

  const auto resources = ResourceManager::Instance();
  if (!resources || look.atlas.empty()) return mask;
  // The image is optional: if the load yields nothing, the mask still has its collider and takes
  // taps.
  resources->LoadAtlas(look.atlas, Guarded(sprite, [sprite, spriteName = look.sprite](Ref<SceneObject> loaded) {
                         if (!loaded) return;
                         sprite->SetAtlas(loaded->GetComponent<Atlas>());
                         sprite->SetSpriteName(spriteName);
                       }));
  return mask;
}

Color UICloseMask::MaskColor() const {
  const UIGlobalSettings::CloseMaskLook& look = UIGlobalSettings::Options().closeMask;
  if (!colorEnabled || uiType_ == UIType::None) return look.defaultColor;
  return uiType_ == UIType::UI ? look.colorForUI : look.colorForSecondaryUI;
}

void UICloseMask::FirstTick() {
  started_ = true;
  PlaySound(true);
}

void UICloseMask::Enabled() {
  // The first enabling leaves the sound to FirstTick, and later ones play it here, so each opening
  // sounds once.
  if (started_) PlaySound(true);
  closeByClick_ = false;
  // Close does nothing before this time: enabled at 10.0 with a delay of 0.3, it works from 10.3
  // on.
  validationTime_ = Time::Now() + validationDelay;
  // Remembered apart from `colorEnabled`, which may change while the mask is up; Disabled has to
  // undo exactly what was counted here.
  counted_ = colorEnabled;
  if (counted_) CountTinted(+1);
}

void UICloseMask::Disabled() {
  if (closeByClick_) PlaySound(false);
  if (std::exchange(counted_, false)) CountTinted(-1);
}

void UICloseMask::CountTinted(int change) {
  enabledTimes_ += change;
  if (enabledTimes_ < 0) Log::Error("Mismatched enable/disable call of UICloseMask");
  // Two up and one down leave 1, so the flag stays set until the count is back at 0.
  ShaderController::isCharactBrightnessLower = enabledTimes_ > 0;
}

void UICloseMask::PlaySound(bool opening) const {
  if (!soundEnabled || uiType_ == UIType::None || !UIGlobalSettings::Instance) return;
  const UIGlobalSettings::CloseMaskSounds& sounds = UIGlobalSettings::Instance->soundOptions.closeMask;
  const FmodAudioClip& ofScreen = opening ? sounds.openUI : sounds.closeUI;
  const FmodAudioClip& ofPopUp = opening ? sounds.openSecondaryUI : sounds.closeSecondaryUI;
  const FmodAudioClip& clip = uiType_ == UIType::UI ? ofScreen : ofPopUp;
  if (!clip.IsValid()) return;
  PlayUISound(clip);
  SoundManager::LogDebug("[Audio] CloseMask is playing sound: {0}", clip.eventName);
}

void UICloseMask::OnTapped(Ref<SceneObject>) {
  // Set before Close, which can switch the object off and so bring on Disabled, where the flag
  // decides about the closing sound.
  closeByClick_ = true;
  Close();
}

void UICloseMask::Close() {
  if (Time::Now() < validationTime_) return;
  // A handler replaces the default closing entirely. Without one, a full UI is closed by name
  // through the scripts, and a secondary one just has its target switched off.
  if (onClose) {
    CommonExtern::SafeCall(onClose);
  } else if (uiType_ == UIType::UI) {
    CommonExtern::SafeCall(LuaFunctionHelper::CloseUI, uiName_);
  } else if (closeTarget) {
    closeTarget->SetActive(false);
  }
}

}  // namespace quillmoor
