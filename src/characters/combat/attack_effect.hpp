#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/prelude.hpp"

namespace quillmoor {

/// A row of a character's attack effect table: what a hit does besides its damage.
struct AttackEffectItem {
  /// A status effect that the hit may add. The table has two sets of these columns, the second ending in "2".
  struct AddedEffect {
    std::string statusEffectName;
    double statusEffectTime = 0.0;
    int statusEffectLevel = 0;
    double statusEffectProbability = 1.0;
    double statusEffectProbabilityAtBack = 1.0;
    bool applyStatusEffectByDir = false;  ///< A hit from behind has the second probability.
  };

  int id = 0;
  int turnAround = 0;             ///< Above 0 the defender turns towards the attack, below 0 away from it.
  double attackFlinch = 0.0;      ///< The distance of the knock-back; a negative one pulls.
  double attackFlinchTime = 0.0;  ///< Seconds.
  AddedEffect first;
  AddedEffect second;
  std::string removeStatusEffectName;
  std::string removeStatusEffectName2;
  double backDamageBonus = 0.0;  ///< Feeds no formula.
  std::string nextStateName;     ///< The state of a defender that the hit injures.
};

/// The attack effect table of one character model.
struct AttackEffectGroup {
  /// Reads `{"attackEffectItems": [row, ...]}`. Of two rows with one id the later counts. Throws on malformed JSON.
  static AttackEffectGroup Parse(std::string_view json);

  std::map<int, AttackEffectItem> attackEffectItems;
};

}  // namespace quillmoor
