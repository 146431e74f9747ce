/*
 * Carries replication records between the network and the characters' agents. Outgoing records are
 * wrapped with the character's network ID and sent, or queued while syncing is off. Incoming ones
 * go to the replica with that ID; they wait in one queue while syncing is off and in another while
 * there is no such replica. Enabling works off the received records before the outgoing ones, and
 * disabling drops everything held and unsubscribes. Records are pooled, so each path that ends a
 * record's use has to release it.
 */
#include "replication/character_sync_manager.hpp"

#include "characters/player/player.hpp"
#include "engine/core/contain.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/data_access.hpp"
#include "net/client/wire_client.hpp"
#include "net/codec/protobuf.hpp"
#include "net/codec/state_records.hpp"
#include "net/replication_routes.hpp"
#include "net/wire_client_manager.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

using Proto::OnCharStageChage;
using Role = CharacterSyncAgent::Role;

constexpr std::string_view REPLICATION_HANDLER = ReplicationRoutes::kUploadCharState;
constexpr std::string_view kOnUploadReconnectedPlayerState = "roomOnUploadReconnectedPlayerState";

template <class T>
T PopFront(std::deque<T>& queue) {
  // The item leaves the queue before it is handled, so a handler that throws or adds to the queue
  // does not meet it again.
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

}  // namespace

ENGINE_TYPE(CharacterSyncEventSender, Component) {}

CharacterSyncManager& CharacterSyncManager::Instance() {
  // The lambda runs once, on the first call, and registers the message type before anyone can use
  // the manager. The object is never deleted, so it remains usable while other statics are being
  // destroyed at exit.
  static auto& instance = *[] {
    wire::StaticTypes::Register<OnCharStageChage>(ReplicationRoutes::kOnCharStateChange);
    return new CharacterSyncManager;
  }();
  return instance;
}

void CharacterSyncManager::SetHost(bool host) {
  isHost_ = host;
  // A change of host can change who is master of a character, so each one works its role out
  // again.
  ResetAllCharacterNetworkRole(Role::AutoDetect);
}

void CharacterSyncManager::SetEnabled(bool enabled) {
  isEnabled_ = enabled;
  Log::Info("[Wire]Char Syncing Enabled:{0}", enabled);
  if (!enabled) {
    // Also when unsubscribing fails, or the records would surface in the next battle.
    const ScopeExit drop([this] { DropHeldRecords(); });
    return UnregisterNetEvents();
  }
  // One bad record from a peer must not strand the others.
  while (!pendingReceivedEventsOnDisable_.empty() && isEnabled_) {
    // With syncing off, Receive() would put the record straight back into this queue. That is why
    // the loop tests the flag again each round, as a handler may have cleared it.
    Contain([this] { Receive(PopFront(pendingReceivedEventsOnDisable_)); });
  }
  while (!pendingOutputEventsOnDisable_.empty()) Send(PopFront(pendingOutputEventsOnDisable_));
}

void CharacterSyncManager::DropHeldRecords() {
  // Each queue is swapped for an empty one before its records are released, so none of them can be
  // reached through the manager afterwards.
  for (const Received& msg : std::exchange(pendingReceivedEventsOnDisable_, {})) msg->Release();
  for (const SyncEvents& held : std::exchange(pendingOutputEventsOnDisable_, {})) held.event->Release();
  for (const Received& msg : std::exchange(pendingReceivedEventsBeforeCharacterSpawned_, {})) msg->Release();
}

std::shared_ptr<wire::binary::WireClient> CharacterSyncManager::replicationWireClient() const {
  return WireClientManager::Instance ? WireClientManager::Instance->replicatorClient : nullptr;
}

void CharacterSyncManager::RegisterNetEvents() {
  // Zero means not registered. An earlier registration is removed first, or its ID would be
  // overwritten and the callback could no longer be unregistered.
  if (onCharStateChangeCallbackID_ != 0) {
    Log::Warning("network events already registered");
    UnregisterNetEvents();
  }
  const auto replicator = replicationWireClient();
  if (!replicator) return;

  WireClientManager& clients = *WireClientManager::Instance;
  onCharStateChangeCallbackID_ = clients.RegisterNetEvent(replicator, ReplicationRoutes::kOnCharStateChange,
                                                          {this, &CharacterSyncManager::HandleMsg});
  uploadReconnectedPlayerStateCbID_ =
      clients.RegisterNetEvent(clients.wireClientOrIO(), kOnUploadReconnectedPlayerState,
                               {this, &CharacterSyncManager::OnUploadReconnectedPlayerState});
}

void CharacterSyncManager::UnregisterNetEvents() {
  // Both IDs are cleared before the calls below, so the manager counts as unregistered even if one
  // of them throws.
  const std::uint32_t stateChangeID = std::exchange(onCharStateChangeCallbackID_, 0);
  const std::uint32_t reconnectionID = std::exchange(uploadReconnectedPlayerStateCbID_, 0);
  WireClientManager& clients = *WireClientManager::Instance;
  if (const auto replicator = replicationWireClient()) {
    clients.UnregisterNetEvent(replicator, ReplicationRoutes::kOnCharStateChange, stateChangeID);
  }
  clients.UnregisterNetEvent(clients.wireClientOrIO(), kOnUploadReconnectedPlayerState, reconnectionID);
}

void CharacterSyncManager::SendSyncEventToServer(CharacterSyncAgent& agent) {
  // The ID is read and the record taken at once, even while syncing is off. The queue therefore
  // holds no reference to the agent, which may be gone by the time the record is sent.
  SyncEvents outgoing{agent.character().networkID(), agent.TakeReliableEvent()};
  if (isEnabled_) return Send(std::move(outgoing));
  pendingOutputEventsOnDisable_.push_back(std::move(outgoing));
}

void CharacterSyncManager::SendAgentEvent(const CharacterSyncAgent& agent,
                                          std::shared_ptr<Proto::RemoteCharState> record) {
  // Skips the queue, so this record is not held back while syncing is off.
  Send({agent.character().networkID(), std::move(record)});
}

void CharacterSyncManager::Send(SyncEvents outgoing) {
  if (showCharSyncDataLog) Log::Info("[Wire] Send {0}", Value(outgoing.event).TypeName());
  const auto wrapper = OnCharStageChage::Alloc();
  // Releases the wrapper on every way out, including the one where no replicator exists and
  // nothing is sent.
  const ScopeExit release([&] { wrapper->Release(); });
  wrapper->SetCharID(outgoing.networkID);
  wrapper->SetState(std::move(outgoing.event));
  if (const auto replicator = replicationWireClient()) {
    wrapper->SetUid(WireClientManager::Instance->uid);
    WireClientManager::Instance->Notify(*replicator, REPLICATION_HANDLER, wrapper);
  }
}

void CharacterSyncManager::HandleMsg(const Value& data, int timeElapsed) {
  if (data.Is<Received>()) Receive(data.As<Received>());
}

void CharacterSyncManager::Receive(Received msg) {
  if (!isEnabled_) return pendingReceivedEventsOnDisable_.push_back(std::move(msg));
  CharacterSyncAgent* agent = GetRemoteCharByJson(*msg);
  if (!agent) return pendingReceivedEventsBeforeCharacterSpawned_.push_back(std::move(msg));

  // Set up only now, because the two returns above keep the record in a queue and it must stay
  // alive there.
  const ScopeExit release([&] { msg->Release(); });
  if (!msg->HasField(OnCharStageChage::kState) || !msg->state()) return;
  const Proto::RemoteCharState& state = *msg->state();
  if (showCharSyncDataLog) Log::Info("[Wire] Receive {0}", Value(msg->state()).TypeName());
  // Pose and state come before the event, so a handler runs after the rest of its record has been
  // applied.
  agent->OnReceiveBasicStateChanges(state);
  if (state.HasField(Proto::RemoteCharState::kEvent)) agent->HandleRemoteEvents(state);
}

CharacterSyncAgent* CharacterSyncManager::GetRemoteCharByJson(const OnCharStageChage& msg) const {
  if (!msg.HasField(OnCharStageChage::kCharID)) return nullptr;
  const Ref<FightableCharacter> character = RoomStatic::GetFightableCharacterByNetworkID(msg.charID());
  // Null also stands for a character that exists but is not a replica. Receive() then sets the
  // record aside until ApplyPendingEvents() is called for that ID.
  return character && character->syncAgent.isSlave() ? &character->syncAgent : nullptr;
}

void CharacterSyncManager::ApplyPendingEvents(const Character& character) {
  if (!isEnabled_) return;
  // The records leave the list before any is handled, because a handler may come back here.
  std::vector<Received> due;
  std::erase_if(pendingReceivedEventsBeforeCharacterSpawned_, [&](const Received& msg) {
    const bool matches = msg->HasField(OnCharStageChage::kCharID) && msg->charID() == character.networkID();
    if (matches) due.push_back(msg);
    return matches;
  });
  // If the character is still no replica, Receive() puts the record back on the waiting list.
  // Since this loop runs over its own list, it tries each record once and ends.
  for (const Received& msg : due) Contain([&] { Receive(msg); });
}

void CharacterSyncManager::OnUploadReconnectedPlayerState(const Value& data, int timeElapsed) {
  const int networkID = CommonExtern::GetInt(data.As<const JsonObject&>(), "playerID");
  const auto player = Cast<Player>(RoomStatic::GetFightableCharacterByNetworkID(networkID));
  // The request names a player by network ID; an ID that belongs to no player here is logged and
  // gets no upload.
  if (!player) return Log::Warning("[Wire] Failed to upload state: offline character {0} not found!", networkID);

  const JsonObjectPtr body = NewJsonObject({{"playerID", networkID}});
  player->GetNetworkAttributes(*body);
  RoomRequest("room.roomHandler.uploadReconnectedPlayerState", body);
}

void CharacterSyncManager::ResetAllCharacterNetworkRole(Role role) {
  // Goes over a copy, so the loop stays valid if resetting a role alters the room's own list.
  for (const auto& character : std::vector(RoomStatic::GetFightableCharacters()))
    ResetCharacterNetworkRole(character, role);
}

void CharacterSyncManager::ResetCharacterNetworkRole(Ref<Character> character, Role role, const ScriptTable& state) {
  if (!character) return;
  // `AutoDetect` is not stored as a role here: it asks the character to decide, while any other
  // role is forced on it along with `state`.
  role == Role::AutoDetect ? character->ResetNetworkRole() : character->SetNetworkRoleForce(role, state);
}

void CharacterSyncManager::RoomRequest(std::string_view route, const JsonObjectPtr& msg) {
  // Writes into the caller's object, so a message that is used again still carries this ID. The
  // reply is ignored.
  msg->Set("__routeID", routeID);
  WireClientManager& clients = *WireClientManager::Instance;
  clients.Request(clients.wireClientOrIO(), route, msg, [](const Value&, int) {});
}

void CharacterSyncManager::RoomBroadcast(const JsonObjectPtr& msg) {
  const auto replicator = replicationWireClient();
  // With no replicator there is nobody to send to, so the message is delivered to the local room
  // directly and without a "uid".
  if (!replicator) return RoomStatic::OnLocalCustomRoomMessage(*msg);
  msg->Set("uid", WireClientManager::Instance->uid);
  WireClientManager::Instance->Notify(*replicator, ReplicationRoutes::kBroadcastCustomMessage, msg);
}

}  // namespace quillmoor
