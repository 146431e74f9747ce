/*
 * Turns script rows and small '~'-separated texts into the records of the status effect tables.
 * Each `From` that takes a table wraps it in a `RowReader` and copies the columns into fields; the
 * many plain numbers of `StatusEffectData` go through two lists that pair a column name with a
 * member pointer. Malformed text is handled in two ways: the time bonuses of an effect row throw,
 * while `BuffTimeBonus` and `StatusEffectInfo` log the text and give up.
 */
#include "content/tables/status_effect_data.hpp"

#include "content/tables/row_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/math.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {
namespace {

using enum RowReader::EmptyItems;

// `StatusEffectData::From` walks this list, so a new int column needs only its field and an entry
// here. The string is the script's column name and must match it exactly, whatever the field is
// called.
constexpr Column<StatusEffectData, int> kIntColumns[] = {
    {"maxTriggerTimes", &StatusEffectData::maxTriggerTimes},
    {"maxAccumulateTimes", &StatusEffectData::maxAccumulateTimes},
    {"comboCounteraction", &StatusEffectData::comboCounteraction},
    {"checkComboTimes", &StatusEffectData::checkComboTimes},
    {"comboValueChanged", &StatusEffectData::comboValueChanged},
    {"skillTimes", &StatusEffectData::skillTimes},
    {"dodgeTimes", &StatusEffectData::dodgeTimes},
    {"projectileEffectID", &StatusEffectData::projectileEffectID},
};

// The same for float fields. A field that stands in neither list and has no line of its own in
// `From` keeps its default.
constexpr Column<StatusEffectData, float> kFloatColumns[] = {
    {"time", &StatusEffectData::time},
    {"logicCooldownTime", &StatusEffectData::logicCooldownTime},
    {"triggerRatio", &StatusEffectData::triggerRatio},
    {"changeHP", &StatusEffectData::changeHP},
    {"changeSP", &StatusEffectData::changeSP},
    {"changeTP", &StatusEffectData::changeTP},
    {"changeFury", &StatusEffectData::changeFury},
    {"damageCounteraction", &StatusEffectData::damageCounteraction},
    {"minHP", &StatusEffectData::minHP},
    {"hitBloodExtra", &StatusEffectData::hitBloodExtra},
    {"attackValueEnh", &StatusEffectData::attackValueEnh},
    {"attackEnh", &StatusEffectData::attackEnh},
    {"defenceValueEnh", &StatusEffectData::defenceValueEnh},
    {"defenceEnh", &StatusEffectData::defenceEnh},
    {"attackSpeedEnh", &StatusEffectData::attackSpeedEnh},
    {"damResistEnh", &StatusEffectData::damResistEnh},
    {"damEnh", &StatusEffectData::damEnh},
    {"critEnh", &StatusEffectData::critEnh},
    {"critDamValueEnh", &StatusEffectData::critDamValueEnh},
    {"critDamEnh", &StatusEffectData::critDamEnh},
    {"critDamResistEnh", &StatusEffectData::critDamResistEnh},
    {"critDamResistValueEnh", &StatusEffectData::critDamResistValueEnh},
    {"backDamValueEnh", &StatusEffectData::backDamValueEnh},
    {"backDamEnh", &StatusEffectData::backDamEnh},
    {"backDamResistEnh", &StatusEffectData::backDamResistEnh},
    {"moveSpeedEnh", &StatusEffectData::moveSpeedEnh},
    {"parryEnh", &StatusEffectData::parryEnh},
    {"shieldParryDamResEnh", &StatusEffectData::shieldParryDamResEnh},
    {"damOnInjuredEnh", &StatusEffectData::damOnInjuredEnh},
    {"dodgeCDRecEnh", &StatusEffectData::dodgeCDRecEnh},
    {"skillCDRecEnh", &StatusEffectData::skillCDRecEnh},
    {"furyEnh", &StatusEffectData::furyEnh},
    {"reqHitsValueEnh", &StatusEffectData::reqHitsValueEnh},
    {"hitsValueEnh", &StatusEffectData::hitsValueEnh},
    {"propUpDamEnh", &StatusEffectData::propUpDamEnh},
    {"propDownDamResEnh", &StatusEffectData::propDownDamResEnh},
    {"floatDamEnh", &StatusEffectData::floatDamEnh},
    {"floatDamResistEnh", &StatusEffectData::floatDamResistEnh},
    {"skillDamEnh", &StatusEffectData::skillDamEnh},
    {"furyDamEnh", &StatusEffectData::furyDamEnh},
    {"hitDamEnh", &StatusEffectData::hitDamEnh},
    {"buffDamResistEnh", &StatusEffectData::buffDamResistEnh},
    {"armorBrokenEnh", &StatusEffectData::armorBrokenEnh},
    {"armorBrokenResistEnh", &StatusEffectData::armorBrokenResistEnh},
    {"armorRecoverTimeEnh", &StatusEffectData::armorRecoverTimeEnh},
    {"healCoefficientEnh", &StatusEffectData::healCoefficientEnh},
    {"burnCoefficientEnh", &StatusEffectData::burnCoefficientEnh},
    {"addHPCoefficientEnh", &StatusEffectData::addHPCoefficientEnh},
    {"attackBoxSPEnh", &StatusEffectData::attackBoxSPEnh},
    {"extraHPPercent", &StatusEffectData::extraHPPercent},
    {"attrConValueHP", &StatusEffectData::attrConValueHP},
    {"attrConValueSP", &StatusEffectData::attrConValueSP},
    {"attrConValueTP", &StatusEffectData::attrConValueTP},
    {"attrConValueFury", &StatusEffectData::attrConValueFury},
    {"attrConValueArmor", &StatusEffectData::attrConValueArmor},
    {"attrActValueHP", &StatusEffectData::attrActValueHP},
    {"attrActValueSP", &StatusEffectData::attrActValueSP},
    {"attrActValueTP", &StatusEffectData::attrActValueTP},
    {"attrActValueFury", &StatusEffectData::attrActValueFury},
    {"attrActValueArmor", &StatusEffectData::attrActValueArmor},
    {"projectileEfficiency", &StatusEffectData::projectileEfficiency},
    {"projectileBuffDamage", &StatusEffectData::projectileBuffDamage},
};

// Reads items of the form buffName~bonus: "Burn~0.5" becomes {"Burn", 0.5}. Parts after the second
// are ignored here, whereas `BuffTimeBonus::From` accepts exactly two.
std::vector<EncryptedTimeBonusBuffData> ReadTimeBonuses(const RowReader& row) {
  std::vector<EncryptedTimeBonusBuffData> bonuses;
  for (const std::string& item : row.Items("extraBuffTimeBonus", Drop)) {
    const auto parts = Split(item, '~');
    // An item without a name is skipped silently, and this comes before the count of parts, so it
    // never reaches the throw.
    if (parts[0].empty()) continue;
    // The exception leaves `StatusEffectData::From` too, so one bad item ends the reading of the
    // whole row, before the immune buffs and buff damages are set.
    if (parts.size() < 2) throw FormatError(Format("The time bonus \"{0}\" is not of the form buffName~bonus", item));
    bonuses.push_back({std::string(parts[0]), Parse<float>(parts[1])});
  }
  return bonuses;
}

/// A cell lists symbol codes with ';' between them, and writes a line break as a backslash and an n.
std::string JoinSymbolCodes(std::string_view cell) { return ReplaceAll(ReplaceAll(cell, ";", ""), "\\n", "\n"); }

}  // namespace

void StatusEffectData::From(const ScriptTable& table) {
  const RowReader row(table);
  name = row.Text("name");
  level = row.Int("level");
  specifiedLevelBuff = row.Text("specifiedLevelBuff");
  // The member pointer selects the field of this row that the column fills.
  for (const auto& [column, field] : kIntColumns) this->*field = row.Int(column);
  for (const auto& [column, field] : kFloatColumns) this->*field = row.Float(column);
  // Fits neither list: the field is a float, but the cell is read as an int and then widened.
  dodgeRecoverTimes = static_cast<float>(row.Int("dodgeRecoverTimes"));

  alterCoefficients = row.Floats("alterCoefficients", Drop);
  alterMaxLimits = row.Floats("alterMaxLimits", Drop);
  puppetIDs = row.Ints("puppetIDs", Drop);
  extraBuffTimeBonus = ReadTimeBonuses(row);
  extraImmnueBuffs = row.Items("extraImmnueBuffs", Drop);
  buffDamages = row.Floats("buffDamages", Drop);
}

void StatusEffectShowData::From(const ScriptTable& table) {
  const RowReader row(table);
  name = row.Text("name");
  showName = row.Text("showName");
  icon = row.Text("icon");
  headFX = row.Text("headFX");
  buffTagIcon = row.Text("buffTagIcon");
  hudFontSize = row.Int("hudFontSize");
  visOnBattleCharInfo = row.Flag("visOnBattleCharInfo");
  visOnHeadInfo = row.Flag("visOnHeadInfo");
  visOnHud = row.Flag("visOnHud");
  visOnBuffTag = row.Flag("visOnBuffTag");
  damageStatus = row.Int("damageStatus");
  hudName = JoinSymbolCodes(row.Text("hudSymCodeNames"));
  hudIcon = JoinSymbolCodes(row.Text("hudSymCodeIcons"));
  // Must come after both joins. Icon cell "A;B" and name cell "C;D" become "AB" and "CD", and
  // together "ABCD".
  hudIconName = hudIcon + hudName;
}

void BuffResistData::From(const ScriptTable& table) {
  const RowReader row(table);
  // The entries of a row need not name every column when a metatable supplies defaults, so the
  // defaults, if there are any, decide which columns are visited. Without a metatable the row's
  // own entries do.
  const ScriptTable defaults = table.Metatable();
  // Emptied first, so that reading into a used record doesn't add to its old resistances.
  dataList.clear();
  for (const auto& entry : (defaults ? defaults : table).Entries()) {
    // Just the key of the entry is used. The value is read through `row`, so it is not simply
    // taken from the defaults being walked.
    const std::string column = entry.first.ToString();
    if (column == "buffResistID") {
      buffResistID = row.Int(column);
    } else if (column != "__index") {
      dataList.push_back({column, row.Float(column)});
    }
  }
}

void BuffForEffectStateData::From(const ScriptTable& table) {
  const RowReader row(table);
  requiredBuff = row.Text("requiredBuff");
  targetType = row.Int("targetType");
  effectName = row.Text("effectName");
  effectLevel = row.Int("effectLevel");
  // Both lists are appended to without being cleared, so the record has to be a new one;
  // `InitEffectStateBuff` makes one for each source row.
  for (const Value& id : row.Array("affectPuppets")) affectPuppets.push_back(id.ToInt());
  for (const Value& projectile : row.Array("affectProjectiles")) affectProjectiles.push_back(projectile.ToString());
}

void BuffTimeBonus::From(std::string_view text) {
  const auto parts = Split(text, '~');
  // Checked before any field is written, so a text with the wrong number of parts leaves the old
  // bonus in place.
  if (parts.size() != 2) {
    return Log::Error("Invalid buff time bonus {0}, it should be formatted as 'buffName~timeBonus'", text);
  }
  buffName = parts[0];
  timeBonus = Parse<float>(parts[1]);
}

bool StatusEffectInfo::Parse(std::string_view text) {
  const auto parts = Split(text, '~');
  // Exactly three parts, so an effect name can't itself contain '~'. "12~1~Burn" gives start frame
  // 12, automatic removal and the effect "Burn".
  if (parts.size() != 3) {
    Log::Error("Invlid skill status effect {0}, it should be formatted as 'StartFrame~AutoRemove~EffectName'", text);
    return false;
  }
  // The `engine::` is needed: inside this method a plain `Parse` finds the member function, which
  // hides the number parser.
  startFrame = engine::Parse<int>(parts[0]);
  // The flag is written as a number; 0 means false and any other value true.
  autoRemove = engine::Parse<int>(parts[1]) != 0;
  effectName = parts[2];
  return true;
}

}  // namespace quillmoor
