/*
 * Handles the room's messages to and from the network. Requests leave through
 * CharacterSyncManager, and a command that comes back is routed to its handler by handlerID.
 * Custom messages arrive as a script table, as a wire event or from the local client, and these
 * paths meet in one Messenger broadcast. Subscribing and unsubscribing share customMsgHandlerID_,
 * where 0 means that there is nothing to unregister.
 */
#include <algorithm>

#include "engine/core/log.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/data_access.hpp"
#include "net/client/wire_client.hpp"
#include "net/replication_routes.hpp"
#include "net/wire_client_manager.hpp"
#include "replication/character_sync_manager.hpp"
#include "replication/custom_room_message.hpp"
#include "rooms/room/room.hpp"
#include "rooms/room/room_routes.hpp"
#include "rooms/spawning/room_command_handler.hpp"

namespace quillmoor {
namespace {

/// Each message has a record of its own, since a listener's reply can come back before the next listener is called.
template <class Source>
void BroadcastCustomMessage(const Source& source) {
  CustomRoomMessage message;
  message.From(source);
  Messenger::Broadcast(MessengerEvents::ON_RECEIVE_CUSTOM_ROOM_MESSAGE, message);
}

}  // namespace

void Room::RequestPreloadData() {
  // Handlers may share a command, so an ID is added just once, in order of first appearance:
  // handlers with 7, 7 and 9 send [7, 9].
  const JsonArrayPtr commandIDs = NewJsonArray();
  for (const Ref<RoomCommandHandler>& handler : roomCommandHandlers_) {
    if (std::ranges::count(*commandIDs, Value(handler->commandID)) == 0) commandIDs->push_back(handler->commandID);
  }
  CharacterSyncManager::Instance().RoomRequest(RoomRoutes::kRequestPreloadData,
                                               NewJsonObject({{"commandIDs", commandIDs}}));
}

void Room::RequestRoomCommand(const RoomCommandHandler& handler) {
  CharacterSyncManager& hub = CharacterSyncManager::Instance();
  // The host alone asks, so a command is not requested once per client in the room.
  if (!hub.isHost()) return;
  hub.RoomRequest(RoomRoutes::kRequestRoomCommand,
                  NewJsonObject({{"handlerID", handler.handlerID()}, {"commandID", handler.commandID}}));
}

void Room::OnReceiveRoomCommand(const ScriptTable& table) {
  const std::string handlerID = CommonExtern::GetString(table, "handlerID");
  // The handlerID is the one that RequestRoomCommand sent along, which is how a command finds its
  // way back to the handler that asked for it.
  const Ref<RoomCommandHandler> handler = FindRoomCommandHandler(handlerID);
  if (!handler) return Log::Error("Cannot find room command handler with handlerID: {0}", handlerID);
  handler->OnReceiveRoomCommandData(table);
}

Ref<RoomCommandHandler> Room::FindRoomCommandHandler(std::string_view handlerID) const {
  for (const Ref<RoomCommandHandler>& handler : roomCommandHandlers_) {
    // Entries can be null, so they are checked before use. The first match wins, which makes
    // handler IDs unique in effect.
    if (handler && handler->handlerID() == handlerID) return handler;
  }
  return nullptr;
}

void Room::SubscribeToCustomMessages() {
  const auto replicator = CharacterSyncManager::Instance().replicationWireClient();
  // Without a replication client nothing is registered and there is no retry, so this has to be
  // called once the client exists.
  if (!replicator) return;
  customMsgHandlerID_ = WireClientManager::Instance->RegisterNetEvent(replicator, ReplicationRoutes::kOnCustomMessage,
                                                                      {this, &Room::OnReceiveCustomRoomMessage2});
}

void Room::UnsubscribeFromCustomMessages() {
  const auto replicator = CharacterSyncManager::Instance().replicationWireClient();
  if (!replicator || customMsgHandlerID_ == 0) return;
  WireClientManager::Instance->UnregisterNetEvent(replicator, ReplicationRoutes::kOnCustomMessage, customMsgHandlerID_);
}

void Room::SendCustomRoomMessage(std::string_view type, std::string_view message, bool force) {
  CharacterSyncManager& hub = CharacterSyncManager::Instance();
  // A client that is not the host has its message dropped silently unless it passes force.
  if (!force && !hub.isHost()) return;
  hub.RoomBroadcast(NewJsonObject({{"sender", GetSelfPlayerID()}, {"type", type}, {"message", message}}));
}

void Room::OnReceiveCustomRoomMessage(const ScriptTable& table) { BroadcastCustomMessage(table); }

void Room::OnReceiveCustomRoomMessage2(const Value& data, int timeElapsed) {
  // Only an object has the keys that the message is read from; other payloads are ignored, as is
  // the elapsed time.
  if (data.IsObject()) BroadcastCustomMessage(*data.AsObject());
}

void Room::OnLocalCustomRoomMessage(const JsonObject& data) { BroadcastCustomMessage(data); }

}  // namespace quillmoor
