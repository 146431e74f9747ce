/*
 * Puts further status effects on the character that the action runs on. Init may first replace the
 * configured damages with those of the effect's row. Execute then takes all entries or a random
 * one, either plain names or, with buff damage enabled, entries that must first get through as
 * damage. Both ways end in Add, which goes by row and level or by name alone.
 */
#include "characters/fighter/fightable_character.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/list_util.hpp"
#include "statuseffects/actions/logic_action_base.hpp"
#include "statuseffects/selection.hpp"

namespace quillmoor {

/// Adds effects, with the bearer as their maker.
class AddBuffAction : public LogicActionBase {
 public:
  enum class Mode { AddAllSpecifiedBuffs, AddOneOfSpecifiedBuffs };

  enum class BuffLevelFrom {
    useNewBuffLevel,
    useSelfLevelAsNewBuffLevel,
    useSpecifiedBuffLevel,  ///< The level at which the target has the effect that the new one's first row names.
  };

  /// An effect that takes hold only when its damage breaks the target's armor.
  struct BuffWithDamage {
    std::string buffName;
    float buffDamage = 0.0f;  ///< A row's list replaces these; a shorter one repeats its last.
  };

  Mode mode = Mode::AddAllSpecifiedBuffs;
  std::vector<std::string> buffNames;
  std::vector<BuffWithDamage> buffInfos;
  // The two lists are independent: the one that is not in use is ignored, even if it is filled.
  bool enableBuffDamage = false;   ///< Uses `buffInfos` in place of `buffNames`.
  bool loadDataFromConfig = true;  ///< Adds by row, which must then exist.
  // Matters only with `loadDataFromConfig`, as adding by name alone passes no level.
  BuffLevelFrom newBuffLevelFrom = BuffLevelFrom::useSelfLevelAsNewBuffLevel;
  // Read only when `newBuffLevelFrom` is `useNewBuffLevel`.
  int newBufflevel = 1;

 private:
  void Init(FightableCharacter& character) override;
  void Execute(FightableCharacter& character, const ActionArgs& args) override;
  void Add(FightableCharacter& character, const std::string& buffName) const;
  int LevelFor(const FightableCharacter& character, const std::string& buffName) const;
};
ENGINE_ENUM(AddBuffAction::Mode, AddAllSpecifiedBuffs, AddOneOfSpecifiedBuffs)
ENGINE_ENUM(AddBuffAction::BuffLevelFrom, useNewBuffLevel, useSelfLevelAsNewBuffLevel, useSpecifiedBuffLevel)

ENGINE_RECORD(AddBuffAction::BuffWithDamage) {
  type.Field("buffName", &AddBuffAction::BuffWithDamage::buffName)
      .Field("buffDamage", &AddBuffAction::BuffWithDamage::buffDamage);
}

ENGINE_TYPE(AddBuffAction, LogicActionBase) {
  type.Field("mode", &AddBuffAction::mode)
      .Field("buffNames", &AddBuffAction::buffNames)
      .Field("buffInfos", &AddBuffAction::buffInfos)
      .Field("enableBuffDamage", &AddBuffAction::enableBuffDamage)
      .Field("loadDataFromConfig", &AddBuffAction::loadDataFromConfig)
      .Field("newBuffLevelFrom", &AddBuffAction::newBuffLevelFrom)
      .Field("newBufflevel", &AddBuffAction::newBufflevel);
}

void AddBuffAction::Init(FightableCharacter&) {
  const StatusEffectData* row = effectData();
  // Without a row, or with a row that lists no damages, the configured values stay.
  if (!row || row->buffDamages.empty()) return;
  // Row damages of 10 and 20 give three entries 10, 20 and 20. Only the damages are replaced; the
  // names stay as configured.
  for (int i = 0; i < std::ssize(buffInfos); ++i)
    buffInfos[i].buffDamage = UtilEx::GetValueByIndex(row->buffDamages, i);
}

void AddBuffAction::Execute(FightableCharacter& character, const ActionArgs&) {
  const bool all = mode == Mode::AddAllSpecifiedBuffs;
  if (!enableBuffDamage) {
    for (const std::string& name : AllOrRandomOne(buffNames, all)) Add(character, name);
    return;
  }
  for (const BuffWithDamage& info : AllOrRandomOne(buffInfos, all)) {
    // The damage comes first, and its outcome decides whether the effect follows. The character is
    // passed on both sides of the call. When a single random entry was drawn and its damage is not
    // applied, no other entry is tried in its place.
    if (character.MakeBuffDamage(character, info.buffName, info.buffDamage).applied) Add(character, info.buffName);
  }
}

void AddBuffAction::Add(FightableCharacter& character, const std::string& buffName) const {
  // Blank entries in the lists are skipped.
  if (buffName.empty()) return;
  if (loadDataFromConfig) {
    character.AddBuff(buffName, LevelFor(character, buffName), BuffType::None, ownerObject(), statusEffect_->name);
  } else {
    character.AddStatusEffect(buffName, ownerObject(), statusEffect_->name);
  }
}

// Has three sources: the configured number, the level of the effect that runs this action, or the
// level of another effect that the target bears. For the last, the new effect's row at level 1
// names that other effect. If the target bears it at level 3, the new one is added at 3. The
// result is 1 if there is no such row or name, if the target lacks the effect, or if the effect
// has no data.
int AddBuffAction::LevelFor(const FightableCharacter& character, const std::string& buffName) const {
  if (newBuffLevelFrom == BuffLevelFrom::useNewBuffLevel) return newBufflevel;
  if (newBuffLevelFrom == BuffLevelFrom::useSelfLevelAsNewBuffLevel) return effectLevel();

  const auto firstRow = StatusEffectDataManager::GetStatusEffectData(buffName, 1);
  if (!firstRow || firstRow->specifiedLevelBuff.empty()) return 1;
  const Ref<StatusEffect> source = character.GetStatusEffect(firstRow->specifiedLevelBuff);
  return source && source->effectData ? source->effectData->level : 1;
}

}  // namespace quillmoor
