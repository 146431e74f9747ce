#pragma once

#include "statuseffects/logics/base_sub_logic.hpp"
#include "statuseffects/logics/trigger_cue.hpp"

namespace quillmoor {

/// A pool of hit points that takes damage before the character does. It is done when the pool is empty.
class ShieldLogic : public CharacterBaseLogic, public TriggerCue {
 public:
  bool doneable() const override { return true; }
  void OnStart() override;
  void OnFinish() override;
  bool OnUpdate() override { return remainShield > 0.0; }

  float value = 0.0f;             ///< A row replaces it, and makes it a fraction.
  bool valueAsPercentage = true;  ///< `value` is a fraction of the maximum HP.

  double maxShield = 0.0;
  double remainShield = 0.0;

 private:
  void Absorb(double& damage, std::string_view& buffName);
};

}  // namespace quillmoor
