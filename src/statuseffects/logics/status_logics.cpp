// The logics that switch something on a fighter for as long as their effect runs.

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/list_util.hpp"
#include "statemachine/states/character_base_state.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"

namespace quillmoor {

/// The bits are not counted: its finish clears them, whoever else has set them.
class CharacterStatusLogic : public CharacterBaseLogic {
 public:
  void OnStart() override { character_->AddStatus(statusMask); }
  bool OnUpdate() override { return true; }
  void OnFinish() override { character_->RemoveStatus(statusMask); }

  CharacterStatusMask statusMask = {};
};

ENGINE_TYPE(CharacterStatusLogic, CharacterBaseLogic) { type.Field("statusMask", &CharacterStatusLogic::statusMask); }

class OverrideInvincibleLogic : public CharacterBaseLogic {
 public:
  void OnStart() override {
    if (mixesIn()) {
      mixinID_ = character_->MixinInvincibleStatus(invincibleStatus);
    } else {
      character_->OverrideInvincibleStatus(invincibleStatus);
    }
  }

  bool OnUpdate() override {
    // States write the same mask, so an override has to be renewed.
    if (!mixesIn() && IsEffectRunning()) character_->OverrideInvincibleStatus(invincibleStatus);
    return true;
  }

  void OnFinish() override {
    if (mixesIn()) {
      character_->CancelMixinInvincibleStatus(mixinID_);
    } else {
      character_->RestoreInvinbleStatus();
    }
  }

  InvincibleStatusMask invincibleStatus = {};
  InvincibleStatusMixinMode mixinMode = InvincibleStatusMixinMode::Override;

 private:
  bool mixesIn() const { return mixinMode == InvincibleStatusMixinMode::Mixin; }

  int mixinID_ = 0;
};

ENGINE_TYPE(OverrideInvincibleLogic, CharacterBaseLogic) {
  type.Field("invincibleStatus", &OverrideInvincibleLogic::invincibleStatus)
      .Field("mixinMode", &OverrideInvincibleLogic::mixinMode);
}

/// Keeps named effects off the bearer.
class ImmnueBuffsLogic : public CharacterBaseLogic {
 public:
  void OnStart() override {
    if (const StatusEffectData* row = effectData(); row && !row->extraImmnueBuffs.empty()) {
      immnueBuffs.resize(std::max(immnueBuffs.size(), row->extraImmnueBuffs.size()));
      for (int i = 0; i < std::ssize(immnueBuffs); ++i)
        immnueBuffs[i] = UtilEx::GetValueByIndex(row->extraImmnueBuffs, i);
    }
    for (const std::string& name : immnueBuffs) {
      if (!name.empty()) character_->AddExtraImmnueBuff(name);
    }
  }

  bool OnUpdate() override { return true; }

  void OnFinish() override {
    for (const std::string& name : immnueBuffs) {
      if (!name.empty()) character_->RemoveExtraImmnueBuff(name);
    }
  }

  std::vector<std::string> immnueBuffs;  ///< A row's list replaces them; a shorter one repeats its last name.
};

ENGINE_TYPE(ImmnueBuffsLogic, CharacterBaseLogic) { type.Field("immnueBuffs", &ImmnueBuffsLogic::immnueBuffs); }

/// A taunt: the bearer sees no opponent but the effect's maker.
class LockMakerAsOpponentLogic : public CharacterBaseLogic {
 public:
  void OnStart() override { character_->SetLockedOpponent(maker_); }
  bool OnUpdate() override { return true; }
  void OnFinish() override { character_->SetLockedOpponent(nullptr); }
};

ENGINE_TYPE(LockMakerAsOpponentLogic, CharacterBaseLogic) {}

}  // namespace quillmoor
