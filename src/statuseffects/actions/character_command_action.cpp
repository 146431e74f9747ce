#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "statuseffects/actions/logic_action_base.hpp"

namespace quillmoor {

/// Makes each target send a command to its superior or its subordinates.
class CharacterCommandAction : public LogicActionBase {
 public:
  CharacterCommand command;

 private:
  void Execute(FightableCharacter& character, const ActionArgs&) override {
    if (command.IsValid()) character.SendCharacterCommand(command);
  }
};

ENGINE_TYPE(CharacterCommandAction, LogicActionBase) { type.Field("command", &CharacterCommandAction::command); }

}  // namespace quillmoor
