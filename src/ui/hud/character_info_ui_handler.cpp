/*
 * Shows one fighter's HP, shield, SP, armour and buffs on a panel. Tick takes a snapshot of the
 * fighter's values and CheckChanges compares it with the last one, so that HP, SP and armour are
 * redrawn only when a rounded number has changed. HP and shield changes merely set isHPBarDirty_,
 * and one UpdateHPDisplay at the end draws both. SetCharacter tells the script handler what kind
 * of fighter it is and forces a redraw; without a fighter Tick does nothing.
 */
#include "ui/hud/character_info_ui_handler.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/npc/i_monster.hpp"
#include "characters/npc/monster_player.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/text/label.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/util/str_ext.hpp"
#include "foundation/util/util_ex.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/logics/health/shield_logic.hpp"
#include "statuseffects/status_controller.hpp"
#include "ui/hud/hp_bar.hpp"
#include "ui/ui_global_settings.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {
namespace {

// A whole of zero or less gives 0, which spares callers the test before dividing. The result is
// not clamped to 1.
float Share(double part, double whole) { return whole > 0.0 ? static_cast<float>(part / whole) : 0.0f; }

template <class... Numbers>
void ShowNumbers(Label& label, std::string_view format, Numbers... numbers) {
  static StrNoGC text(StrExt::maxLength);
  label.SetText(text.Format(format, numbers...));
}

template <class... Args>
void CallMethod(const ScriptTable& table, std::string_view name, const Args&... args) {
  // A handler may leave out methods it does not need: a missing table or a name that is not a
  // function is passed over. The table itself goes in as the first argument.
  const Value method = table ? table[name] : Value();
  if (method.Kind() == ValueKind::ScriptFunction) method.As<ScriptFunction>().Call(table, args...);
}

struct ShownBuff {
  Ref<StatusEffect> effect;
  std::shared_ptr<const StatusEffectShowData> look;
};

/// Buffs come first. The exchanges also decide the order within a type, so another sort would shuffle the row.
void SortBuffs(std::span<ShownBuff> buffs) {
  for (std::size_t i = 0; i < buffs.size(); ++i) {
    for (std::size_t j = i + 1; j < buffs.size(); ++j) {
      // Read again on each pass, because an exchange changes what stands at i. Two effects of one
      // other type followed by a buff, d1 d2 b, become b d2 d1: the buff changes places with d1,
      // which ends up behind d2.
      const StatusEffectType type = buffs[i].effect->effectType;
      if (type != StatusEffectType::Buff && type != buffs[j].effect->effectType) std::swap(buffs[i], buffs[j]);
    }
  }
}

void FillBuffControl(SceneObject& control, const ShownBuff& buff) {
  using Lifecycle = StatusEffect::Lifecycle;
  const StatusEffect& effect = *buff.effect;

  const auto icon = UIParts::Find<Sprite>(control, "Icon");
  if (icon && icon->GetSpriteName() != buff.look->icon) icon->SetSpriteName(buff.look->icon);

  if (const auto mask = UIParts::Find<Sprite>(control, "Mask")) {
    // An effect with 4 of 10 seconds left fills 0.4 of the mask; one that does not run on time
    // gets an empty mask.
    const bool timed = effect.lifecycle == Lifecycle::Duration || effect.lifecycle == Lifecycle::DurationOrDone;
    mask->SetFillAmount(timed ? Share(effect.remainDuration(), effect.maxDuration()) : 0.0f);
  }

  if (const auto stacks = UIParts::Find<Label>(control, "AccTimes")) {
    // Counts the stacks beyond the first, so 0 hides the label and 2 is written as three.
    const int extra = effect.accumulatedTimes();
    UIParts::ShowObjectOf(stacks, extra > 0);
    if (extra > 0) stacks->SetText(UtilEx::ConvertIntToStringNoGC_x0_To_x100(extra + 1));
  }
}

}  // namespace

ENGINE_TYPE(CharacterInfoUIHandler, Component) {
  type.Field("disableColorEffect", &CharacterInfoUIHandler::disableColorEffect)
      .Field("hpDisplayMode", &CharacterInfoUIHandler::hpDisplayMode);
}

// Values are rounded up to whole numbers, so 0.2 HP still counts as 1 and a change within the same
// whole number causes no redraw. The two armour times stay fractional for the recovery bar.
auto CharacterInfoUIHandler::CharData::Of(const FightableCharacter& character) -> CharData {
  return {.curHP = Math::CeilToInt(character.curHP()),
          .maxHP = Math::CeilToInt(character.maxHP()),
          .curSP = Math::CeilToInt(character.curSP()),
          .maxSP = Math::CeilToInt(character.maxSP()),
          .furyValue = Math::CeilToInt(character.furyValue()),
          .curArmor = Math::CeilToInt(character.curArmor()),
          .maxArmor = Math::CeilToInt(character.maxArmor),
          .armorCDTime = character.armorRecoveryTime,
          .armorCDRemainTime = character.armorRecRemainTime};
}

void CharacterInfoUIHandler::Created() {
  FindWidgets();
  Redraw();  // A panel may get its fighter before it is first shown.
}

void CharacterInfoUIHandler::FindWidgets() {
  using UIParts::Find;
  const Ref<SceneObject> panel = GetObject();

  hpLabel_ = Find<Label>(panel, "HP/Label");
  hpBarAmount_ = Find<Label>(panel, "HP/Amount");
  hpProBar_ = Find<ProgressBar>(panel, "HP/Progress");
  hpProSprite_ = Find<Sprite>(panel, "HP/Progress");
  hpBar_ = Find<HpBar>(panel, "HP/Progress");
  hpProBarBg_ = Find<Sprite>(panel, "HP/Progress/Bg");
  hpShieldProBar_ = Find<ProgressBar>(panel, "HP/Shield");
  if (hpShieldProBar_) hpShieldProBar_->SetValue(0.0f);

  spRoot_ = Find(panel, "SP");
  spFxRoot_ = Find(spRoot_, "FxRoot");
  spLabel_ = Find<Label>(spRoot_, "Label");
  spProBar_ = Find<ProgressBar>(spRoot_, "Progress");

  armorRoot_ = Find(panel, "Armor");
  armorProgress_ = Find<ProgressBar>(armorRoot_, "Progress");
  armorCDProgress_ = Find<ProgressBar>(armorRoot_, "CDProgress");

  if (const Ref<Transform> buff = GetTransform().Find("Buffs/Buff")) buffContainer_.emplace(buff);
}

void CharacterInfoUIHandler::SetCharacter(Ref<FightableCharacter> cha) {
  character_ = cha;
  if (cha) TellHandler(*cha);
  Redraw();
}

void CharacterInfoUIHandler::TellHandler(FightableCharacter& character) const {
  const IMonster* monster = dynamic_cast<IMonster*>(&character);
  // The monster test comes before the Player test, so a fighter that carries a MonsterPlayer is
  // reported as a monster even if it is a Player too.
  if (!monster) monster = character.GetComponent<MonsterPlayer>().Get();

  if (monster) {
    CallMethod(luaHandler_, "OnSetMonster", monster->GetMonsterID(), monster->GetLevel());
  } else if (const auto* hero = dynamic_cast<Player*>(&character)) {
    CallMethod(luaHandler_, "OnSetPlayer", hero->playerData.luaData);
  } else if (const auto* puppet = dynamic_cast<Puppet*>(&character)) {
    CallMethod(luaHandler_, "OnSetPuppet", puppet->puppetID, puppet->level());
  }
}

void CharacterInfoUIHandler::SetPlayerHpColorByFaction() const {
  const Ref<Player> self = RoomStatic::GetSelfPlayer();
  // Without a self player there is no side to compare with, so the bar keeps its colour.
  // PaintHPLayers colours the same sprite, and the later call wins.
  if (disableColorEffect || !hpProSprite_ || !character_ || !self) return;
  const UIGlobalSettings::ColorInfo& colors = UIGlobalSettings::Options().colorInfo;
  hpProSprite_->SetColor(FactionManager::IsFriendlyFaction(*self, *character_) ? colors.friendHP : colors.opponentHP);
}

// Nothing is redrawn here: a new layer size takes effect at the next HP change or Redraw, so set
// it before SetCharacter to have it from the start.
void CharacterInfoUIHandler::SetHPBarBase(float value) { hpBarBase_ = Math::CeilToInt(value); }

void CharacterInfoUIHandler::Redraw() {
  if (!character_) return;
  currData_ = CharData::Of(*character_);
  UIParts::Show(armorRoot_, currData_.maxArmor > 0);
  // Comparing with a default snapshot misses values that equal the default, so the armour root and
  // the HP bar are not left to the comparison.
  isHPBarDirty_ = true;
  CheckChanges({});
}

void CharacterInfoUIHandler::Tick() {
  // The exchange stores the new snapshot and hands back the old one, so CheckChanges sees the new
  // values in currData_ and the previous ones in its argument.
  if (character_) CheckChanges(std::exchange(currData_, CharData::Of(*character_)));
}

void CharacterInfoUIHandler::CheckChanges(const CharData& prevData) {
  if (currData_.curHP != prevData.curHP || currData_.maxHP != prevData.maxHP) UpdateHPLayers();
  if (currData_.curSP != prevData.curSP || currData_.maxSP != prevData.maxSP) UpdateSP();

  if (currData_.curArmor != prevData.curArmor || currData_.maxArmor != prevData.maxArmor) {
    UpdateArmor();
  } else if (currData_.curArmor <= 0) {
    // Runs on every check while armour stays at zero, because the remaining recovery time is not
    // among the compared values. On the tick when armour reaches zero, UpdateArmor runs instead.
    UpdateArmorRecovery();
  }

  if (character_->statusController) {
    // Shield and buffs are not part of the snapshot, so they are read afresh on each check.
    if (hpShieldProBar_) UpdateHPShield();
    if (buffContainer_) buffContainer_->Update({this, &CharacterInfoUIHandler::FillBuffs}, false);
  }

  // Must stay last: the HP and shield steps above may both set the flag, and the bar is then drawn
  // once with both new values.
  if (std::exchange(isHPBarDirty_, false)) UpdateHPDisplay();
}

void CharacterInfoUIHandler::UpdateHPLayers() {
  // With a layer size of 100 and 250 max HP, 230 HP has two full layers below a top one of 30 out
  // of 50, the last layer being the short one. At 130 HP the top layer is 30 of 100, and at 80 HP
  // there is no full layer and the bar shows 80 of 100. A layer size of zero turns layers off.
  const int cur = currData_.curHP, max = currData_.maxHP, base = hpBarBase_;
  // At a whole multiple of the layer size, the top layer is an empty one.
  const int fullLayers = base > 0 && cur > base ? cur / base : 0;
  if (fullLayers > 0) {
    UpdateHPValue(cur % base, fullLayers == max / base ? max % base : base);
  } else {
    UpdateHPValue(cur, base > 0 ? std::min(max, base) : max);
  }

  if (hpBarAmount_ && hpBarAmount_->GetObject().IsActiveSelf()) {
    // The top layer is counted too, so two full layers are written as three. With none below, the
    // text is empty.
    hpBarAmount_->SetText(fullLayers > 0 ? UtilEx::ConvertIntToStringNoGC_x0_To_x100(std::min(fullLayers, 100) + 1)
                                         : std::string_view());
  }
  PaintHPLayers(fullLayers);
}

void CharacterInfoUIHandler::PaintHPLayers(int fullLayers) const {
  const UIGlobalSettings::UIOptions& options = UIGlobalSettings::Options();
  const std::vector<Color>& colors = options.hpBarColors;
  if (disableColorEffect || colors.empty()) return;

  const auto colorOf = [&](int layer) { return colors[static_cast<std::size_t>(layer) % colors.size()]; };
  // The background takes the colour of the layer below, so lost HP uncovers the next layer. With a
  // single colour both would look the same, so the plain background is used.
  const bool showsLayerBelow = fullLayers > 0 && colors.size() > 1;
  if (hpProSprite_) hpProSprite_->SetColor(colorOf(fullLayers));
  if (hpProBarBg_) hpProBarBg_->SetColor(showsLayerBelow ? colorOf(fullLayers - 1) : options.hpBarBgColor);
}

bool CharacterInfoUIHandler::UpdateHPValue(int cur, int max) {
  if (cur == curHP_ && max == curMaxHP_) return false;
  curHP_ = cur;
  curMaxHP_ = max;
  return isHPBarDirty_ = true;
}

bool CharacterInfoUIHandler::UpdateHPShieldValue(int shield) {
  // The exchange stores the new shield and returns the old one, so an unchanged shield does not
  // mark the bar.
  if (std::exchange(curShield_, shield) == shield) return false;
  return isHPBarDirty_ = true;
}

void CharacterInfoUIHandler::UpdateHPShield() {
  // Summed before rounding, so two shields of 0.4 give 1 and not 2.
  double total = 0.0;
  for (const Ref<StatusEffect>& effect : character_->statusController->statusEffects()) {
    if (effect && effect->shieldLogic()) total += effect->shieldLogic()->remainShield;
  }
  UpdateHPShieldValue(Math::CeilToInt(total));
}

void CharacterInfoUIHandler::UpdateHPDisplay() const {
  const UIGlobalSettings::UIOptions& options = UIGlobalSettings::Options();
  if (hpLabel_ && hpDisplayMode == HpDisplayMode::Ratio) {
    // Rounded up, so 1 of 300 HP reads as 1 percent and only zero leaves the label empty. With a
    // layer size set, both numbers are those of the top layer.
    const int percent = curMaxHP_ == 0 ? 0 : Math::CeilToInt(curHP_ * 100.0 / curMaxHP_);
    hpLabel_->SetText(percent > 0 ? UtilEx::ConvertIntToStringNoGC_0P_To_100P(percent) : std::string_view());
  } else if (hpLabel_ && curShield_ > 0) {
    ShowNumbers(*hpLabel_, options.hpBarFormatStrWithShield, curHP_, curShield_, curMaxHP_);
  } else if (hpLabel_) {
    ShowNumbers(*hpLabel_, options.hpBarFormatStr, curHP_, curMaxHP_);
  }

  if (hpBar_) {
    // HP and shield share one bar. With 100 max HP, 80 HP and a shield of 50 make a total of 130,
    // so they take about 0.62 and 0.38 and fill the bar exactly; 30 HP and a shield of 20 stay at
    // 0.3 and 0.2.
    const double total = std::max<double>(curMaxHP_, static_cast<double>(curHP_) + curShield_);
    hpBar_->hpRate = Share(curHP_, total);
    hpBar_->sheildRate = Share(curShield_, total);
  } else if (hpProBar_) {
    hpProBar_->SetValue(Share(curHP_, curMaxHP_));
  }
}

void CharacterInfoUIHandler::UpdateSP() const {
  const int cur = currData_.curSP, max = currData_.maxSP;
  UIParts::Show(spRoot_, max > 0);
  // Also keeps a maximum of zero away from the divisions below and in UpdateSPMarkers.
  if (max <= 0) return;

  if (spProBar_) {
    // A bar with steps shows only the steps that are complete.
    const double intervals = spProBar_->numberOfSteps - 1;
    // Six steps make five intervals: 50 of 100 SP completes two of them, so the bar shows 0.4 and
    // not 0.5. With one step or none, the plain share is used.
    const float fraction = intervals > 0.0 ? Share(std::floor(cur * intervals / max), intervals) : Share(cur, max);
    // Has to come before SetValue, since it compares with what the bar still shows.
    if (fraction != spProBar_->GetValue()) UpdateSPMarkers();
    spProBar_->SetValue(fraction);
  }
  if (spLabel_) ShowNumbers(*spLabel_, UIGlobalSettings::Options().hpBarFormatStr, cur, max);
}

void CharacterInfoUIHandler::UpdateSPMarkers() const {
  if (!spFxRoot_) return;
  // With spMaxCount at 5, 50 of 100 SP gives 2.5 and lights the first two markers.
  const int filled = Math::FloorToInt(static_cast<double>(currData_.curSP) * spMaxCount / currData_.maxSP);
  const Transform& markers = spFxRoot_->GetTransform();
  for (int i = 0; i < markers.ChildCount(); ++i) UIParts::ShowObjectOf(markers.GetChild(i), i < filled);
}

void CharacterInfoUIHandler::UpdateArmor() const {
  if (!armorProgress_) return;
  UIParts::ShowObjectOf(armorProgress_, currData_.maxArmor > 0);
  if (currData_.maxArmor <= 0) return;
  UIParts::ShowObjectOf(armorCDProgress_, false);
  armorProgress_->SetValue(Share(currData_.curArmor, currData_.maxArmor));
}

void CharacterInfoUIHandler::UpdateArmorRecovery() const {
  const bool recovers = currData_.maxArmor > 0 && currData_.armorCDTime > 0.0f;
  UIParts::ShowObjectOf(armorCDProgress_, recovers);
  if (!recovers) return;
  // The recovery bar takes the place of the armour bar; UpdateArmor swaps them back once armour
  // changes.
  UIParts::ShowObjectOf(armorProgress_, false);
  // Runs from empty to full: with 3 of 10 seconds left it stands at 0.7.
  if (armorCDProgress_) armorCDProgress_->SetValue(1.0f - currData_.armorCDRemainTime / currData_.armorCDTime);
}

void CharacterInfoUIHandler::FillBuffs(const UIDynamicContainer::CtrlGetter& next) {
  ScratchList<ShownBuff> sortedBuffs;
  for (const Ref<StatusEffect>& effect : character_->statusController->statusEffects()) {
    auto look = effect ? StatusEffectDataManager::GetStatusEffectShowData(effect->name) : nullptr;
    // Effects without show data, or not meant for this panel, are dropped before sorting, so they
    // neither take a control nor affect the order.
    if (look && look->visOnBattleCharInfo) sortedBuffs.push_back({effect, std::move(look)});
  }
  SortBuffs({sortedBuffs.begin(), sortedBuffs.end()});
  for (const ShownBuff& buff : sortedBuffs) FillBuffControl(next().GetObject(), buff);
}

void CharacterInfoUIHandler::FuryUpdater(const UIDynamicContainer::CtrlGetter& next) const {
  // Asks for a control for every possible point, so the row keeps its length; a fury value of 2
  // sets the focus on the first two.
  for (int i = 0; i < FightableCharacter::MAX_FURY_VALUE(); ++i) UIHelper::SetFocus(next(), i < currData_.furyValue);
}

}  // namespace quillmoor
