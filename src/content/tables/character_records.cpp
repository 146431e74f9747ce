/*
 * Fills character records from script tables or JSON arguments, and describes the fields of
 * ParryData to the engine. One template reads a CustomizationConfig from either source, so both
 * forms use the same four keys.
 */
#include "content/tables/character_records.hpp"

#include "content/tables/row_reader.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/data_access.hpp"

namespace quillmoor {
namespace {

template <class Source>
CustomizationConfig ReadCustomization(const Source& source) {
  using CommonExtern::GetStringLoosely;
  // The values fill the members in the order of their declaration. All four are strings, so a
  // swapped pair would still compile.
  return {GetStringLoosely(source, "head"), GetStringLoosely(source, "body"), GetStringLoosely(source, "ornament"),
          GetStringLoosely(source, "weapon")};
}

}  // namespace

ENGINE_RECORD(ParryData) {
  type.Field("parryAngle", &ParryData::parryAngle)
      .Field("affectedTarget", &ParryData::affectedTarget)
      .Field("fxOnAttacker", &ParryData::fxOnAttacker)
      .Field("fxOnSelf", &ParryData::fxOnSelf)
      .Field("audioOnAttacker", &ParryData::audioOnAttacker)
      .Field("audioOnSelf", &ParryData::audioOnSelf);
}

void ComboEnhData::From(const ScriptTable& table) {
  const RowReader row(table);
  comboID = row.Int("comboID");
  includeBase = row.Flag("includeBase");
  baseComboCount = row.Int("baseComboCount");
  comboCountStep = row.Int("comboCountStep");
  minValue = row.Float("minValue");
  maxValue = row.Float("maxValue");
}

// Replaces the whole record, so nothing from before the call survives.
void CustomizationConfig::From(const ScriptTable& table) { *this = ReadCustomization(table); }

void CustomizationConfig::From(const JsonObject& arguments) { *this = ReadCustomization(arguments); }

}  // namespace quillmoor
