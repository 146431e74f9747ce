/*
 * Holds the status effect tables: three keyed maps for numbers, display data and resistances, and
 * a plain list of the extra effects for puppets and projectiles. The init functions load script
 * rows, the keyed lookups return shared rows, and the two list queries scan for rows that name a
 * given puppet or projectile.
 */
#include "content/tables/status_effect_data_manager.hpp"

#include <algorithm>

#include "content/tables/data_table.hpp"
#include "engine/core/log.hpp"

namespace quillmoor::StatusEffectDataManager {
namespace {

using EffectKey = KeyPair<std::string_view, int>;

// The key that `Init` builds views the row's own `name` string, so the name of a stored row must
// not be changed.
DataTable<EffectKey, StatusEffectData> effectDataMap;
DataTable<std::string_view, StatusEffectShowData> effectShowMap;
DataTable<int, BuffResistData> resistDataMap;
EffectStateRows effectForStateDataList;

// The member pointer chooses which list of a row is searched. A row is appended once even if its
// list repeats the item: for puppet 7, a row with {7, 7} is added once and a row with {3} not at
// all.
template <class Item, class Wanted>
void AppendRowsThatList(std::vector<Item> BuffForEffectStateData::* items, Wanted wanted, EffectStateRows& list) {
  for (const auto& row : effectForStateDataList) {
    if (std::ranges::count((*row).*items, wanted) > 0) list.push_back(row);
  }
}

}  // namespace

void Init(const ScriptTable& rows) {
  effectDataMap.Fill(
      rows, [](const StatusEffectData& row) { return EffectKey{row.name, row.level}; },
      [](const auto& row) {
        Log::Error("Duplicated status effect data. name = {0}, level = {1}", row.name, row.level);
      });
}

void InitShow(const ScriptTable& rows) {
  effectShowMap.Fill(rows, &StatusEffectShowData::name,
                     [](const auto& row) { Log::Error("Duplicated status effect show data. name = {0}", row.name); });
}

void InitBuffResist(const ScriptTable& rows) {
  resistDataMap.Fill(rows, &BuffResistData::buffResistID, [](const auto& row) {
    Log::Error("Duplicated status effect show data. buffResistID = {0}", row.buffResistID);
  });
}

void InitEffectStateBuff(const ScriptTable& rows) {
  for (const ScriptTable source : CommonExtern::GetArrayEnumerator(rows)) {
    const auto row = std::make_shared<BuffForEffectStateData>();
    row->From(source);
    effectForStateDataList.push_back(row);
  }
}

std::shared_ptr<StatusEffectData> GetStatusEffectData(std::string_view statusEffectName, int level) {
  auto row = effectDataMap.Find({statusEffectName, level});
  // The row is shared, so a source has to be set after the lookup; one set earlier is back to
  // `None` here.
  if (row) row->assistData.Reset();
  return row;
}

std::shared_ptr<StatusEffectShowData> GetStatusEffectShowData(std::string_view statusEffectName) {
  return effectShowMap.Find(statusEffectName);
}

std::shared_ptr<BuffResistData> GetBuffResistData(int buffResistID) { return resistDataMap.Find(buffResistID); }

void GetEffectForStateDatasByPuppetID(int puppetID, EffectStateRows& list) {
  AppendRowsThatList(&BuffForEffectStateData::affectPuppets, puppetID, list);
}

void GetEffectForStateDatasByProjectileName(std::string_view projName, EffectStateRows& list) {
  AppendRowsThatList(&BuffForEffectStateData::affectProjectiles, projName, list);
}

void ClearData() {
  effectDataMap.Clear();
  effectShowMap.Clear();
  resistDataMap.Clear();
  // Needed before a reload, since `InitEffectStateBuff` only appends and would leave the old rows
  // beside the new.
  effectForStateDataList.clear();
}

}  // namespace quillmoor::StatusEffectDataManager
