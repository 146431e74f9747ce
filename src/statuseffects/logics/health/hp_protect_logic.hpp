#pragma once

#include "statuseffects/logics/base_sub_logic.hpp"
#include "statuseffects/logics/trigger_cue.hpp"

namespace quillmoor {

/// Keeps damage from taking the bearer's HP below a floor.
class HPProtectLogic : public CharacterBaseLogic, public TriggerCue {
 public:
  void OnStart() override;
  bool OnUpdate() override { return true; }
  void OnFinish() override;

  float minHP = 1.0f;  ///< A row replaces it.

 private:
  void Counteract(double& amount);
};

}  // namespace quillmoor
