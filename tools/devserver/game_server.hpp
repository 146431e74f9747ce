#pragma once

#include <utility>

#include "devserver/message_server.hpp"
#include "devserver/waves.hpp"

namespace quillmoor::devserver {

/// Decides what every client of a battle must see alike: the waves, and the network ids of monsters, puppets and pets.
/// Requests with the same "__routeID" share a battle; a client that has joined none is alone in its own.
class GameServer {
 public:
  /// Above the id of any hero.
  static constexpr int kFirstNetworkID = 1 << 30;
  /// What a battle keeps of its summons for those who come later: a player could ask for any number, with bodies as
  /// large as it likes. The oldest go first. A real battle has a few pets for each hero, of some 100 bytes each.
  static constexpr size_t kMaxSummons = 256;
  static constexpr size_t kMaxSummonBytes = size_t{256} << 10;
  /// The living monsters of the waves that a battle keeps for those who come back; the oldest waves go first. A real
  /// battle has a few dozen about at once.
  static constexpr size_t kMaxRunningMonsters = 1024;

  GameServer(const MessageServer::Options& options, Waves waves);

  int TcpPort() const { return server_.TcpPort(); }
  int KcpPort() const { return server_.KcpPort(); }
  size_t KcpPeerCount() const { return server_.KcpPeerCount(); }

 private:
  struct Player {
    SessionPtr session;
    bool ready = false;
    std::vector<int> heroNetworkIDs;
  };

  /// A pet or a puppet, kept as it was pushed, for those who were not sent it then.
  struct Summon {
    std::string_view route;
    JsonObjectPtr body;
    size_t bytes;  ///< Of the body, as JSON.
    /// The sessions that were sent it since they last joined: each join comes with a new room to fill.
    std::vector<SessionPtr> sentTo;
  };

  struct Battle {
    std::map<int, Player> players;
    size_t expectedPlayers = 1;
    int hostID = 0;
    int replicationPort = 0;  ///< The host's choice.
    bool started = false;
    /// Their pushes, less the monsters that were reported dead, in the order asked for.
    std::vector<JsonObjectPtr> runningWaves;
    /// In the order handed out: the pets, the newest of each of their owners, and the puppets until the battle starts.
    std::vector<Summon> summons;
    /// KCP sessions whose join waits for their proof. They take nobody's place, but hear what a player who has joined
    /// and is not ready hears, held in their channels, so that they miss nothing before their join is done.
    std::vector<SessionPtr> joining;
    size_t sweepJoiningAt = 0;  ///< The size at which the closed are taken out of those.

    /// The players that it waits for before it begins.
    size_t playerCount() const;
  };

  MessageServer::Handlers Routes();

  JsonObjectPtr Join(const SessionPtr& session, const JsonObject& body);
  /// Leaves the join to be done once the session is proven, and answers as the battle stands.
  JsonObjectPtr JoinOnceProven(const SessionPtr& session, const JsonObject& body);
  /// Takes the player away from the battle it was in, and removes the battles that nobody is connected to any more.
  /// One who comes back finds the battle while another player is still there.
  void ForgetDeserted(const SessionPtr& joining);
  JsonObjectPtr Ready(const SessionPtr& session, const JsonObject& body);
  void Leave(const SessionPtr& session, const JsonObject& body);
  /// A closed window, a killed client and one that fell silent say no word: their connection just ends.
  void OnClosed(const SessionPtr& session);
  /// Takes the player out of the battle and tells the others. Without its host a battle ends, and is forgotten.
  void Depart(std::map<int, Battle>::iterator battle, int playerID);
  /// The battle that the session is a player of, and as whom; the end of the battles if none.
  std::pair<std::map<int, Battle>::iterator, int> PlayerOf(const SessionPtr& session);
  JsonObjectPtr Finish(const SessionPtr& session, const JsonObject& body);
  JsonObjectPtr MonsterDead(const SessionPtr& session, const JsonObject& body);
  void RequestPreloadData(const SessionPtr& session, const JsonObject& body);
  void RequestRoomCommand(const SessionPtr& session, const JsonObject& body);
  void RequestPuppet(const SessionPtr& session, const JsonObject& body);
  void RequestGuardianPet(const SessionPtr& session, const JsonObject& body);
  JsonObjectPtr UploadReconnectedPlayerState(const SessionPtr& session, const JsonObject& body);

  /// The battle that the request names, or null unless this session is one of its players.
  Battle* BattleOf(const SessionPtr& session, const JsonObject& body);
  /// The response to a request about a battle that the session is not a player of.
  static JsonObjectPtr NotAPlayer();
  /// Sends one who has just become ready what the others had before it: the running waves and the summons. In a
  /// started battle the host, or else another player, is also asked for the state of the newcomer's heroes.
  void CatchUp(Battle& battle, int playerID);
  /// Before a battle of several players begins, tells those who have joined how many have, and how many are ready.
  void TellWhoIsWaiting(const Battle& battle);
  /// Those whom a push about the battle goes to: everyone who has joined, and those whose join waits for their proof,
  /// until it starts; then those who are ready, and the asker.
  static std::vector<SessionPtr> Audience(const Battle& battle, const SessionPtr& asker);
  void PushToAll(const SessionPtr& asker, const JsonObject& request, std::string_view route, const JsonObjectPtr& body);
  /// Pushes a pet or a puppet as `PushToAll` does, and keeps it for those who were not sent it.
  void HandOut(const SessionPtr& asker, const JsonObject& request, std::string_view route, const JsonObjectPtr& body);
  /// To the sessions whose join waits for their proof.
  void PushToJoining(const Battle& battle, std::string_view route, const JsonObjectPtr& body);

  const Waves waves_;
  std::map<int, Battle> battles_;
  int nextID_ = kFirstNetworkID;
  MessageServer server_;  ///< Last, so that its thread ends before the rest is destroyed.
};

}  // namespace quillmoor::devserver
