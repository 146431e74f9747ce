/*
 * Keeps a list of time bonuses that is shared with the character from start to finish. Created
 * prepares the logic's own entries, and OnStart fills the shared list from the row or from those.
 * Stacks then change the entries in place, with no new registration.
 */
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"

namespace quillmoor {

/// Lengthens, or shortens, named effects that the bearer gets while this one lasts. Each stack adds its bonuses.
class ExtraBuffTimeBonusLogic : public CharacterBaseLogic {
 public:
  void OnStart() override {
    *bonuses_ = BonusesOf(effectData());
    // The list is filled before it is handed over, so that the character does not find last run's
    // sums in it.
    character_->RegisterExtraBuffTimeBonusRef(effectName(), bonuses_);
  }

  bool OnUpdate() override { return true; }
  void OnFinish() override { character_->UnregisterExtraBuffTimeBonusRef(effectName()); }
  void OnAccumulate(const InnerData& layer) override { Add(layer, 1.0f); }
  void OnAccumulationDecrease(const InnerData& layer) override { Add(layer, -1.0f); }

  void Created() override {
    for (const TimeBonusBuffData& entry : extraBuffTimeBonus) ownBonuses_.emplace_back().Reset(entry);
  }

  std::vector<TimeBonusBuffData> extraBuffTimeBonus;  ///< Fractions, used where there is no row.

 private:
  using Bonuses = FightableCharacter::TimeBonuses;

  const Bonuses& BonusesOf(const StatusEffectData* row) const { return row ? row->extraBuffTimeBonus : ownBonuses_; }

  void Add(const InnerData& layer, float sign) {
    for (const EncryptedTimeBonusBuffData& source : BonusesOf(layer.effectData.get())) {
      for (EncryptedTimeBonusBuffData& entry : *bonuses_) {
        // An entry of 0.2 becomes 0.3 with a stack that brings 0.1, and 0.2 again when that stack
        // goes. Names that the list lacks add no entry.
        if (entry.buffName == source.buffName) entry.bonus += sign * source.bonus;
      }
    }
  }

  Bonuses ownBonuses_;
  const std::shared_ptr<Bonuses> bonuses_ = std::make_shared<Bonuses>();  ///< The character reads these live.
};

ENGINE_RECORD(TimeBonusBuffData) {
  type.Field("buffName", &TimeBonusBuffData::buffName).Field("bonus", &TimeBonusBuffData::bonus);
}

ENGINE_TYPE(ExtraBuffTimeBonusLogic, CharacterBaseLogic) {
  type.Field("extraBuffTimeBonus", &ExtraBuffTimeBonusLogic::extraBuffTimeBonus);
}

}  // namespace quillmoor
