#pragma once

#include <optional>

#include "engine/core/types/enum.hpp"
#include "engine/script/script_table.hpp"
#include "ui/widgets/ui_dynamic_container.hpp"

namespace engine {
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace quillmoor {

class FightableCharacter;
class HpBar;

/// A panel that shows one fighter's HP, shield, SP, armour and status effects, and redraws only what has changed. The
/// scripts pick the fighter and fill the rest of the panel. Its parts are all optional:
///
///     HP/{Label, Amount, Shield, Progress, Progress/Bg}    SP/{Label, Progress, FxRoot}
///     Armor/{Progress, CDProgress}                         Buffs/Buff/{Icon, Mask, AccTimes}
class CharacterInfoUIHandler : public Component {
 public:
  enum class HpDisplayMode { Value, Ratio };

  static constexpr int spMaxCount = 4;  ///< The SP markers divide the bar into this many parts.

  /// The table may have the methods OnSetMonster(id, level), OnSetPlayer(data) and OnSetPuppet(id, level).
  void SetLuaHandler(ScriptTable handler) { luaHandler_ = std::move(handler); }
  /// Tells the handler, and draws everything at once.
  void SetCharacter(Ref<FightableCharacter> cha);
  void SetPlayerHpColorByFaction() const;
  /// Splits the HP bar into stacked layers of this much HP; 0 or less for a single one.
  void SetHPBarBase(float value);

  /// Both give true when that changed the display.
  bool UpdateHPValue(int cur, int max);
  bool UpdateHPShieldValue(int shield);
  /// Takes a control for each point of fury that one can have, and focuses those that the fighter has.
  void FuryUpdater(const UIDynamicContainer::CtrlGetter& next) const;

  void Created() override;
  void Tick() override;

  bool disableColorEffect = false;  ///< Leaves the colours of the HP bar alone.
  HpDisplayMode hpDisplayMode = HpDisplayMode::Value;

 private:
  /// Rounded up; -1 for unknown.
  struct CharData {
    static CharData Of(const FightableCharacter& character);

    int curHP = -1, maxHP = -1;
    int curSP = -1, maxSP = -1;
    int furyValue = -1;
    int curArmor = -1, maxArmor = -1;
    float armorCDTime = 0.0f;
    float armorCDRemainTime = 0.0f;
  };

  void FindWidgets();
  void TellHandler(FightableCharacter& character) const;
  void Redraw();
  void CheckChanges(const CharData& prevData);
  void UpdateHPLayers();
  void PaintHPLayers(int fullLayers) const;
  void UpdateHPDisplay() const;
  void UpdateSP() const;
  void UpdateSPMarkers() const;
  void UpdateArmor() const;
  void UpdateArmorRecovery() const;
  void UpdateHPShield();
  void FillBuffs(const UIDynamicContainer::CtrlGetter& next);

  ScriptTable luaHandler_;
  Ref<FightableCharacter> character_;
  CharData currData_;
  int hpBarBase_ = 0;

  // Of the topmost layer.
  int curHP_ = 0;
  int curMaxHP_ = 0;
  int curShield_ = 0;
  bool isHPBarDirty_ = false;

  Ref<Label> hpLabel_, hpBarAmount_;
  Ref<ProgressBar> hpProBar_;
  Ref<ProgressBar> hpShieldProBar_;  ///< Stays empty: being there is what switches the tracking of shields on.
  Ref<Sprite> hpProSprite_, hpProBarBg_;
  Ref<HpBar> hpBar_;
  Ref<SceneObject> spRoot_, spFxRoot_;
  Ref<Label> spLabel_;
  Ref<ProgressBar> spProBar_;
  Ref<SceneObject> armorRoot_;
  Ref<ProgressBar> armorProgress_, armorCDProgress_;
  std::optional<UIDynamicContainer> buffContainer_;
};
ENGINE_ENUM(CharacterInfoUIHandler::HpDisplayMode, Value, Ratio)

}  // namespace quillmoor
