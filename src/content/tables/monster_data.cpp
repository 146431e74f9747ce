#include "content/tables/monster_data.hpp"

#include "content/tables/monster_data_manager.hpp"
#include "content/tables/row_reader.hpp"
#include "foundation/vocabulary/converters.hpp"

namespace quillmoor {

void BaseFXConfig::From(const ScriptTable& table) {
  const RowReader row(table);
  configID = row.Text("configID");
  fxName = row.Text("fxName");
  bone = row.Text("bone");
  grounded = row.Int("grounded") == 1;
  bindType = bone.empty() ? FXBindType::Actor : FXBindType::Bone;
}

void MonsterData::From(const ScriptTable& table) {
  const RowReader row(table);
  monsterID = row.Int("monsterID");
  tag = row.Text("tag");
  race = row.Enum<Race>("race");
  prefab = row.Text("prefab");
  heroID = row.Int("heroID");
  heroMoveSpeed = row.Float("heroMoveSpeed");
  gender = static_cast<CharacterGender>(row.Int("gender"));
  name = row.Text("name");
  weight = row.Enum<CharacterWeight>("weight");
  fxScale = row.Scale("fxScale");
  fxClass = row.Text("fxClass");
  property = row.Int("property");
  armorRecoveryTime = row.Float("armorRecoveryTime");
  description = row.Text("description");
  icon = row.Text("icon");
  bossValue = row.Int("bossValue");
  buffResistID = row.Int("buffResistID");
  monsterType = row.Int("monsterType");

  for (const std::string& id : row.Items("baseFXConfigs", RowReader::EmptyItems::Drop)) {
    if (auto config = MonsterDataManager::GetMonsterBaseFXConfig(id)) baseFXs.push_back(std::move(config));
  }
  for (const std::string& item : row.Items("buffTimeBonuses", RowReader::EmptyItems::Drop)) {
    buffTimeBonuses.emplace_back().From(item);
  }
}

void MonsterSkillData::From(const ScriptTable& table) {
  const RowReader row(table);
  monsterID = row.Int("monsterID");
  stateName = row.Text("stateName");
  hitBlood = row.Float("hitBlood");
  hitBloodHPRatio = row.Float("hitBloodHPRatio");
  attackType = AttackTypeConverter::From(row.Int("attackType"));
  attackSkillType = SkillTypeConverter::From(row.Int("attackSkillType"));
  SkillHitData::From(table);
}

void MonsterHeroCorrectionData::From(const ScriptTable& table) {
  const RowReader row(table);
  heroID = row.Int("heroID");
  hpFactor = row.Float("hpFactor");
  attackFactor = row.Float("attackFactor");
}

void MonsterBonusInfo::From(const ScriptTable& table) {
  const RowReader row(table);
  hpBonus = row.Float("hpBonus");
  attBonus = row.Float("attBonus");
  defBonus = row.Float("defBonus");
  armorBonus = row.Float("armorBonus");
  bornHPBonus = row.Float("bornHPBonus");
}

}  // namespace quillmoor
