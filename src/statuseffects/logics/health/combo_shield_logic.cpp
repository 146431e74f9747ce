#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"

namespace quillmoor {

/// Lets the local hero's combo survive a number of hits. It is done when they are used up.
class ComboShieldLogic : public CharacterBaseLogic {
 public:
  bool doneable() const override { return true; }

  void OnStart() override {
    if (const StatusEffectData* row = effectData()) timesToCounteract = row->comboCounteraction;
    remainTimes_ = timesToCounteract;
    character_->comboCorrector += {this, &ComboShieldLogic::Counteract};
  }

  bool OnUpdate() override { return remainTimes_ > 0; }
  void OnFinish() override { character_->comboCorrector -= {this, &ComboShieldLogic::Counteract}; }

  int timesToCounteract = 0;  ///< A row replaces it.
  bool resetOnEnd = false;    ///< The hit that gets through fills it up again.

 private:
  void Counteract(bool& resetCombo) {
    if (!IsEffectRunning()) return;
    if (remainTimes_ > 0) {
      --remainTimes_;
      resetCombo = false;
    } else if (resetOnEnd) {
      remainTimes_ = timesToCounteract;
    }
  }

  int remainTimes_ = 0;
};

ENGINE_TYPE(ComboShieldLogic, CharacterBaseLogic) {
  type.Field("timesToCounteract", &ComboShieldLogic::timesToCounteract)
      .Field("resetOnEnd", &ComboShieldLogic::resetOnEnd);
}

}  // namespace quillmoor
