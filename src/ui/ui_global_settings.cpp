/*
 * Describes the UI settings to the engine, record by record, and serves them to the rest of the
 * UI. `Created` makes the newest settings the current `Instance`, copies their sounds into a store
 * that lives as long as the program, and hooks the click event once. A click then goes from the
 * widget input to that store, which picks a clip by the components on the clicked object.
 * `Options` reads through `Instance` instead and falls back to defaults.
 */
#include "ui/ui_global_settings.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/controls/button.hpp"
#include "engine/widgets/controls/toggle.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "ui/audio/ui_play_sound.hpp"
#include "ui/audio/ui_sound.hpp"
#include "ui/widgets/markers.hpp"

namespace quillmoor {

ENGINE_RECORD(UIGlobalSettings::ColorInfo) {
  using Self = UIGlobalSettings::ColorInfo;
  type.Field("friendName", &Self::friendName)
      .Field("friendHP", &Self::friendHP)
      .Field("opponentName", &Self::opponentName)
      .Field("opponentHP", &Self::opponentHP);
}

ENGINE_RECORD(UIGlobalSettings::FlowSetting) {
  using Self = UIGlobalSettings::FlowSetting;
  type.Field("atlasName", &Self::atlasName)
      .Field("frameTexture", &Self::frameTexture)
      .Field("speedX", &Self::speedX)
      .Field("speedY", &Self::speedY);
}

ENGINE_RECORD(UIGlobalSettings::ReminderSetting) { type.Field("prefab", &UIGlobalSettings::ReminderSetting::prefab); }

ENGINE_RECORD(UIGlobalSettings::CloseMaskLook) {
  using Self = UIGlobalSettings::CloseMaskLook;
  type.Field("name", &Self::name)
      .Field("atlas", &Self::atlas)
      .Field("sprite", &Self::sprite)
      .Field("defaultColor", &Self::defaultColor)
      .Field("colorForUI", &Self::colorForUI)
      .Field("colorForSecondaryUI", &Self::colorForSecondaryUI);
}

ENGINE_RECORD(UIGlobalSettings::UIEffectSetting) {
  using Self = UIGlobalSettings::UIEffectSetting;
  type.Field("timeInteval", &Self::timeInteval).Field("flowTimes", &Self::flowTimes);
}

ENGINE_RECORD(UIGlobalSettings::UIOptions) {
  using Self = UIGlobalSettings::UIOptions;
  type.Field("colorInfo", &Self::colorInfo)
      .Field("flowSettings", &Self::flowSettings)
      .Field("reminderSetting", &Self::reminderSetting)
      .Field("hpBarBgColor", &Self::hpBarBgColor)
      .Field("hpBarColors", &Self::hpBarColors)
      .Field("closeMask", &Self::closeMask)
      .Field("blackEquipMaterials", &Self::blackEquipMaterials)
      .Field("uiEffectSetting", &Self::uiEffectSetting)
      .Field("hpBarFormatStr", &Self::hpBarFormatStr)
      .Field("hpBarFormatStrWithShield", &Self::hpBarFormatStrWithShield)
      .Field("enableSkillShowFury", &Self::enableSkillShowFury)
      .Field("enableSkillShowAssist", &Self::enableSkillShowAssist);
}

ENGINE_RECORD(UIGlobalSettings::CloseMaskSounds) {
  using Self = UIGlobalSettings::CloseMaskSounds;
  type.Field("openUI", &Self::openUI)
      .Field("closeUI", &Self::closeUI)
      .Field("openSecondaryUI", &Self::openSecondaryUI)
      .Field("closeSecondaryUI", &Self::closeSecondaryUI);
}

// `closeMask` travels with the click clips whenever these options are copied, though
// `PlayClickSound` does not read it.
ENGINE_RECORD(UIGlobalSettings::SoundOptions) {
  using Self = UIGlobalSettings::SoundOptions;
  type.Field("clickTab", &Self::clickTab)
      .Field("clickButton", &Self::clickButton)
      .Field("clickToggle", &Self::clickToggle)
      .Field("closeMask", &Self::closeMask);
}

ENGINE_RECORD(UIGlobalSettings::FunctionOptions) {
  type.Field("functionLockRoot", &UIGlobalSettings::FunctionOptions::functionLockRoot);
}

ENGINE_TYPE(UIGlobalSettings, Component) {
  type.Field("uiOptions", &UIGlobalSettings::uiOptions)
      .Field("soundOptions", &UIGlobalSettings::soundOptions)
      .Field("functionOptions", &UIGlobalSettings::functionOptions);
}

namespace {

/// The clips of the settings created last. They outlive those settings, so that clicks keep their sound.
UIGlobalSettings::SoundOptions& ClickSounds() {
  // Built on first use and handed out by reference, so that `Created` can overwrite it in place.
  static UIGlobalSettings::SoundOptions sounds;
  return sounds;
}

void PlayClickSound(Ref<SceneObject> clicked) {
  // A click may come without an object, and then there is nothing to choose a clip by.
  if (clicked) ClickSounds().PlayClickSound(*clicked);
}

}  // namespace

// The sounds are copied here, so a clip replaced later in `soundOptions` is not heard on clicks
// until settings are created again.
void UIGlobalSettings::Created() {
  Instance = this;
  // Settings made again, as on each restart of the game, bring their clips to the one hook rather than add another.
  ClickSounds() = soundOptions;
  // A plain function compares equal each time it is wrapped in a handler, which is what lets
  // `Contains` find the one added before. With a second hook each click would sound twice.
  const Event<Ref<SceneObject>>::Handler hook = &PlayClickSound;
  if (!WidgetInput::Clicked().Contains(hook)) WidgetInput::Clicked() += hook;
}

const UIGlobalSettings::UIOptions& UIGlobalSettings::Options() {
  static const UIOptions defaults;
  // With an `Instance` the reference points into that component, so ask again after settings are
  // replaced rather than keep it.
  return Instance ? Instance->uiOptions : defaults;
}

const UIGlobalSettings::FlowSetting* UIGlobalSettings::GetUIFlowSetting(std::string_view atlasName) const {
  // The name must match exactly, and the first of several equal entries wins. The result points
  // into the vector, so it must not be kept across a change to `flowSettings`.
  const auto found = std::ranges::find(uiOptions.flowSettings, atlasName, &FlowSetting::atlasName);
  return found != uiOptions.flowSettings.end() ? &*found : nullptr;
}

// The order of the tests decides for objects with several of these components. A `Toggle` that
// also has a `Tab` gets `clickTab`, one with a `ButtonSound` gets `clickButton`, and one with a
// plain `Button` gets `clickToggle`. The first match is final: if its clip is not valid, the click
// stays silent instead of trying the next kind.
void UIGlobalSettings::SoundOptions::PlayClickSound(const SceneObject& clicked) const {
  if (clicked.GetComponent<UIPlaySoundEx>() || clicked.GetComponent<UIPlaySound>()) return;
  if (clicked.GetComponent<Tab>()) return SafePlaySound(clickTab);
  if (clicked.GetComponent<ButtonSound>()) return SafePlaySound(clickButton);
  if (clicked.GetComponent<Toggle>()) return SafePlaySound(clickToggle);
  if (clicked.GetComponent<Button>()) SafePlaySound(clickButton);
}

void UIGlobalSettings::SafePlaySound(const FmodAudioClip& clip) {
  // A clip left unset in the settings means no sound.
  if (clip.IsValid()) PlayUISound(clip);
}

}  // namespace quillmoor
