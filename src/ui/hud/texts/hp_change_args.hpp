#pragma once

#include <string>
#include <string_view>

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// What a floating text says beside its number.
enum class HPChangeEffect {
  None,
  Immune,
  Absorb,
  Crit,
  Parry,
  BreakAttack,
  BackAttack,
  BreakTP,
  HitBlood,
  RecSPOnKill,
  RecHPOnDam,
  RecHPOnBlo,
  RecSPOnDam,
  RecSPOnBlo,
  RecSPCommon,
  RecTPCommon,
};
ENGINE_ENUM(HPChangeEffect, None, Immune, Absorb, Crit, Parry, BreakAttack, BackAttack, BreakTP, HitBlood, RecSPOnKill,
            RecHPOnDam, RecHPOnBlo, RecSPOnDam, RecSPOnBlo, RecSPCommon, RecTPCommon)

/// Picks the colour of a floating number.
enum class HPChangeValueType {
  None,
  Ignore,
  Treat,
  PlayerDamage,
  PlayerAttack,
  PlayerCrit,
  PetAttack,
  PlayerBreakAttack,
  PlayerBackAttack,
  PlayerSP,
  PlayerTP,
  PlayerPropertyUpAttack,
  PlayerPropertyDownAttack,
};
ENGINE_ENUM(HPChangeValueType, None, Ignore, Treat, PlayerDamage, PlayerAttack, PlayerCrit, PetAttack,
            PlayerBreakAttack, PlayerBackAttack, PlayerSP, PlayerTP, PlayerPropertyUpAttack, PlayerPropertyDownAttack)

/// What a character hands to the battle HUD to show a changed value or a status effect's text.
/// Every `Make` overwrites and returns one shared record: use it before the next, and never keep it.
struct HPChangeArgs {
  struct CustomData {
    std::string symbolCode;
    bool valueValid = false;  ///< The number follows the symbol.
    int fontSize = 0;         ///< 0 or less for the normal size.
  };

  static const HPChangeArgs& Make(HPChangeEffect effect, HPChangeValueType type, double value);
  static const HPChangeArgs& Make(HPChangeEffect effect, HPChangeValueType type, double value,
                                  std::string_view symbolCode, int fontSize, bool valueValid);
  static const HPChangeArgs& Make(HPChangeEffect effect, HPChangeValueType type, std::string_view symbolCode,
                                  int fontSize);
  static const HPChangeArgs& Make(std::string_view symbolCode, int fontSize);
  /// With the status effect's icon, if it is one that the HUD shows.
  static const HPChangeArgs& Make(HPChangeEffect effect, HPChangeValueType type, double value,
                                  std::string_view buffName, bool valueValid);
  /// The status effect's name, after the icon of the one that triggered it. Null for one that the HUD does not show.
  static const HPChangeArgs* Make(std::string_view buffName, std::string_view triggerBuffName = {});

  HPChangeEffect effect = HPChangeEffect::None;
  HPChangeValueType type = HPChangeValueType::None;
  double value = 0.0;                      ///< Negative for a loss.
  const CustomData* customData = nullptr;  ///< Shared like the record itself.
};

}  // namespace quillmoor
