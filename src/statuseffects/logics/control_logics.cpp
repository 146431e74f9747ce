// The logics that take a character's state machine over.

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "rooms/room/room_static.hpp"
#include "statuseffects/logics/base_sub_logic.hpp"

namespace quillmoor {

/// Base of the logics that limit the changes of state while they run.
class RestrainingLogic : public CharacterBaseLogic {
 public:
  bool OnUpdate() override { return true; }

  std::vector<std::shared_ptr<AIBehaviors::TransitionRule>> transitionRules;  ///< The changes that stay possible.

 protected:
  void AddRules() {
    if (!fsm_) return;
    for (const auto& rule : transitionRules) {
      if (rule) fsm_->transitionRules.push_back(rule);
    }
  }

  void RemoveRules() {
    if (!fsm_) return;
    for (const auto& rule : transitionRules) std::erase(fsm_->transitionRules, rule);
  }
};

ENGINE_TYPE(RestrainingLogic, CharacterBaseLogic) { type.Field("transitionRules", &RestrainingLogic::transitionRules); }

/// Enters a state, which the machine leaves by its own triggers once the rules allow it.
class StunLogic : public RestrainingLogic {
 public:
  void OnStart() override {
    if (fsm_) fsm_->ChangeActiveStateByName(stunState);
    AddRules();
  }

  void OnFinish() override { RemoveRules(); }

  std::string stunState;
};

ENGINE_TYPE(StunLogic, RestrainingLogic) { type.Field("stunState", &StunLogic::stunState); }

/// Stops the character in mid-motion. One that is frozen when the battle ends stays so.
class FreezeLogic : public RestrainingLogic {
 public:
  void OnStart() override {
    AddRules();
    character_->LockCharacter(true);
  }

  void OnFinish() override {
    if (RoomStatic::status().isBattleEnded) return;
    character_->LockCharacter(false);
    RemoveRules();
    if (fsm_ && !nextState.empty() && !character_->isDead) fsm_->ChangeActiveStateByName(nextState);
  }

  std::string nextState;  ///< Entered on thawing; empty to go on with the paused state.
};

ENGINE_TYPE(FreezeLogic, RestrainingLogic) { type.Field("nextState", &FreezeLogic::nextState); }

/// Forces a state and tells it the effect's name, so that it can last as long as the effect does.
class MessLogic : public CharacterBaseLogic {
 public:
  void OnStart() override {
    param_.Set("buffName", effectName());
    character_->ForceChangeStateByName(stateName, &param_);
  }

  bool OnUpdate() override { return true; }
  void OnFinish() override {}

  std::string stateName;

 private:
  BaseState::InitParam param_;
};

ENGINE_TYPE(MessLogic, CharacterBaseLogic) { type.Field("stateName", &MessLogic::stateName); }

}  // namespace quillmoor
