/*
 * Fills a room message from a script table or a JSON object through one template, so both sources
 * share the same keys.
 */
#include "replication/custom_room_message.hpp"

#include "foundation/util/data_access.hpp"

namespace quillmoor {
namespace {

template <class Source>
CustomRoomMessage Read(const Source& source) {
  using namespace CommonExtern;
  // Filled by position, so the values must follow the field order.
  return {GetIntLoosely(source, "sender"), GetStringLoosely(source, "type"), GetStringLoosely(source, "message")};
}

}  // namespace

void CustomRoomMessage::From(const ScriptTable& table) { *this = Read(table); }

void CustomRoomMessage::From(const JsonObject& object) { *this = Read(object); }

}  // namespace quillmoor
