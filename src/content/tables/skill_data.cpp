#include "content/tables/skill_data.hpp"

#include "content/tables/row_reader.hpp"
#include "content/tables/skill_data_manager.hpp"
#include "engine/core/format.hpp"
#include "foundation/util/text_util.hpp"
#include "foundation/vocabulary/converters.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {
namespace {

using enum RowReader::EmptyItems;

/// The items of a cell that `Record::Parse` accepts.
template <class Record>
std::vector<Record> ParseItems(const RowReader& row, std::string_view column) {
  std::vector<Record> records;
  for (const std::string& item : row.Items(column, Drop)) {
    if (Record record; record.Parse(item)) records.push_back(std::move(record));
  }
  return records;
}

/// Each element is "event~volume~startFrame~keepAfterFrame[~isVoice]".
std::vector<AudioInfo> ReadExtraAudio(const RowReader& row) {
  std::vector<AudioInfo> sounds;
  for (const Value& element : row.Array("extraAudioInfo")) {
    const std::string text = element.ToString();
    const auto parts = Split(text, '~');
    if (parts.size() < 4) continue;
    AudioInfo& sound = sounds.emplace_back();
    sound.audioClip.eventName = parts[0];
    sound.audioVolume = Parse<float>(parts[1]);
    if (SoundManager::Instance) sound.audioVolume *= SoundManager::Instance->skillExtraAudioVolumeRate;
    sound.startFrame = Parse<int>(parts[2]);
    sound.keepAfterFrame = Parse<int>(parts[3]);
    sound.keepOnEnd = true;
    sound.isVoice = parts.size() == 4 || Parse<int>(parts[4]) != 0;
  }
  return sounds;
}

}  // namespace

void SkillBasicData::From(const ScriptTable& table) {
  const RowReader row(table);
  skillID = row.Int("skillID");
  stateName = row.Text("stateName");
  premiseStateName = row.Text("premiseStateName");
  skillMask = row.Int("skillMask");
  attackType = AttackTypeConverter::From(row.Int("attackType"));
  attackSkillType = SkillTypeConverter::From(row.Int("attackSkillType"));
  forceCast = row.Flag("forceCast");
  cdAdjustable = row.Flag("cdAdjustable");
  dialogueTexts = row.Items("dialogueTexts", Drop);
  extraAudioInfos = ReadExtraAudio(row);
}

void SkillHitData::From(const ScriptTable& table) {
  const RowReader row(table);
  tpDamages = row.Floats("tpDamages");
  buffDamages = row.Floats("buffDamages");
  efficiencies = row.Floats("efficiencies");
  effectIDs = row.Ints("effectIDs");
  projectileBuffDamages = row.Floats("projectileBuffDamages");
  projectileTPDamages = row.Floats("projectileTPDamages");
  projectileEfficiencies = row.Floats("projectileEfficiencies");
  projectileEffectIDs = row.Ints("projectileEffectIDs");

  const std::string boxBuff = row.Text("attackBoxBuffInfo");
  if (const auto parts = Split(boxBuff, '~'); parts.size() >= 2) {
    attackBoxBuffInfo.targetType = static_cast<AttackBoxBuffInfo::TargetType>(Parse<int>(parts[0]));
    attackBoxBuffInfo.effectName = parts[1];
  }
  statusEffects = ParseItems<StatusEffectInfo>(row, "statusEffects");
  statusEffectBonusEffects = ParseItems<StatusEffectBonusEffect>(row, "statusEffectBonusEffects");
  statusEffectAgainstBonusEffects = ParseItems<StatusEffectBonusEffect>(row, "statusEffectAgainstBonusEffects");
}

void SkillInitiativeData::From(const ScriptTable& table) {
  const RowReader row(table);
  skillID = row.Int("skillID");
  level = row.Int("level");
  spRequirement = row.Int("spRequirement");
  spIncreasement = row.Int("spIncreasement");
  furyRequirement = row.Int("furyRequirement");
  furyIncreasement = row.Int("furyIncreasement");
  hitsRequirement = row.Int("hitsRequirement");
  hitsIncreasement = row.Int("hitsIncreasement");
  maxStoreTimes = row.Int("maxStoreTimes");
  cdTime = row.Float("cdTime");
  cdTimeForMonsterPlayer = row.Float("cdTimeForMonsterPlayer");
  critRatio = row.Float("critRatio");
  spRecOnTarDead = row.Int("spRecOnTarDead");
  addFuryImmediately = row.Flag("addFuryImmediately");
  autoLockTarget = row.Flag("autoLockTarget");
  forbiddenStages = row.Ints("forbiddenStages");
  puppetIDs = row.Ints("puppetIDs");
  chainBuffNames = row.Items("chainBuffNames", Keep);
  SkillHitData::From(table);

  if (const auto basic = SkillDataManager::GetSkillBasicData(skillID)) {
    stateName = basic->stateName;
    skillMask = basic->skillMask;
    forceCast = basic->forceCast;
    cdAdjustable = basic->cdAdjustable;
  }
}

void SkillPassiveData::From(const ScriptTable& table) {
  const RowReader row(table);
  skillID = row.Int("skillID");
  level = row.Int("level");
  guardianPetID = row.Int("guardianPetID");
  for (const std::string& item : row.Items("statusEffects", Drop)) {
    const auto parts = Split(item, '~');
    const EffectInfo effect{std::string(parts[0]), parts.size() > 1 ? Parse<int>(parts[1]) : level};
    if (!effect.effectName.empty() && effect.level > 0) statusEffects.push_back(effect);
  }
}

void SkillAIData::From(const ScriptTable& table) {
  const RowReader row(table);
  skillID = row.Int("skillID");
  priority = row.Int("priority");
  weight = row.Float("weight");
  shapType = static_cast<SkillShapType>(row.Int("shapType"));
  needTarget = row.Bool("needTarget");
  checkHP = !row.Text("hpLessThan").empty();
  hpLessThan = checkHP ? row.Float("hpLessThan") : 0.0f;
  noBuffs = row.Items("noBuffs", Drop);
  for (const std::string& item : row.Items("distanceByStrategyLevels", Drop)) {
    const auto parts = Split(item, '~');
    const float first = Parse<float>(parts[0]);
    distanceByStrategyLevels.push_back(parts.size() == 1 ? DistanceInfo{0.0f, first}
                                                         : DistanceInfo{first, Parse<float>(parts[1])});
  }
}

void SkillModeData::From(const ScriptTable& table) {
  const RowReader row(table);
  projectileEfficiencyBonus = row.Float("projectileEfficiencyBonus");
  efficiencyBonus = row.Float("efficiencyBonus");
  spRequirementBonus = row.Float("spRequirementBonus");
  effectIDs = row.Ints("effectIDs");
  projectileEffectIDs = row.Ints("projectileEffectIDs");
}

}  // namespace quillmoor
