#pragma once

#include <deque>

#include "engine/scene/component.hpp"
#include "engine/script/script_table.hpp"
#include "replication/character_sync_agent.hpp"

namespace quillmoor {

class Character;

namespace Proto {
class OnCharStageChage;
}
namespace wire::binary {
class WireClient;
}

/// The hub between the characters' sync agents and the protocol clients. It holds records back while replication is
/// off or their character is not there yet, and carries the room's requests and messages. The scripts drive it.
class CharacterSyncManager {
 public:
  static CharacterSyncManager& Instance();

  bool isHost() const { return isHost_; }
  /// Makes every fighter of the room work its role out again.
  void SetHost(bool host);

  bool isEnabled() const { return isEnabled_; }
  /// Enabling applies and sends what was held. Disabling unsubscribes, and drops all that is held.
  void SetEnabled(bool enabled);

  /// Null when the scripts have set none.
  std::shared_ptr<wire::binary::WireClient> replicationWireClient() const;

  /// Does nothing without a replication client.
  void RegisterNetEvents();
  void UnregisterNetEvents();

  /// Takes the agent's pending record over, and sends or holds it.
  void SendSyncEventToServer(CharacterSyncAgent& agent);
  /// Sends the record and gives it back to its pool.
  void SendAgentEvent(const CharacterSyncAgent& agent, std::shared_ptr<Proto::RemoteCharState> record);

  /// The handlers of the two pushes.
  void HandleMsg(const Value& data, int timeElapsed = 0);
  void OnUploadReconnectedPlayerState(const Value& data, int timeElapsed = 0);

  /// The agent of the replica that the record is about, or null.
  CharacterSyncAgent* GetRemoteCharByJson(const Proto::OnCharStageChage& msg) const;
  /// Applies the records that arrived before the character was ready.
  void ApplyPendingEvents(const Character& character);

  void ResetAllCharacterNetworkRole(CharacterSyncAgent::Role role);
  void ResetCharacterNetworkRole(Ref<Character> character, CharacterSyncAgent::Role role,
                                 const ScriptTable& state = {});

  /// To the game server, with the room's route id. The answer comes as a push.
  void RoomRequest(std::string_view route, const JsonObjectPtr& msg);
  /// To all players of the room; without a replication client, straight back to this one.
  void RoomBroadcast(const JsonObjectPtr& msg);

  int routeID = 0;
  bool isReconnected = false;  ///< This client has rejoined a running battle.
  bool roomBattleStarted = false;
  bool showCharSyncDataLog = false;
  bool isSinglePlayerMode = false;  ///< Every agent's role reads `Local`.

 private:
  using Received = std::shared_ptr<Proto::OnCharStageChage>;

  /// By the time it is sent its character may be gone, or be another one.
  struct SyncEvents {
    int networkID;
    std::shared_ptr<Proto::RemoteCharState> event;
  };

  void Send(SyncEvents outgoing);
  void Receive(Received msg);
  void DropHeldRecords();

  bool isHost_ = false;
  bool isEnabled_ = false;
  std::uint32_t onCharStateChangeCallbackID_ = 0;
  std::uint32_t uploadReconnectedPlayerStateCbID_ = 0;
  std::deque<Received> pendingReceivedEventsOnDisable_;
  std::vector<Received> pendingReceivedEventsBeforeCharacterSpawned_;
  std::deque<SyncEvents> pendingOutputEventsOnDisable_;
};

/// Replication's entry among the managers. Records are sent as they are made, which leaves it nothing to do.
class CharacterSyncEventSender : public Component {};

}  // namespace quillmoor
