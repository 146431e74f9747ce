#include "devserver/game_server.hpp"

#include <algorithm>
#include <ranges>

#include "engine/core/json.hpp"

namespace quillmoor::devserver {
namespace {

int RouteID(const JsonObject& body) { return body.Get("__routeID").ToInt(); }

/// Null for a command that spawns nothing.
JsonArray* MonstersOf(const JsonObjectPtr& command) {
  return command->Get("monsterData")["monsterInfos"].GetIf<JsonArray>();
}

}  // namespace

GameServer::GameServer(const MessageServer::Options& options, Waves waves)
    : waves_(std::move(waves)), server_(options, Routes(), std::bind_front(&GameServer::OnClosed, this)) {}

MessageServer::Handlers GameServer::Routes() {
  const auto emptyResponse = [this](void (GameServer::*handle)(const SessionPtr&, const JsonObject&)) {
    return [this, handle](const SessionPtr& session, const JsonObject& body) {
      (this->*handle)(session, body);
      return JsonObjectPtr();
    };
  };
  return {
      {"room.roomHandler.join", std::bind_front(&GameServer::Join, this)},
      {"room.roomHandler.ready", std::bind_front(&GameServer::Ready, this)},
      {"room.roomHandler.leave", emptyResponse(&GameServer::Leave)},
      {"room.roomHandler.finish", std::bind_front(&GameServer::Finish, this)},
      {"room.roomHandler.monsterDead", std::bind_front(&GameServer::MonsterDead, this)},
      {"room.roomHandler.requestPreloadData", emptyResponse(&GameServer::RequestPreloadData)},
      {"room.roomHandler.requestRoomCommand", emptyResponse(&GameServer::RequestRoomCommand)},
      {"room.roomHandler.requestPuppet", emptyResponse(&GameServer::RequestPuppet)},
      {"room.roomHandler.requestGuardianPet", emptyResponse(&GameServer::RequestGuardianPet)},
      {"room.roomHandler.uploadReconnectedPlayerState",
       std::bind_front(&GameServer::UploadReconnectedPlayerState, this)},
  };
}

GameServer::Battle* GameServer::BattleOf(const SessionPtr& session, const JsonObject& body) {
  const auto battle = battles_.find(RouteID(body));
  if (battle == battles_.end()) return nullptr;
  const auto players = battle->second.players | std::views::values;
  return std::ranges::find(players, session, &Player::session) == players.end() ? nullptr : &battle->second;
}

JsonObjectPtr GameServer::NotAPlayer() { return MessageServer::NotServed("not a player of that battle"); }

JsonObjectPtr GameServer::Join(const SessionPtr& session, const JsonObject& body) {
  if (!session->proven) return JoinOnceProven(session, body);
  const int playerID = body.Get("playerID").ToInt();
  // A connection is one player of one battle: one that joins another, or its own as another player, has left as the
  // one it was.
  if (const auto [left, leaverID] = PlayerOf(session);
      left != battles_.end() && (left->first != RouteID(body) || leaverID != playerID)) {
    Depart(left, leaverID);
  }
  ForgetDeserted(session);
  Battle& battle = battles_[RouteID(body)];
  // One whose join waited for its proof has heard the battle meanwhile. Any other join comes with a new room to fill.
  if (std::erase(battle.joining, session) == 0) {
    for (Summon& summon : battle.summons) std::erase(summon.sentTo, session);
  }
  // With nobody else there is no battle to come back to.
  if (battle.players.size() == 1 && battle.players.contains(playerID)) {
    battle = {.players = {{playerID, {battle.players[playerID].session}}},
              .hostID = playerID,
              .joining = std::move(battle.joining)};
  }
  if (battle.players.empty() || body.Get("isHost").ToBool()) battle.hostID = playerID;
  if (const int count = body.Get("playerCount").ToInt(); count > 0) battle.expectedPlayers = static_cast<size_t>(count);

  Player& player = battle.players[playerID];
  if (player.session && player.session != session) player.session->Kick();
  player = {session};
  session->loggedIn = true;

  if (const int port = body.Get("replicationPort").ToInt(); port > 0) battle.replicationPort = port;
  if (battle.replicationPort > 0) {
    PushToAll(session, body, "roomOnReplicationPort", NewJsonObject({{"port", battle.replicationPort}}));
  }
  TellWhoIsWaiting(battle);
  return NewJsonObject({{"hostID", battle.hostID}, {"started", int{battle.started}}});
}

JsonObjectPtr GameServer::JoinOnceProven(const SessionPtr& session, const JsonObject& body) {
  // A join in a forged datagram would otherwise kick the player whose id it gives, and have the battle's pushes sent to
  // an address that never asked for them. The answer goes at once, since acknowledging it is what proves the address:
  // it tells what the battle would say if the player joined now.
  // Only what the join reads is kept: a stranger can leave thousands of these, each with a body as large as it likes.
  struct Held {
    int routeID, playerID, playerCount, replicationPort;
    bool isHost;
  };
  session->whenProven = [this, held = Held{RouteID(body), body.Get("playerID").ToInt(), body.Get("playerCount").ToInt(),
                                           body.Get("replicationPort").ToInt(),
                                           body.Get("isHost").ToBool()}](const SessionPtr& proven) {
    Join(proven, *NewJsonObject({{"__routeID", held.routeID},
                                 {"playerID", held.playerID},
                                 {"playerCount", held.playerCount},
                                 {"replicationPort", held.replicationPort},
                                 {"isHost", held.isHost}}));
  };
  const int playerID = body.Get("playerID").ToInt();
  const auto found = battles_.find(RouteID(body));
  Battle* battle = found == battles_.end() ? nullptr : &found->second;
  if (battle) {
    if (battle->joining.size() >= battle->sweepJoiningAt) {
      std::erase_if(battle->joining, [](const SessionPtr& joining) { return joining->closed; });
      battle->sweepJoiningAt = 2 * battle->joining.size() + 16;
    }
    battle->joining.push_back(session);
  }
  const bool isNew = !battle || std::ranges::all_of(battle->players | std::views::values, [](const Player& player) {
    return player.session->closed;
  }) || (battle->players.size() == 1 && battle->players.contains(playerID));
  const int hostID = isNew || body.Get("isHost").ToBool() ? playerID : battle->hostID;
  return NewJsonObject({{"hostID", hostID}, {"started", int{!isNew && battle->started}}});
}

void GameServer::ForgetDeserted(const SessionPtr& joining) {
  // A connection is one player of one battle: one that joins another leaves its last. Anyone can join under any
  // number of route ids, so battles would otherwise pile up.
  for (auto battle = battles_.begin(); battle != battles_.end();) {
    auto& players = battle->second.players;
    std::erase_if(players, [&](const auto& player) { return player.second.session == joining; });
    const bool deserted =
        std::ranges::all_of(players | std::views::values, [](const Player& player) { return player.session->closed; });
    battle = deserted ? battles_.erase(battle) : std::next(battle);
  }
}

size_t GameServer::Battle::playerCount() const { return std::max(expectedPlayers, players.size()); }

void GameServer::TellWhoIsWaiting(const Battle& battle) {
  if (battle.started || battle.playerCount() < 2) return;
  const auto ready = std::ranges::count(battle.players | std::views::values, true, &Player::ready);
  const auto waiting = NewJsonObject({{"joined", static_cast<int>(battle.players.size())},
                                      {"ready", static_cast<int>(ready)},
                                      {"playerCount", static_cast<int>(battle.playerCount())}});
  for (const Player& player : battle.players | std::views::values)
    server_.Push(player.session, "roomOnBattleWaiting", waiting);
  PushToJoining(battle, "roomOnBattleWaiting", waiting);
}

void GameServer::CatchUp(Battle& battle, int playerID) {
  const Player& player = battle.players.at(playerID);
  for (const JsonObjectPtr& wave : battle.runningWaves) server_.Push(player.session, "roomOnRoomCommand", wave);
  for (Summon& summon : battle.summons) {
    if (std::ranges::count(summon.sentTo, player.session) > 0) continue;
    server_.Push(player.session, summon.route, summon.body);
    summon.sentTo.push_back(player.session);
  }
  if (!battle.started) return;

  // The host knows best what became of the hero; when it is the host who came back, anyone else has to do.
  const auto witness =
      playerID != battle.hostID
          ? battle.players.find(battle.hostID)
          : std::ranges::find_if(battle.players, [=](const auto& each) { return each.first != playerID; });
  if (witness == battle.players.end()) return;
  for (const int hero : player.heroNetworkIDs) {
    server_.Push(witness->second.session, "roomOnUploadReconnectedPlayerState", NewJsonObject({{"playerID", hero}}));
  }
}

JsonObjectPtr GameServer::Ready(const SessionPtr& session, const JsonObject& body) {
  Battle* battle = BattleOf(session, body);
  if (!battle) return NotAPlayer();

  const auto playerIDs = NewJsonArray();
  size_t readyCount = 0;
  int askerID = 0;
  bool wasReady = false;
  for (auto& [playerID, player] : battle->players) {
    if (player.session == session) {
      askerID = playerID;
      wasReady = std::exchange(player.ready, true);
      player.heroNetworkIDs = IntsOf(body.Get("heroNetworkIDs"));
    }
    readyCount += player.ready;
    playerIDs->push_back(playerID);
  }

  // A client is ready once its room and its heroes are there, with a place for all that it missed.
  const auto start = NewJsonObject({{"hostID", battle->hostID}, {"playerIDs", playerIDs}});
  if (battle->started) {
    server_.Push(session, "roomOnBattleStart", start);
    for (const auto& [playerID, player] : battle->players) {
      if (player.ready && playerID != askerID) {
        server_.Push(player.session, "roomOnPlayerReturned", NewJsonObject({{"playerID", askerID}}));
      }
    }
    if (!wasReady) CatchUp(*battle, askerID);
    return nullptr;
  }
  if (!wasReady) CatchUp(*battle, askerID);
  if (readyCount >= battle->playerCount()) {
    battle->started = true;
    // Every player has them all by now. A puppet lives on its owner's clock, and nothing tells this server of its end:
    // one sent to a player who comes back later might long have gone for everyone else.
    std::erase_if(battle->summons, [](const Summon& summon) { return summon.route == "roomOnPuppet"; });
    PushToAll(session, body, "roomOnBattleStart", start);
  } else {
    TellWhoIsWaiting(*battle);
  }
  return nullptr;
}

void GameServer::Leave(const SessionPtr& session, const JsonObject& body) {
  const auto battle = battles_.find(RouteID(body));
  if (battle == battles_.end()) return;
  const auto& players = battle->second.players;
  const auto player = std::ranges::find(players, session, [](const auto& each) { return each.second.session; });
  if (player != players.end()) Depart(battle, player->first);
}

void GameServer::OnClosed(const SessionPtr& session) {
  // A player whose older connection was kicked has come back on a new one, and has not left.
  if (const auto [battle, playerID] = PlayerOf(session); battle != battles_.end()) Depart(battle, playerID);
}

std::pair<std::map<int, GameServer::Battle>::iterator, int> GameServer::PlayerOf(const SessionPtr& session) {
  for (auto battle = battles_.begin(); battle != battles_.end(); ++battle) {
    for (const auto& [playerID, player] : battle->second.players) {
      if (player.session == session) return {battle, playerID};
    }
  }
  return {battles_.end(), 0};
}

void GameServer::Depart(std::map<int, Battle>::iterator entry, int playerID) {
  Battle& battle = entry->second;
  battle.players.erase(playerID);
  if (playerID == battle.hostID) {
    // Only the host moves the monsters, and it may run the replication server too, so the battle cannot go on
    // without it. Nobody has lost it, though.
    const auto finished = NewJsonObject({{"won", 0}, {"hostLeft", 1}});
    for (const Player& player : battle.players | std::views::values) {
      server_.Push(player.session, "roomOnBattleFinished", finished);
    }
    PushToJoining(battle, "roomOnBattleFinished", finished);
    battles_.erase(entry);
  } else if (!battle.started) {
    TellWhoIsWaiting(battle);
  } else {
    // One who has come back and is still loading learns who is there from the start that it is sent.
    for (const Player& player : battle.players | std::views::values) {
      if (player.ready) server_.Push(player.session, "roomOnPlayerLeft", NewJsonObject({{"playerID", playerID}}));
    }
  }
}

JsonObjectPtr GameServer::Finish(const SessionPtr& session, const JsonObject& body) {
  const Battle* battle = BattleOf(session, body);
  if (!battle) return NotAPlayer();
  if (battle->players.at(battle->hostID).session != session) return MessageServer::NotServed("not the host");
  PushToAll(session, body, "roomOnBattleFinished", NewJsonObject({{"won", body.Get("won").ToInt()}}));
  battles_.erase(RouteID(body));
  return nullptr;
}

JsonObjectPtr GameServer::MonsterDead(const SessionPtr& session, const JsonObject& body) {
  Battle* battle = BattleOf(session, body);
  if (!battle) return NotAPlayer();
  const int networkID = body.Get("networkID").ToInt();
  for (const JsonObjectPtr& wave : battle->runningWaves) {
    std::erase_if(*MonstersOf(wave), [=](const Value& monster) { return monster["networkID"].ToInt() == networkID; });
  }
  std::erase_if(battle->runningWaves, [](const JsonObjectPtr& wave) { return MonstersOf(wave)->empty(); });
  return nullptr;
}

void GameServer::RequestPreloadData(const SessionPtr& session, const JsonObject& body) {
  server_.Push(session, "roomOnPreloadData", waves_.PreloadData(IntsOf(body.Get("commandIDs"))));
}

void GameServer::RequestRoomCommand(const SessionPtr& session, const JsonObject& body) {
  const JsonObjectPtr command =
      waves_.Command(body.Get("commandID").ToInt(), body.Get("handlerID").ToString(), [this] { return nextID_++; });
  PushToAll(session, body, "roomOnRoomCommand", command);
  Battle* battle = BattleOf(session, body);
  if (!battle || !MonstersOf(command)) return;
  // A repeatable wave may be asked for again while the monsters of the last are still about, and a host can ask for
  // it any number of times. The newest wave stays, however large the waves file makes it.
  auto& running = battle->runningWaves;
  running.push_back(command);
  size_t living = 0;
  for (const JsonObjectPtr& wave : running) living += MonstersOf(wave)->size();
  auto kept = running.begin();
  for (; living > kMaxRunningMonsters && std::next(kept) != running.end(); ++kept) living -= MonstersOf(*kept)->size();
  running.erase(running.begin(), kept);
}

void GameServer::RequestPuppet(const SessionPtr& session, const JsonObject& body) {
  const auto puppet = std::make_shared<JsonObject>(body);
  puppet->Set("puppetNetworkID", nextID_++);
  puppet->Set("hpBonus", waves_.puppetHpBonus());
  HandOut(session, body, "roomOnPuppet", puppet);
}

void GameServer::RequestGuardianPet(const SessionPtr& session, const JsonObject& body) {
  const auto pet = std::make_shared<JsonObject>(body);
  pet->Set("guardianPetNetworkID", nextID_++);
  if (Battle* battle = BattleOf(session, body)) {
    // A hero's pets fall with it, and it asks for new ones when it is revived: only the newest are still there.
    const auto owner = body.Get("ownerNetworkID"), batch = body.Get("guardianPetRequestID");
    std::erase_if(battle->summons, [&](const Summon& summon) {
      return summon.route == "roomOnGuardianPet" && summon.body->Get("ownerNetworkID") == owner &&
             summon.body->Get("guardianPetRequestID") != batch;
    });
  }
  HandOut(session, body, "roomOnGuardianPet", pet);
}

JsonObjectPtr GameServer::UploadReconnectedPlayerState(const SessionPtr& session, const JsonObject& body) {
  const Battle* battle = BattleOf(session, body);
  if (!battle) return NotAPlayer();
  for (const Player& player : battle->players | std::views::values) {
    if (std::ranges::count(player.heroNetworkIDs, body.Get("playerID").ToInt()) == 0) continue;
    server_.Push(player.session, "roomOnReconnectedPlayerState", std::make_shared<JsonObject>(body));
  }
  return nullptr;
}

std::vector<SessionPtr> GameServer::Audience(const Battle& battle, const SessionPtr& asker) {
  std::vector<SessionPtr> audience;
  for (const Player& player : battle.players | std::views::values) {
    // One who has come back and is still loading catches up later.
    if (player.ready || !battle.started || player.session == asker) audience.push_back(player.session);
  }
  if (battle.started) return audience;
  std::ranges::copy_if(battle.joining, std::back_inserter(audience), std::not_fn(&Session::closed));
  return audience;
}

void GameServer::PushToAll(const SessionPtr& asker, const JsonObject& request, std::string_view route,
                           const JsonObjectPtr& body) {
  const Battle* battle = BattleOf(asker, request);
  if (!battle) return server_.Push(asker, route, body);
  for (const SessionPtr& session : Audience(*battle, asker)) server_.Push(session, route, body);
}

void GameServer::HandOut(const SessionPtr& asker, const JsonObject& request, std::string_view route,
                         const JsonObjectPtr& body) {
  Battle* battle = BattleOf(asker, request);
  if (!battle) return server_.Push(asker, route, body);
  Summon summon{route, body, ToJson(body).size(), Audience(*battle, asker)};
  for (const SessionPtr& session : summon.sentTo) server_.Push(session, route, body);
  if (battle->started && route == "roomOnPuppet") return;

  // The sessions that have gone come back as new ones.
  for (Summon& kept : battle->summons) std::erase_if(kept.sentTo, [](const SessionPtr& each) { return each->closed; });
  battle->summons.push_back(std::move(summon));
  const auto keptBytes = [&] {
    size_t bytes = 0;
    for (const Summon& kept : battle->summons) bytes += kept.bytes;
    return bytes;
  };
  while (battle->summons.size() > kMaxSummons || keptBytes() > kMaxSummonBytes) {
    battle->summons.erase(battle->summons.begin());
  }
}

void GameServer::PushToJoining(const Battle& battle, std::string_view route, const JsonObjectPtr& body) {
  for (const SessionPtr& joining : battle.joining) {
    if (!joining->closed) server_.Push(joining, route, body);
  }
}

}  // namespace quillmoor::devserver
