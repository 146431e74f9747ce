#pragma once

#include "foundation/vocabulary/effect_records.hpp"
#include "statuseffects/actions/logic_action_base.hpp"

namespace quillmoor {

/// Plays a visual effect on each target.
class AddFXAction : public LogicActionBase {
 public:
  struct ClassifiedFX {
    std::string fxClass;
    BaseFX fx;
  };

  bool ignoreFXScale = false;
  BaseFX fx;
  std::vector<ClassifiedFX> classifiedFXs;  ///< In place of `fx`, by the target's effect class.

 private:
  void Execute(FightableCharacter& character, const ActionArgs& args) override;
};

}  // namespace quillmoor
