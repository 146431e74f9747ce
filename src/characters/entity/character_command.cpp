/*
 * Replaces a command with the word its receiver should hear, using a list of pairs that is
 * searched from the front.
 */
#include "characters/entity/character_command.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_RECORD(CharacterCommand) {
  type.Field("target", &CharacterCommand::target).Field("command", &CharacterCommand::command);
}

ENGINE_RECORD(CharacterCommandTranslator::TransInfo) {
  using TransInfo = CharacterCommandTranslator::TransInfo;
  type.Field("sourceCommand", &TransInfo::sourceCommand).Field("destinationCommand", &TransInfo::destinationCommand);
}

ENGINE_TYPE(CharacterCommandTranslator, Component) { type.Field("infos", &CharacterCommandTranslator::infos); }

std::string CharacterCommandTranslator::Translate(const std::string& sourceCommand) const {
  // The match is exact and is made once: with the pairs a to b and b to c, "a" becomes "b" and not
  // "c".
  const auto info = std::ranges::find(infos, sourceCommand, &TransInfo::sourceCommand);
  return info != infos.end() ? info->destinationCommand : sourceCommand;
}

}  // namespace quillmoor
