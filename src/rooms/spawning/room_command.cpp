/*
 * Reads the server's answer to a handler out of a script table, with flags sent as numbers, where
 * anything but 0 means true.
 */
#include "rooms/spawning/room_command.hpp"

#include "foundation/util/data_access.hpp"

namespace quillmoor {

void RoomCommandData::From(const ScriptTable& table) {
  handlerID = CommonExtern::GetString(table, "handlerID");
  commandType = CommonExtern::GetInt(table, "commandType");
  repeatable = CommonExtern::GetInt(table, "repeatable") != 0;
  passOnFinish = CommonExtern::GetInt(table, "passOnFinish") != 0;
  monsterData.From(table["monsterData"].AsOr<ScriptTable>());
}

}  // namespace quillmoor
