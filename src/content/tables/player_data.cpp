#include "content/tables/player_data.hpp"

#include <unordered_map>

#include "content/tables/row_reader.hpp"

namespace quillmoor {
namespace {

using AttributeReader = void (*)(PlayerData& data, const RowReader& row, std::string_view key);

template <auto field, auto read>
void Read(PlayerData& data, const RowReader& row, std::string_view key) {
  data.*field = static_cast<std::remove_reference_t<decltype(data.*field)>>((row.*read)(key));
}

/// The armor values are read as whole numbers, and "curHP" passes through a 32-bit float.
AttributeReader FindReader(std::string_view key) {
  static const std::unordered_map<std::string_view, AttributeReader> readers = {
      {"name", Read<&PlayerData::name, &RowReader::Text>},
      {"titleName", Read<&PlayerData::titleName, &RowReader::Text>},
      {"skyArenaIcon", Read<&PlayerData::skyArenaIcon, &RowReader::Text>},
      {"fxScale", Read<&PlayerData::fxScale, &RowReader::Scale>},
      {"careerID", Read<&PlayerData::careerID, &RowReader::Int>},
      {"slotIndex", Read<&PlayerData::slotIndex, &RowReader::Int>},
      {"heroID", Read<&PlayerData::heroID, &RowReader::Int>},
      {"heroSlotIndex", Read<&PlayerData::heroSlotIndex, &RowReader::Int>},
      {"property", Read<&PlayerData::property, &RowReader::Int>},
      {"buffResistID", Read<&PlayerData::buffResistID, &RowReader::Int>},
      {"level", Read<&PlayerData::level, &RowReader::Int>},
      {"xp", Read<&PlayerData::xp, &RowReader::Int>},
      {"levelUpXP", Read<&PlayerData::levelUpXP, &RowReader::Int>},
      {"faction", Read<&PlayerData::faction, &RowReader::Int>},
      {"maxDodgeTimes", Read<&PlayerData::maxDodgeTimes, &RowReader::Int>},
      {"strategyLevel", Read<&PlayerData::strategyLevel, &RowReader::Int>},
      {"gender", Read<&PlayerData::gender, &RowReader::Int>},
      {"armor", Read<&PlayerData::armor, &RowReader::Int>},
      {"armorRecoveryTime", Read<&PlayerData::armorRecoveryTime, &RowReader::Int>},
      {"isFirstTimeEnterLobby", Read<&PlayerData::isFirstTimeEnterLobby, &RowReader::Flag>},
      {"aiEnabled", Read<&PlayerData::aiEnabled, &RowReader::Bool>},
      {"charInfoDisabled", Read<&PlayerData::charInfoDisabled, &RowReader::Bool>},
      {"disableNameOfCharInfo", Read<&PlayerData::disableNameOfCharInfo, &RowReader::Bool>},
      {"disableLevelOfCharInfo", Read<&PlayerData::disableLevelOfCharInfo, &RowReader::Bool>},
      {"isNPC", Read<&PlayerData::isNPC, &RowReader::Bool>},
      {"isMonster", Read<&PlayerData::isMonster, &RowReader::Bool>},
      {"isRobot", Read<&PlayerData::isRobot, &RowReader::Bool>},
      {"isLocalRobot", Read<&PlayerData::isLocalRobot, &RowReader::Bool>},
      {"resourceCacheable", Read<&PlayerData::resourceCacheable, &RowReader::Bool>},
      {"maxHP", Read<&PlayerData::maxHP, &RowReader::Double>},
      {"curHP", Read<&PlayerData::curHP, &RowReader::Float>},
      {"maxSP", Read<&PlayerData::maxSP, &RowReader::Float>},
      {"maxTP", Read<&PlayerData::maxTP, &RowReader::Float>},
      {"attack", Read<&PlayerData::attack, &RowReader::Float>},
      {"defence", Read<&PlayerData::defence, &RowReader::Float>},
      {"damResist", Read<&PlayerData::damResist, &RowReader::Float>},
      {"crit", Read<&PlayerData::crit, &RowReader::Float>},
      {"critResist", Read<&PlayerData::critResist, &RowReader::Float>},
      {"spRecovery", Read<&PlayerData::spRecovery, &RowReader::Float>},
      {"tpRecovery", Read<&PlayerData::tpRecovery, &RowReader::Float>},
      {"hpBallRatio", Read<&PlayerData::hpBallRatio, &RowReader::Float>},
      {"spBallRatio", Read<&PlayerData::spBallRatio, &RowReader::Float>},
      {"hitBlood", Read<&PlayerData::hitBlood, &RowReader::Float>},
      {"hitBloodHPRatio", Read<&PlayerData::hitBloodHPRatio, &RowReader::Float>},
      {"moveSpeed", Read<&PlayerData::moveSpeed, &RowReader::Float>},
      {"attackSpeedBonus", Read<&PlayerData::attackSpeedBonus, &RowReader::Float>},
      {"injuryTimeBonus", Read<&PlayerData::injuryTimeBonus, &RowReader::Float>},
      {"armorDamageCoefficient", Read<&PlayerData::armorDamageCoefficient, &RowReader::Float>},
      {"critDam", Read<&PlayerData::critDam, &RowReader::Float>},
      {"critDamResist", Read<&PlayerData::critDamResist, &RowReader::Float>},
      {"critDamBonus", Read<&PlayerData::critDamBonus, &RowReader::Float>},
      {"critDamResistBonus", Read<&PlayerData::critDamResistBonus, &RowReader::Float>},
      {"backDam", Read<&PlayerData::backDam, &RowReader::Float>},
      {"backDamResist", Read<&PlayerData::backDamResist, &RowReader::Float>},
      {"backDamBonus", Read<&PlayerData::backDamBonus, &RowReader::Float>},
      {"backDamResistBonus", Read<&PlayerData::backDamResistBonus, &RowReader::Float>},
      {"parry", Read<&PlayerData::parry, &RowReader::Float>},
      {"cdTimeBonus", Read<&PlayerData::cdTimeBonus, &RowReader::Float>},
      {"dodgeCDRecBonus", Read<&PlayerData::dodgeCDRecBonus, &RowReader::Float>},
      {"skillCDRecBonus", Read<&PlayerData::skillCDRecBonus, &RowReader::Float>},
  };
  const auto found = readers.find(key);
  return found != readers.end() ? found->second : nullptr;
}

}  // namespace

void PlayerData::From(const ScriptTable& table) {
  luaData = table;
  playerID = RowReader(table).Int("playerID");
  RefreshData(table);
}

void PlayerData::RefreshData(const ScriptTable& table) {
  const RowReader row(table);
  for (const auto& entry : table.Entries()) {
    const auto key = entry.first.AsOr<std::string_view>();
    if (const AttributeReader read = FindReader(key)) read(*this, row, key);
  }
}

}  // namespace quillmoor
