#pragma once

#include <thread>

#include "net/replication_routes.hpp"
#include "net/server/wire_server.hpp"

namespace quillmoor::wire {

/// The replication server that one player's client can host for a shared battle, on a thread of its own. It relays
/// each player's state records to the other players of the room, and nothing else: custom room messages need a remote
/// server. Its members are for the main thread.
class WireReplicationServer final : public WireServer {
 public:
  static constexpr std::string_view REPLICATE_ROUTE = ReplicationRoutes::kOnCharStateChange;

  /// Speaks by the descriptions of `ProtoManager`.
  WireReplicationServer(std::shared_ptr<DatagramSocket> socket, bool ownSocket, int port, const CipherSettings& cipher);
  ~WireReplicationServer() override { Dispose(); }

  void Start() override;
  /// Waits for the server thread to end.
  void Dispose() override;

  /// A player who is in another room moves here, though the old room still sends to them.
  void CreateRoom(std::string name, std::span<const int> uids);

 private:
  struct Room {
    struct Player {
      int uid;
      std::vector<int> otherUids;
    };

    void AddPlayer(int uid);
    void SyncCharState(int uid, int charID, const JsonObjectPtr& state);

    std::string name;
    int roomID;
    WireServer* server;
    std::vector<Player> players;
    JsonObjectPtr msgTemp = NewJsonObject({{"charID", 0}, {"state", nullptr}});  ///< The body of every push.
  };

  void OnLogin(ServerKcpConnection& peer, const JsonObjectPtr& body, const Reply& reply);
  void OnUploadCharState(ServerKcpConnection& peer, const JsonObjectPtr& body, const Reply& reply);
  void Serve();

  std::mutex roomsMutex_;
  std::map<int, Room> rooms_;
  std::map<int, int> playerRooms_;
  int nextRoomID_ = 1;
  std::thread updateThread_;
};

}  // namespace quillmoor::wire
