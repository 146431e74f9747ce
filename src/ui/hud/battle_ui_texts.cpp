/*
 * Floats short texts over fighters. Each registered object gets two emitters, one for HP changes
 * and one for buffs, kept in separate maps and fed through Emit. OnChangeHPFloatingText first
 * refreshes the fighter's plate, then picks symbol, number, colour and size from the effect, the
 * kind of value and any custom data. The strings are built in static buffers, so a text has to be
 * handed on before the next one is made.
 */
#include "foundation/settings/game_consts.hpp"
#include "foundation/util/str_ext.hpp"
#include "render/designer_options.hpp"
#include "ui/follow/ui_follow_target.hpp"
#include "ui/hud/battle_ui.hpp"
#include "ui/hud/texts/hud_text.hpp"

namespace quillmoor {
namespace {

using Symbols = GameConsts::HUDText;
using FontSize = HPChangeUIConfig::FontSize;

/// How a change with some effect is written.
struct TextForm {
  std::string_view symbol;
  // A pointer to the member, not a number, because the sizes belong to the config and are read
  // when the text is shown.
  int FontSize::* size = &FontSize::normal;
};

/// The symbol that stands in place of the number, for a hit that did not get through.
const std::string* FindRefusalSymbol(HPChangeEffect effect) {
  switch (effect) {
    case HPChangeEffect::Parry: return &Symbols::PARRY;
    case HPChangeEffect::Absorb: return &Symbols::PROTECT;
    case HPChangeEffect::Immune: return &Symbols::IMMUNE;
    default: return nullptr;
  }
}

/// None for the changes that are not shown.
std::optional<TextForm> FormOf(HPChangeEffect effect) {
  // Nothing and an empty form differ: nullopt shows no text, while the default form shows the bare
  // number at the normal size.
  switch (effect) {
    case HPChangeEffect::Crit: return TextForm{Symbols::CRIT, &FontSize::crit};
    case HPChangeEffect::BreakAttack: return TextForm{Symbols::BREAK_ATK, &FontSize::specialAtk};
    case HPChangeEffect::BackAttack: return TextForm{Symbols::BACK_ATK, &FontSize::specialAtk};
    case HPChangeEffect::BreakTP: return TextForm{Symbols::BREAK_TP};
    case HPChangeEffect::HitBlood: return TextForm{Symbols::HIT_BLOOD};
    case HPChangeEffect::RecSPOnKill: return TextForm{Symbols::REC_SP_ON_KILL};
    case HPChangeEffect::RecHPOnDam: return TextForm{Symbols::REC_HP_ON_DAM};
    case HPChangeEffect::RecHPOnBlo: return TextForm{Symbols::REC_HP_ON_BLO};
    case HPChangeEffect::RecTPCommon: return TextForm{Symbols::REC_TP_COMMON};
    case HPChangeEffect::RecSPOnDam:
    case HPChangeEffect::RecSPOnBlo:
    case HPChangeEffect::RecSPCommon: return std::nullopt;
    default: return TextForm{};
  }
}

// Each of these texts is good until the next call.

/// Rounded away from zero, so that no change reads as nothing.
std::string_view NumberText(double value) {
  // Kept apart from the buffer in GetFullText, which reads this text while it writes its own.
  static StrNoGC text(16);
  // So -0.3 becomes -1 and 12.4 becomes +13; only an exact zero gives an empty text.
  const int number = value < 0.0 ? Math::FloorToInt(value) : Math::CeilToInt(value);
  return number == 0 ? std::string_view() : text.Format(number > 0 ? "+{0}" : "{0}", number);
}

std::string_view GetFullText(std::string_view symbol, std::string_view value, std::string_view color) {
  static StrNoGC text(StrExt::maxLength);
  // For the value +5 and a colour c this writes the symbol and then [c]+5[-]. The symbol stands
  // before the tag, so the colour does not reach it.
  return text.Format("{0}[{1}]{2}[-]", symbol, color, value);
}

std::string_view GetSimpleText(std::string_view value, std::string_view color) { return GetFullText({}, value, color); }

}  // namespace

void BattleUI::OnAddFloatingText(Ref<SceneObject> go, Ref<Transform> target) {
  AddEmitter(buffTexts_, buffTextPrefab, go, target);
  AddEmitter(floatingTexts_, floatingTextPrefab, go, target);
}

void BattleUI::OnRemoveFloatingText(Ref<SceneObject> go) {
  Remove(buffTexts_, go);
  Remove(floatingTexts_, go);
}

void BattleUI::AddEmitter(ByObject<Emitter>& emitters, Ref<SceneObject> prefab, Ref<SceneObject> go,
                          Ref<Transform> target) {
  // HUDText is looked for on the prefab before anything is created, since the instance's own is
  // used below without a test. A second add for the same object keeps the first emitter.
  if (!go || !target || !prefab || !prefab->GetComponent<HUDText>() || emitters.contains(go)) return;
  const Ref<SceneObject> instance = AddHUDChild(prefab);
  const auto follow = instance->AddComponent<UIFollowTarget>();
  follow->target = target;
  follow->enableUpdate = false;

  const auto hudText = instance->GetComponent<HUDText>();
  hudText->InitObjectsPool();
  hudText->followTarget = follow;
  emitters[go] = {instance, follow, hudText};
}

void BattleUI::Emit(const Emitter* emitter, std::string_view text, int fontSize) {
  if (!emitter) return;
  emitter->followTarget->UpdateOnce(false);
  emitter->hudText->Add(text, std::nullopt, 0.0f, fontSize);
}

void BattleUI::ShowFloatingText(Ref<SceneObject> go, std::string_view text, int fontSize) {
  Emit(Find(floatingTexts_, go), text, fontSize);
}

void BattleUI::ShowBuffText(Ref<SceneObject> go, std::string_view text, int fontSize) {
  Emit(Find(buffTexts_, go), text, fontSize);
}

/// A peer may send any number as the kind.
const std::string& BattleUI::ColorCodeOf(HPChangeValueType type) const {
  const auto found = hpChangeUIConifg.textColors.find(type);
  return found != hpChangeUIConifg.textColors.end() ? found->second : hpChangeUIConifg.colorCodeText.common;
}

void BattleUI::OnChangeHPFloatingText(Ref<SceneObject> go, const HPChangeArgs& args) {
  if (args.type != HPChangeValueType::PlayerSP && args.type != HPChangeValueType::PlayerTP) ShowFloatingDetail(go);
  // Tested after the plate refresh, so an ignored change still updates the plate and only its text
  // is left out.
  if (args.type == HPChangeValueType::Ignore) return;

  const FontSize& sizes = hpChangeUIConifg.fontSize;
  // A refused hit shows its symbol alone, and this takes precedence over custom data.
  if (const std::string* symbol = FindRefusalSymbol(args.effect)) return ShowFloatingText(go, *symbol, sizes.normal);

  const std::string_view number = NumberText(args.value);
  const std::string& color = ColorCodeOf(args.type);
  // Custom data replaces the form of the effect. Without a valid value its symbol goes out alone
  // and uncoloured, and a font size of zero or less means the normal one.
  if (const HPChangeArgs::CustomData* custom = args.customData) {
    ShowFloatingText(go, custom->valueValid ? GetFullText(custom->symbolCode, number, color) : custom->symbolCode,
                     custom->fontSize > 0 ? custom->fontSize : sizes.normal);
  } else if (const std::optional<TextForm> form = FormOf(args.effect)) {
    // A Crit of -12.4 gives the CRIT symbol, then -13 in the colour of its kind, at the crit size.
    ShowFloatingText(go, GetFullText(form->symbol, number, color), sizes.*form->size);
  }
}

void BattleUI::OnAddBuffFloationgText(Ref<SceneObject> go, const HPChangeArgs& args) {
  if (!args.customData || args.customData->symbolCode.empty()) return;
  // The symbol takes the value's place here, so it is coloured, unlike in an HP text. The value
  // and the font size of the custom data are not used.
  ShowBuffText(go, GetSimpleText(args.customData->symbolCode, ColorCodeOf(args.type)), hpChangeUIConifg.fontSize.buff);
}

void BattleUI::OnResistDamageByInvincibleFloatingText(Ref<SceneObject> go) {
  ShowFloatingText(go, Symbols::INVINCIBLE_RESIST,
                   DesignerOptions(&GameGlobalSettings::characterOptions).invincibleResistHUDSize);
}

}  // namespace quillmoor
