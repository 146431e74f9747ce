#pragma once

#include <string>

#include "foundation/prelude.hpp"

namespace engine {
class JsonObject;
class ScriptTable;
}  // namespace engine

namespace quillmoor {

/// A text among the players of a room.
struct CustomRoomMessage {
  /// Absent keys read as neutral.
  void From(const ScriptTable& table);
  void From(const JsonObject& object);

  int sender = 0;  ///< The player's id.
  std::string type;
  std::string message;
};

}  // namespace quillmoor
