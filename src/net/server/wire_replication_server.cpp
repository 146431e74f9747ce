/*
 * Hosts the relay for a shared battle: clients log in, upload character states, and each accepted
 * state is pushed to the other players of the uploader's room. The constructor settles the peer
 * limits and the handlers, and must be done before Start, which opens the socket and then the
 * thread that runs Serve. That thread calls Update, which runs the handlers, while CreateRoom
 * comes from the main thread, so the room maps are shared under roomsMutex_. Dispose ends the loop
 * and joins the thread.
 */
#include "net/server/wire_replication_server.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/math/math.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/thread_priority.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "foundation/util/data_access.hpp"

namespace quillmoor::wire {
namespace {

// Keeps the fraction: 1500 ms gives 1.5, where a cast to whole seconds would give 1.
template <class Rep, class Period>
double Seconds(std::chrono::duration<Rep, Period> duration) {
  return std::chrono::duration<double>(duration).count();
}

/// A limit shorter than the sweep that removes peers would remove a real client before it could log in.
std::chrono::milliseconds LimitSetting(std::string_view key, std::chrono::milliseconds fallback) {
  if (!Settings::Has(key)) return fallback;
  float value = 0;
  try {
    value = Settings::GetFloat(key);
  } catch (const DataError& error) {
    Log::Error("[Wire][Server]{0} is not a number of seconds: {1}; kept {2} s", key, error, Seconds(fallback));
    return fallback;
  }
  // Written as a negated >= so that NaN, which fails every comparison, is refused too.
  if (!(value >= Seconds(UdpServer::kSweepEvery))) {
    Log::Error("[Wire][Server]{0} is {1}, less than the {2} s in which peers are looked at; kept {3} s", key, value,
               Seconds(UdpServer::kSweepEvery), Seconds(fallback));
    return fallback;
  }
  // Rounding before truncating keeps a product just below a whole number from losing a
  // millisecond; 2.5 s becomes 2500 ms.
  return std::chrono::milliseconds(Math::Truncate<int64_t>(Math::Round(value * 1000.0f)));
}

size_t CapSetting(std::string_view key, size_t fallback) {
  if (!Settings::Has(key)) return fallback;
  int value = 0;
  try {
    value = Settings::GetInt(key);
  } catch (const DataError& error) {
    Log::Error("[Wire][Server]{0} is not a whole number: {1}; kept {2}", key, error, fallback);
    return fallback;
  }
  // This also keeps negatives from the cast below, where -1 would become the largest size_t.
  if (value < 1) {
    Log::Error("[Wire][Server]{0} is {1}, which would refuse every client; kept {2}", key, value, fallback);
    return fallback;
  }
  return static_cast<size_t>(value);
}

}  // namespace

WireReplicationServer::WireReplicationServer(std::shared_ptr<DatagramSocket> socket, bool ownSocket, int port,
                                             const CipherSettings& cipher)
    : WireServer(std::move(socket), ownSocket, port, cipher, ProtoManager::Protos()) {
  // The values already in peerRules are the fallbacks, so a missing or refused setting leaves its
  // rule as it was.
  peerRules.loginTime = LimitSetting("replicationServer.loginSeconds", peerRules.loginTime);
  peerRules.silenceTime = LimitSetting("replicationServer.silenceSeconds", peerRules.silenceTime);
  peerRules.mostUnproven = CapSetting("replicationServer.mostUnproven", peerRules.mostUnproven);
  peerRules.mostUnprovenPerAddress =
      CapSetting("replicationServer.mostUnprovenPerAddress", peerRules.mostUnprovenPerAddress);

  AddHandler(ReplicationRoutes::kLogin, std::bind_front(&WireReplicationServer::OnLogin, this));
  AddHandler(ReplicationRoutes::kUploadCharState, std::bind_front(&WireReplicationServer::OnUploadCharState, this));
  // The null reply goes out as an empty object, and only if the heartbeat came with a request id.
  AddHandler(ReplicationRoutes::kHeartBeat,
             [](ServerKcpConnection&, const JsonObjectPtr&, const Reply& reply) { reply(nullptr); });
}

void WireReplicationServer::Start() {
  // The base class makes the same check but returns without a sign, so it is repeated here: a
  // second call would otherwise assign to a running std::thread, which terminates the program.
  if (serverSocket() || disposed()) return;
  WireServer::Start();
  // Comes after the base Start because Serve uses serverSocket() without a null check.
  updateThread_ = std::thread(&WireReplicationServer::Serve, this);
}

// The base call comes first because it sets the flag that ends the loop in Serve; joining before
// it would wait forever. A second call, such as the destructor's, finds nothing to join. The
// server thread must not call this, as it cannot join itself.
void WireReplicationServer::Dispose() {
  WireServer::Dispose();
  if (updateThread_.joinable()) updateThread_.join();
}

// An exception ends the loop for good, and is caught here because one that leaves a thread's
// function terminates the program.
void WireReplicationServer::Serve() {
  RaiseThreadPriority();
  try {
    DispatcherEx::RunOnMainThread([] { Log::Info("[Wire][Server] server thread started."); });
    while (!disposed()) {
      Update();
      // The wait keeps the loop from spinning, and its short limit lets Update and the disposed
      // check run even when nothing arrives.
      serverSocket()->WaitForDatagram(std::chrono::milliseconds(1));
    }
    DispatcherEx::RunOnMainThread([] { Log::Info("[Wire][Server] server thread stopped."); });
  } catch (const std::exception& error) {
    // The message is copied because the caught exception may be gone by the time the main thread
    // logs it.
    DispatcherEx::RunOnMainThread([copy = std::runtime_error(error.what())] { Log::Exception(copy); });
  }
}

// Keeps the rule that SyncCharState relies on: the room that playerRooms_ names for a uid has that
// uid among its players.
void WireReplicationServer::CreateRoom(std::string name, std::span<const int> uids) {
  const std::scoped_lock lock(roomsMutex_);
  Room room{.name = std::move(name), .roomID = nextRoomID_++, .server = this, .players = {}};
  for (const int uid : uids) {
    playerRooms_[uid] = room.roomID;
    room.AddPlayer(uid);
  }
  rooms_.emplace(room.roomID, std::move(room));
}

// Gives the peer the player's uid in place of its serial number, and PushMsg finds it by that from
// then on. A body that could not be read arrives as null and gets no reply.
void WireReplicationServer::OnLogin(ServerKcpConnection& peer, const JsonObjectPtr& body, const Reply& reply) {
  if (!body) return;
  peer.LogIn(CommonExtern::GetInt(*body, "uid"));
  reply(nullptr);
}

void WireReplicationServer::OnUploadCharState(ServerKcpConnection& peer, const JsonObjectPtr& body, const Reply&) {
  if (!body) return;
  // Held until the push is done, since SyncCharState works on the room and its shared message
  // body.
  const std::scoped_lock lock(roomsMutex_);
  const int uid = CommonExtern::GetInt(*body, "uid");
  const auto roomID = playerRooms_.find(uid);
  if (roomID == playerRooms_.end()) return Log::Warning("[Wire][Server] no room found for player uid: {0}", uid);
  const auto room = rooms_.find(roomID->second);
  if (room == rooms_.end()) return Log::Warning("[Wire][Server] room not exists:{0}", roomID->second);
  if (!peer.IsLoggedInAs(uid)) {
    return Log::Warning("[Wire][Server] dropped a state for uid {0} from {1}, which is not logged in as that player",
                        uid, peer.Address);
  }
  room->second.SyncCharState(uid, CommonExtern::GetInt(*body, "charID"), body->Get("state").AsObject());
}

// Keeps every player's list of the others complete in both directions. Adding 7, 8 and 9 in turn
// leaves 7 with {8, 9}, 8 with {7, 9} and 9 with {7, 8}.
void WireReplicationServer::Room::AddPlayer(int uid) {
  // A uid added twice would end up in its own list and get its own states back.
  if (std::ranges::find(players, uid, &Player::uid) != players.end()) return;
  Player added{uid, {}};
  for (Player& player : players) {
    player.otherUids.push_back(uid);
    added.otherUids.push_back(player.uid);
  }
  players.push_back(std::move(added));
}

// The uid must belong to the room, as the result of the search is used unchecked. Reusing msgTemp
// works because both members are overwritten each time and PushMsg encodes it to bytes before it
// returns.
void WireReplicationServer::Room::SyncCharState(int uid, int charID, const JsonObjectPtr& state) {
  msgTemp->Set("charID", charID);
  msgTemp->Set("state", state);
  server->PushMsg(std::ranges::find(players, uid, &Player::uid)->otherUids, REPLICATE_ROUTE, msgTemp);
}

}  // namespace quillmoor::wire
