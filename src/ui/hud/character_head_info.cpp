/*
 * Writes a character's name, titles, level, icons and bars into the widgets of its head plate.
 * Load binds the widgets once and the setters then write straight to them, except that textures
 * are shown later, from a load callback. StartOpenAnimation takes the HP bar over for a while:
 * StepOpenAnimation raises it on a repeating call, and isOpenAnimation_ keeps SetHP from writing
 * to the same bar until the target is reached.
 */
#include "ui/hud/character_head_info.hpp"

#include "content/resources/resource_manager.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/images/texture_widget.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/str_ext.hpp"
#include "framework/lua_function_helper.hpp"
#include "ui/hud/ui_animated_slider.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {
namespace {

// One step of 0.01 every 0.02 seconds brings a target of 0.5 in about one second.
constexpr float kOpenStepSeconds = 0.02f;
constexpr float kOpenStep = 0.01f;
/// Fifty float steps of 0.01 fall just short of 0.5.
constexpr float kRoundingSlack = 1e-5f;

void ShowText(Ref<Label> label, std::string_view text) {
  if (label) label->SetText(text);
}

/// The label on the object, and those on its active descendants.
void PaintLabels(const Transform& root, Color color) {
  if (const auto label = root.GetComponent<Label>()) label->SetColor(color);
  for (const Transform* child : root.Children()) {
    // An inactive child shuts out its whole subtree, even objects below it that are active
    // themselves.
    if (child->GetObject().IsActiveSelf()) PaintLabels(*child, color);
  }
}

/// Hides the widget until the UI texture has arrived, which it may never do.
void ShowTexture(Ref<TextureWidget> widget, const std::string& textureName) {
  if (!widget) return;
  widget->GetObject().SetActive(false);
  const auto resources = ResourceManager::Instance();
  if (!resources) return;
  resources->LoadUITexture(textureName, Guarded(widget, [widget](Ref<SceneObject> loaded) {
                             // When nothing was loaded the widget stays hidden; a loaded object
                             // without a TextureWidget still shows it, with its texture cleared.
                             if (!loaded) return;
                             const auto source = loaded->GetComponent<TextureWidget>();
                             widget->SetMainTexture(source ? source->GetMainTexture() : nullptr);
                             widget->GetObject().SetActive(true);
                           }));
}

}  // namespace

ENGINE_TYPE(CharacterHeadInfo, Component) { type.Field("ignoreLvFmt", &CharacterHeadInfo::ignoreLvFmt); }

CharacterHeadInfo::Progress CharacterHeadInfo::Progress::On(Ref<SceneObject> object) {
  return {.slider = UIParts::On<ProgressBar>(object),
          .anmSlider = UIParts::On<UIAnimatedSlider>(object),
          .label = UIParts::Find<Label>(object, "Label")};
}

void CharacterHeadInfo::Progress::Update(double cur, double max) const {
  // A maximum of zero gives an empty bar instead of a division by zero. The fraction is not
  // clamped here.
  const float fraction = max == 0.0 ? 0.0f : static_cast<float>(cur / max);
  if (anmSlider) {
    anmSlider->SetValue(fraction);
  } else if (slider) {
    slider->SetValue(fraction);
  }
  if (!label) return;
  static StrNoGC text(32);
  // Both numbers are rounded up, so 0.4 of 99.5 reads 1 / 100, and a character with a trace of HP
  // left does not read 0.
  label->SetText(text.Format("{0} / {1}", Math::CeilToInt(cur), Math::CeilToInt(max)));
}

void CharacterHeadInfo::Load() {
  // Created calls this as well, so after an earlier call by hand the second one returns here and
  // the bound widgets stay as they are.
  if (std::exchange(isLoaded_, true)) return;
  const auto child = [this](std::string_view name) { return CommonExtern::FindChild(GetObject(), name, false); };

  const Ref<SceneObject> headIcon = child("HeadIcon");
  sprHeadIcon_ = UIParts::On<Sprite>(headIcon);
  texHeadIcon_ = UIParts::On<TextureWidget>(headIcon);
  labName_ = UIParts::On<Label>(child("Name"));
  labTitle_ = UIParts::On<Label>(child("Title"));
  labOnlineTitle_ = UIParts::On<Label>(child("OnlineTitle"));
  labLevel_ = UIParts::On<Label>(child("Level"));

  const Ref<SceneObject> hp = child("HP");
  proHP_ = Progress::On(hp);
  sprHP_ = UIParts::On<Sprite>(hp);
  proSP_ = Progress::On(child("SP"));
  proArmorHP_ = Progress::On(child("ArmorHP"));
  sliderExp_ = UIParts::On<ProgressBar>(child("Exp"));
  skyArenaIcon_ = UIParts::On<TextureWidget>(child("SkyArenaIcon"));
}

void CharacterHeadInfo::SetColorInfo(std::optional<Color> nameColor, std::optional<Color> hpColor) {
  if (nameColor && labName_) PaintLabels(labName_->GetTransform(), *nameColor);
  if (hpColor && sprHP_) sprHP_->SetColor(*hpColor);
}

void CharacterHeadInfo::SetName(std::string_view name) { ShowText(labName_, name); }

void CharacterHeadInfo::SetTitleName(std::string_view titleName) { ShowText(labTitle_, titleName); }

void CharacterHeadInfo::SetOnlineTitle(std::string_view title) { ShowText(labOnlineTitle_, title); }

void CharacterHeadInfo::SetLevel(int level) {
  if (!labLevel_) return;
  // The scripts' formatter may be unset; the plain number is then shown, as it is with
  // ignoreLvFmt.
  const auto formatLevel = LuaFunctionHelper::GetFormattedLevel;
  ShowText(labLevel_, formatLevel && !ignoreLvFmt ? formatLevel(level) : ToText(level));
}

void CharacterHeadInfo::SetHeadIcon(std::optional<std::string_view> headIcon) {
  if (!headIcon) return;
  const std::string name(*headIcon);
  if (sprHeadIcon_) sprHeadIcon_->SetSpriteName(name);
  ShowTexture(texHeadIcon_, name);
}

void CharacterHeadInfo::SetSkyArenaIcon(std::string_view skyIcon) {
  if (skyArenaIcon_) ShowTexture(skyArenaIcon_, Format(skyIcon));
}

void CharacterHeadInfo::SetHP(double curHP, double maxHP) {
  // A value that comes during the fill is dropped, not stored: the bar stays where the fill
  // stopped until the next call.
  if (!isOpenAnimation_) proHP_.Update(curHP, maxHP);
}

void CharacterHeadInfo::SetArmorHP(float curHP, float maxHP) {
  if (!isOpenAnimation_) proArmorHP_.Update(curHP, maxHP);
}

void CharacterHeadInfo::SetExp(float value) {
  if (sliderExp_) sliderExp_->SetValue(value);
}

void CharacterHeadInfo::StartOpenAnimation(float targetValue) {
  // Comes first because activating a plate for the first time can run Created, and through it
  // Load, which binds the proHP_ read below.
  GetObject().SetActive(true);
  if (!proHP_.anmSlider) {
    // Without an animated bar there is no fill: the plain bar goes straight to full, whatever the
    // target, and SetHP keeps working.
    if (proHP_.slider) proHP_.slider->SetValue(1.0f);
    return;
  }

  SetOpeningFill(0.0f);
  // A bar never passes 1, so a greater target would keep the fill running, and HP hidden, for good.
  proHP_.targetValue = std::min(targetValue, 1.0f);
  isOpenAnimation_ = true;
  // Ends a fill that is already running; otherwise two sets of calls would step the same bar and
  // double its speed.
  CancelRepeatedCalls();
  CallRepeatedly(0.0f, kOpenStepSeconds, {this, &CharacterHeadInfo::StepOpenAnimation});
}

void CharacterHeadInfo::StepOpenAnimation() {
  // If the bar is gone the fill ends as well, since isOpenAnimation_ would otherwise keep SetHP
  // out for good.
  if (const Ref<UIAnimatedSlider> bar = proHP_.anmSlider) {
    SetOpeningFill(bar->value() + kOpenStep);
    if (bar->value() + kRoundingSlack < proHP_.targetValue) return;
  }
  CancelRepeatedCalls();
  isOpenAnimation_ = false;
}

void CharacterHeadInfo::SetOpeningFill(float value) const {
  // Needs the animated bar, which both callers test for. Its shandow is put back to empty after
  // every step.
  proHP_.anmSlider->SetValue(value);
  if (const Ref<ProgressBar> shadow = proHP_.anmSlider->shandow) shadow->SetValue(0.0f);
}

}  // namespace quillmoor
