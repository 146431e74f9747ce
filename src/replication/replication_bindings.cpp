/*
 * Makes the sync manager, its agents' role enum and the room message available to scripts. Scripts
 * get the one manager through `Instance` and call it from there, while a room message can be built
 * and then filled from a table or a JSON object.
 */
#include "characters/entity/character.hpp"
#include "engine/script/binding.hpp"
#include "net/client/wire_client.hpp"
#include "net/codec/state_records.hpp"
#include "replication/character_sync_manager.hpp"
#include "replication/custom_room_message.hpp"

namespace quillmoor {

SCRIPT_ENUM(CharacterSyncAgent::Role);

SCRIPT_CLASS(CharacterSyncManager) {
  using Hub = CharacterSyncManager;
  // Host and enabled state go through setters, because a write must also recompute roles or
  // release held records, which a plain field would skip. The wire client has no setter here.
  type.Constructor<Hub>()
      .Property("Instance", [] { return Value::Borrow(Hub::Instance()); })
      .Function("RegisterNetEvents", &Hub::RegisterNetEvents)
      .Function("SendSyncEventToServer", &Hub::SendSyncEventToServer)
      .Function("SendAgentEvent", &Hub::SendAgentEvent)
      .Function("ResetCharacterNetworkRole", &Hub::ResetCharacterNetworkRole, nullptr)
      .Function("RoomRequest", &Hub::RoomRequest)
      .Function("RoomBroadcast", &Hub::RoomBroadcast)
      .Field("__routeID", &Hub::routeID)
      .Field("isReconnected", &Hub::isReconnected)
      .Field("roomBattleStarted", &Hub::roomBattleStarted)
      .Field("showCharSyncDataLog", &Hub::showCharSyncDataLog)
      .Field("isSinglePlayerMode", &Hub::isSinglePlayerMode)
      .Property("isHost", &Hub::isHost, &Hub::SetHost)
      .Property("isEnabled", &Hub::isEnabled, &Hub::SetEnabled)
      .Property("replicationWireClient", &Hub::replicationWireClient);
}

SCRIPT_CLASS(CustomRoomMessage) {
  // `From` is overloaded, so each binding has to name its parameter type; the bare member pointer
  // would be ambiguous.
  type.Constructor<CustomRoomMessage>()
      .Function("From", Overload<const ScriptTable&>(&CustomRoomMessage::From))
      .Function("From", Overload<const JsonObject&>(&CustomRoomMessage::From))
      .Field("sender", &CustomRoomMessage::sender)
      .Field("type", &CustomRoomMessage::type)
      .Field("message", &CustomRoomMessage::message);
}

}  // namespace quillmoor
