/*
 * Ties the colour code fields to the value types they are for, in one table. The registration of
 * TextColorCode and Cache both walk that table, so the two stay in step. Cache copies the strings,
 * so it has to run again after colorCodeText changes, or textColors keeps the old colours.
 */
#include "ui/hud/texts/hp_change_ui_config.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {
namespace {

using Codes = HPChangeUIConfig::TextColorCode;

// The member pointer names a field without an instance, so one row serves both the registration
// and any config.
struct ColorField {
  HPChangeValueType type;
  std::string_view name;
  std::string Codes::* code;
};

// A colour without a row here is neither registered nor cached.
constexpr ColorField kColorFields[] = {
    {HPChangeValueType::None, "common", &Codes::common},
    {HPChangeValueType::Treat, "treat", &Codes::treat},
    {HPChangeValueType::PlayerDamage, "playerDamage", &Codes::playerDamage},
    {HPChangeValueType::PlayerAttack, "playerAttack", &Codes::playerAttack},
    {HPChangeValueType::PlayerCrit, "playerCrit", &Codes::playerCrit},
    {HPChangeValueType::PetAttack, "petAttack", &Codes::petAttack},
    {HPChangeValueType::PlayerBreakAttack, "playerBreakAttack", &Codes::playerBreakAttack},
    {HPChangeValueType::PlayerBackAttack, "playerBackAttack", &Codes::playerBackAttack},
    {HPChangeValueType::PlayerPropertyUpAttack, "playerPropertyUpAttack", &Codes::playerPropertyUpAttack},
    {HPChangeValueType::PlayerPropertyDownAttack, "playerPropertyDownAttack", &Codes::playerPropertyDownAttack},
    {HPChangeValueType::PlayerSP, "playerSP", &Codes::playerSP},
    {HPChangeValueType::PlayerTP, "playerTP", &Codes::playerTP},
};

}  // namespace

ENGINE_RECORD(HPChangeUIConfig::FontSize) {
  using Self = HPChangeUIConfig::FontSize;
  type.Field("normal", &Self::normal)
      .Field("crit", &Self::crit)
      .Field("specialAtk", &Self::specialAtk)
      .Field("buff", &Self::buff);
}

ENGINE_RECORD(HPChangeUIConfig::TextColorCode) {
  for (const ColorField& field : kColorFields) type.Field(field.name, field.code);
}

ENGINE_RECORD(HPChangeUIConfig) {
  type.Field("fontSize", &HPChangeUIConfig::fontSize).Field("colorCodeText", &HPChangeUIConfig::colorCodeText);
}

void HPChangeUIConfig::Cache() {
  // With the defaults, the row for Treat puts "00FF00" at textColors[Treat]. A repeated call
  // overwrites it.
  for (const ColorField& field : kColorFields) textColors[field.type] = colorCodeText.*field.code;
}

}  // namespace quillmoor
