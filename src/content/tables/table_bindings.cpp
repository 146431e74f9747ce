/*
 * Publishes the game's data tables to the scripts, which fill them and look rows up through the
 * functions bound here. Each table block hands over one manager namespace's functions and
 * variables under the string names that scripts use, and the class blocks give read access to the
 * resistance rows. Most functions are bound directly; a wrapper stands in where the native form
 * fills a container or returns a pointer to one. The strings form the contract with the scripts,
 * so renaming a C++ function does not rename what they call.
 */
#include "content/tables/companion_data.hpp"
#include "content/tables/monster_data_manager.hpp"
#include "content/tables/skill_data_manager.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "content/tables/world_data.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/script/binding.hpp"

// Rows reach the scripts as opaque references, except the resistances, which only scripts read.
namespace quillmoor {
namespace {

/// Scripts pass a table of their own for the list, and the rows are appended to it.
template <class Key, void (*Query)(Key, StatusEffectDataManager::EffectStateRows&)>
void AppendEffectStateRows(Key key, const ScriptTable& list) {
  // The query is a template argument, so each instantiation is a plain function of a key and a
  // table, which `Function` can bind by address.
  StatusEffectDataManager::EffectStateRows rows;
  Query(key, rows);
  // Nothing empties `list` first: a script that passes the same table twice finds the second
  // answer after the first.
  for (const auto& row : rows) list.Append(row);
}

}  // namespace

SCRIPT_TABLE(SkillDataManager) {
  using namespace SkillDataManager;
  // Two functions share the name `GetSkillPassiveData`. Its bare address would be ambiguous, so
  // `Overload` picks each one by its parameter types.
  type.Function("InitBasicData", &InitBasicData)
      .Function("InitInitiativeData", &InitInitiativeData)
      .Function("InitPassiveData", &InitPassiveData)
      .Function("InitAIData", &InitAIData)
      .Function("GetSkillBasicData", &GetSkillBasicData)
      .Function("GetSkillPassiveData", Overload<int, int>(&GetSkillPassiveData))
      .Function("GetSkillPassiveData", Overload<SkillKey>(&GetSkillPassiveData))
      .Function("GetSkillAIData", &GetSkillAIData)
      .Field("SKILL_KEYS", &SKILL_KEYS);
}

SCRIPT_TABLE(MonsterDataManager) {
  using namespace MonsterDataManager;
  // `PreloadMonsterPlayer` and `preloadMonsterPlayer` differ only in their first letter, and so do
  // the two setup names. The capitalised ones are functions and the others are variables, so
  // scripts must keep the case.
  type.Function("InitMonsterBaseFXConfigs", &InitMonsterBaseFXConfigs)
      .Function("InitMonsterData", &InitMonsterData)
      .Function("InitMonsterDataArmor", &InitMonsterDataArmor)
      .Function("InitMonsterDataHP", &InitMonsterDataHP)
      .Function("InitMonsterDataAttack", &InitMonsterDataAttack)
      .Function("InitMonsterDataDefence", &InitMonsterDataDefence)
      .Function("InitMonsterDatCrit", &InitMonsterDatCrit)
      .Function("InitMonsterDatCritResist", &InitMonsterDatCritResist)
      .Function("InitMonsterSkillData", &InitMonsterSkillData)
      .Function("InitMonsterHeroCorrectData", &InitMonsterHeroCorrectData)
      .Function("GetMonsterData", &GetMonsterData)
      .Function("GetMonsterSkillData", &GetMonsterSkillData)
      .Function("GetMonsterPrefab", &GetMonsterPrefab)
      .Function("GetMonsterBaseFXs",
                [](int monsterID) {
                  // The native lookup gives a pointer, null when it has nothing. Scripts get an
                  // empty optional for null and otherwise a copy of the container, so adding to or
                  // removing from it leaves the table as it was.
                  const auto* effects = GetMonsterBaseFXs(monsterID);
                  return effects ? std::optional(*effects) : std::nullopt;
                })
      .Function("GetMonsterBaseFXConfig", &GetMonsterBaseFXConfig)
      .Function("GetMonsterHeroCorrectionData", &GetMonsterHeroCorrectionData)
      .Function("PreloadMonsterPlayer", &PreloadMonsterPlayer)
      .Function("SetupMonsterPlayer", &SetupMonsterPlayer)
      .Field("preloadMonsterPlayer", &preloadMonsterPlayer)
      .Field("setupMonsterPlayer", &setupMonsterPlayer);
}

// Scripts can read these members but not assign them.
SCRIPT_CLASS(BuffResistData::Data) {
  type.ReadOnlyField("buffName", &BuffResistData::Data::buffName)
      .ReadOnlyField("resistValue", &BuffResistData::Data::resistValue);
}

SCRIPT_CLASS(BuffResistData) {
  type.ReadOnlyField("buffResistID", &BuffResistData::buffResistID)
      .ReadOnlyField("dataList", &BuffResistData::dataList);
}

// The using directive ends with the block. Several managers have an `Init`, and this keeps the
// unqualified name pointing at the right one.
SCRIPT_TABLE(StatusEffectDataManager) {
  using namespace StatusEffectDataManager;
  // The last two queries fill a native container, so they are bound through
  // `AppendEffectStateRows`: scripts pass a key, a number or a name, and the table to extend.
  type.Function("Init", &Init)
      .Function("InitShow", &InitShow)
      .Function("InitBuffResist", &InitBuffResist)
      .Function("InitEffectStateBuff", &InitEffectStateBuff)
      .Function("GetStatusEffectData", &GetStatusEffectData)
      .Function("GetStatusEffectShowData", &GetStatusEffectShowData)
      .Function("GetBuffResistData", &GetBuffResistData)
      .Function("GetEffectForStateDatasByPuppetID", &AppendEffectStateRows<int, GetEffectForStateDatasByPuppetID>)
      .Function("GetEffectForStateDatasByProjectileName",
                &AppendEffectStateRows<std::string_view, GetEffectForStateDatasByProjectileName>);
}

SCRIPT_TABLE(PropertyDataManager) {
  using namespace PropertyDataManager;
  type.Function("InitPropertyData", &InitPropertyData)
      .Function("GetPropertyData", &GetPropertyData)
      .Function("IsPropertyUpTo", &IsPropertyUpTo)
      .Function("IsPropertyDownTo", &IsPropertyDownTo);
}

SCRIPT_TABLE(PuppetDataManager) {
  type.Function("Init", &PuppetDataManager::Init).Function("GetPuppetData", &PuppetDataManager::GetPuppetData);
}

SCRIPT_TABLE(GuardianPetDataManager) {
  using namespace GuardianPetDataManager;
  type.Function("InitPetLocalData", &InitPetLocalData).Function("GetPetLocalData", &GetPetLocalData);
}

SCRIPT_TABLE(NpcDataManager) {
  // An unknown NPC gives null and an error in the log, while an unknown item below gives null
  // silently.
  type.Function("InitNpcData", &NpcDataManager::InitNpcData).Function("GetNpcData", &NpcDataManager::GetNpcData);
}

SCRIPT_TABLE(ItemDataManager) {
  type.Function("Init", &ItemDataManager::Init).Function("GetItemData", &ItemDataManager::GetItemData);
}

SCRIPT_TABLE(GuideBoardDataManager) {
  using namespace GuideBoardDataManager;
  type.Function("Init", &Init).Function("GetGuideBoardText", &GetGuideBoardText);
}

SCRIPT_TABLE(UIDataManager) {
  using namespace UIDataManager;
  // These three make a round trip. Scripts store a handler in `getNPCText`, `GetNPCText` calls it
  // with the text's ID and a callback, and the handler hands that callback to `OnNPCTextCallback`
  // with the text.
  type.Function("GetNPCText", &GetNPCText)
      .Function("OnNPCTextCallback", &OnNPCTextCallback)
      .Field("getNPCText", &getNPCText);
}

}  // namespace quillmoor
