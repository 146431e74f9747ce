/*
 * Turns the JSON text of an attack effect table into typed rows, keyed by id. `Parse` walks the
 * row array, `ReadItem` fills a default-constructed item column by column, and `Read` converts
 * each cell by the type of its destination, so the struct and not the JSON decides what a column
 * holds.
 */
#include "characters/combat/attack_effect.hpp"

#include "engine/core/json.hpp"

namespace quillmoor {
namespace {

/// An absent column leaves the field at its default.
template <class T>
void Read(const Value& row, const std::string& column, T& field) {
  const Value& cell = row[column];
  if (cell.IsNone()) return;
  if constexpr (std::same_as<T, std::string>) {
    field = cell.ToString();
  } else if constexpr (std::same_as<T, bool>) {
    field = cell.ToBool();
  } else if constexpr (std::same_as<T, int>) {
    field = cell.ToInt();
  } else {
    // Whatever is not a string, bool or int lands here, so a field of a new type needs a branch of
    // its own unless it can take a double.
    field = cell.ToDouble();
  }
}

void ReadAddedEffect(const Value& row, const std::string& suffix, AttackEffectItem::AddedEffect& effect) {
  Read(row, "statusEffectName" + suffix, effect.statusEffectName);
  Read(row, "statusEffectTime" + suffix, effect.statusEffectTime);
  Read(row, "statusEffectLevel" + suffix, effect.statusEffectLevel);
  Read(row, "statusEffectProbability" + suffix, effect.statusEffectProbability);
  Read(row, "statusEffectProbabilityAtBack" + suffix, effect.statusEffectProbabilityAtBack);
  Read(row, "applyStatusEffectByDir" + suffix, effect.applyStatusEffectByDir);
}

AttackEffectItem ReadItem(const Value& row) {
  AttackEffectItem item;
  Read(row, "id", item.id);
  Read(row, "turnAround", item.turnAround);
  Read(row, "attackFlinch", item.attackFlinch);
  Read(row, "attackFlinchTime", item.attackFlinchTime);
  // The suffix is appended to each column name: "" reads "statusEffectTime", "2" reads
  // "statusEffectTime2".
  ReadAddedEffect(row, "", item.first);
  ReadAddedEffect(row, "2", item.second);
  Read(row, "removeStatusEffectName", item.removeStatusEffectName);
  Read(row, "removeStatusEffectName2", item.removeStatusEffectName2);
  Read(row, "backDamageBonus", item.backDamageBonus);
  Read(row, "nextStateName", item.nextStateName);
  return item;
}

}  // namespace

AttackEffectGroup AttackEffectGroup::Parse(std::string_view json) {
  const Value document = ParseJson(json);
  AttackEffectGroup group;
  for (const Value& row : ElementsOf(document["attackEffectItems"])) {
    const AttackEffectItem item = ReadItem(row);
    // A row without an id is stored under 0.
    group.attackEffectItems[item.id] = item;
  }
  return group;
}

}  // namespace quillmoor
