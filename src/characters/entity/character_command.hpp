#pragma once

#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A word from a character to its superior or to all its subordinates, whose triggers listen for it.
struct CharacterCommand {
  enum class Target { Subordinates, Superior };

  bool IsValid() const { return !command.empty(); }

  Target target = Target::Subordinates;
  std::string command;
};
ENGINE_ENUM(CharacterCommand::Target, Subordinates, Superior)

/// Lets its character take one command for another.
class CharacterCommandTranslator : public Component {
 public:
  struct TransInfo {
    std::string sourceCommand;
    std::string destinationCommand;
  };

  /// By the first entry that matches; a command without one stays as it is.
  std::string Translate(const std::string& sourceCommand) const;

  std::vector<TransInfo> infos;
};

}  // namespace quillmoor
