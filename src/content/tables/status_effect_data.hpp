#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ScriptTable;
}

namespace quillmoor {

/// Where a status effect came from.
enum class BuffType { None, PlayerSkillBuff, GuardianPetBuff };
ENGINE_ENUM(BuffType, None, PlayerSkillBuff, GuardianPetBuff)

struct BuffAssistData {
  void Reset() { buffType = BuffType::None; }

  BuffType buffType = BuffType::None;
};

/// A bonus on the duration of one status effect, as designers set it.
struct TimeBonusBuffData {
  std::string buffName;
  float bonus = 0.0f;
};

/// The working form of that bonus, held by rows and logics.
struct EncryptedTimeBonusBuffData {
  void Reset(const EncryptedTimeBonusBuffData& other) { *this = other; }
  void Reset(const TimeBonusBuffData& other) { *this = {other.buffName, other.bonus}; }

  std::string buffName;
  float bonus = 0.0f;
};

/// The numbers of one status effect at one level. Every effect that was added from the row shares it.
struct StatusEffectData {
  void From(const ScriptTable& table);

  std::string name;  ///< Also the name of the effect's template.
  int level = 0;
  std::string specifiedLevelBuff;  ///< Another effect, whose level decides the level that an add-buff action uses.
  int weaponType = 0;              ///< No column sets it.
  float time = 0.0f;               ///< Seconds; when above 0 it replaces the template's duration.
  float logicCooldownTime = 0.0f;
  float triggerRatio = 0.0f;  ///< Probability, 0 to 1; a row without one never fires.
  int maxTriggerTimes = 0;
  int maxAccumulateTimes = 0;  ///< When above 0 it replaces the template's.

  // Amounts of the resource, shield and combo logics.
  float changeHP = 0.0f;
  float changeSP = 0.0f;
  float changeTP = 0.0f;
  float changeFury = 0.0f;
  float damageCounteraction = 0.0f;  ///< Size of a damage shield.
  int comboCounteraction = 0;        ///< Hits that a combo shield absorbs.
  int checkComboTimes = 0;
  float minHP = 0.0f;  ///< Floor of the HP protector.
  int comboValueChanged = 0;

  // Enhancement attributes, copied by name into a character enhancement.
  float hitBloodExtra = 0.0f;
  float attackValueEnh = 0.0f;
  float attackEnh = 0.0f;
  float defenceValueEnh = 0.0f;
  float defenceEnh = 0.0f;
  float attackSpeedEnh = 0.0f;
  float damResistEnh = 0.0f;
  float damEnh = 0.0f;
  float critEnh = 0.0f;
  float critDamValueEnh = 0.0f;
  float critDamEnh = 0.0f;
  float critDamResistEnh = 0.0f;
  float critDamResistValueEnh = 0.0f;
  float backDamValueEnh = 0.0f;
  float backDamEnh = 0.0f;
  float backDamResistEnh = 0.0f;
  float moveSpeedEnh = 0.0f;
  float parryEnh = 0.0f;
  float shieldParryDamResEnh = 0.0f;
  float damOnInjuredEnh = 0.0f;
  float dodgeCDRecEnh = 0.0f;
  float dodgeRecoverTimes = 0.0f;  ///< A whole number.
  float skillCDRecEnh = 0.0f;
  float furyEnh = 0.0f;
  float reqHitsValueEnh = 0.0f;
  float hitsValueEnh = 0.0f;  ///< Amount of the increase-hits action; not an enhancement.
  float propUpDamEnh = 0.0f;
  float propDownDamResEnh = 0.0f;
  float floatDamEnh = 0.0f;
  float floatDamResistEnh = 0.0f;
  float skillDamEnh = 0.0f;
  float furyDamEnh = 0.0f;
  float hitDamEnh = 0.0f;
  float buffDamResistEnh = 0.0f;
  float armorBrokenEnh = 0.0f;
  float armorBrokenResistEnh = 0.0f;
  float armorRecoverTimeEnh = 0.0f;
  int skillTimes = 0;  ///< Extra stored charges; not an enhancement.
  int dodgeTimes = 0;  ///< Extra stored dodges; not an enhancement.
  float healCoefficientEnh = 0.0f;
  float burnCoefficientEnh = 0.0f;
  float addHPCoefficientEnh = 0.0f;
  float attackBoxSPEnh = 0.0f;

  // Fraction of the base maximum HP that the extra-HP logic adds.
  float extraHPPercent = 0.0f;

  // Thresholds of the attribute condition.
  float attrConValueHP = 0.0f;
  float attrConValueSP = 0.0f;
  float attrConValueTP = 0.0f;
  float attrConValueFury = 0.0f;
  float attrConValueArmor = 0.0f;

  // Amounts of the change-attribute action.
  float attrActValueHP = 0.0f;
  float attrActValueSP = 0.0f;
  float attrActValueTP = 0.0f;
  float attrActValueFury = 0.0f;
  float attrActValueArmor = 0.0f;

  // For the projectiles of the generate-projectile action.
  float projectileEfficiency = 0.0f;
  int projectileEffectID = 0;
  float projectileBuffDamage = 0.0f;

  std::vector<float> alterCoefficients;  ///< These two go by the item index of the alter-attribute logic.
  std::vector<float> alterMaxLimits;
  std::vector<EncryptedTimeBonusBuffData> extraBuffTimeBonus;
  std::vector<std::string> extraImmnueBuffs;  ///< Replaces the list of the immune-buffs logic.
  std::vector<int> puppetIDs;
  std::vector<float> buffDamages;

  /// The source of the latest application, whoever made it. Every lookup of the row resets it.
  BuffAssistData assistData;
};

/// How one status effect is shown.
struct StatusEffectShowData {
  /// Values of `damageStatus`: the hits to which the effect's floating damage text applies.
  struct DamageStatus {
    static constexpr int None = 0, Crit = 1, Back = 2;
  };

  void From(const ScriptTable& table);

  std::string name;
  std::string showName;
  std::string icon;    ///< In the battle character panel.
  std::string headFX;  ///< Plays over the bearer's head.
  std::string buffTagIcon;
  int hudFontSize = 0;
  bool visOnBattleCharInfo = false;
  bool visOnHeadInfo = false;
  bool visOnHud = false;
  bool visOnBuffTag = false;
  int damageStatus = DamageStatus::None;

  // Symbol codes of the floating text.
  std::string hudName;
  std::string hudIcon;
  std::string hudIconName;  ///< The icon, then the name.
};

/// A set of resistances by status effect name.
struct BuffResistData {
  struct Data {
    bool operator==(const Data&) const = default;

    std::string buffName;
    float resistValue = 0.0f;
  };

  /// Every column but the id is a resistance. A row with a metatable of defaults has that table's columns.
  void From(const ScriptTable& table);

  int buffResistID = 0;
  std::vector<Data> dataList;  ///< In no stated order.
};

/// An extra effect that projectiles or puppets spread while their owner carries `requiredBuff`.
struct BuffForEffectStateData {
  void From(const ScriptTable& table);

  std::string requiredBuff;
  int targetType = 0;
  std::string effectName;
  int effectLevel = 0;
  std::vector<int> affectPuppets;
  std::vector<std::string> affectProjectiles;
};

/// A monster's bonus on the duration of one status effect.
struct BuffTimeBonus {
  /// Reads "buffName~timeBonus". Any other form is logged and changes nothing.
  void From(std::string_view text);

  std::string buffName;
  float timeBonus = 0.0f;
};

/// A status effect that a skill's state puts on its owner.
struct StatusEffectInfo {
  /// Reads "startFrame~autoRemove~effectName". Any other form is logged and gives false.
  bool Parse(std::string_view text);
  bool operator==(const StatusEffectInfo&) const = default;

  int startFrame = 0;
  bool autoRemove = false;  ///< The state removes the effect when it ends.
  std::string effectName;
};

}  // namespace quillmoor
