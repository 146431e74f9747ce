/*
 * Checks where a player's three heroes are placed, how they trade slots when one is switched in,
 * and who learns of it. Most tests set up a room, make one or more teams, finish loading with Load
 * and then switch, kill or revive heroes. Results are read from the lineup string, the camera's
 * target and the custom room messages that the fixture collects. The last test sends its switches
 * through a real local replication server, so its messages arrive some time later.
 */
#include "devserver/configuration.hpp"
#include "devserver/replication_server.hpp"
#include "framework/lua_function_helper.hpp"
#include "net/client/wire_client.hpp"
#include "net/replication_routes.hpp"
#include "net/wire_client_manager.hpp"
#include "render/camera/game_main_camera.hpp"
#include "replication/character_sync_manager.hpp"
#include "replication/custom_room_message.hpp"
#include "rooms/room/room_player_placer.hpp"
#include "support/room_test.hpp"
#include "support/sample_protos.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HeroSlots : public RoomTest {
 protected:
  using Team = std::array<Ref<Player>, 3>;

  HeroSlots() {
    Messenger::AddListener("OnReceiveCustomRoomMessage", Callback<const CustomRoomMessage&>([this](const auto& sent) {
                             messages.push_back(sent.type + " " + sent.message);
                           }));
  }

  /// The heroes 1, 2 and 3, in the slots of those numbers.
  Team MakeTeam(int playerID, std::string_view fields = "") {
    return {MakeHero(playerID, 1, 1, fields), MakeHero(playerID, 2, 2, fields), MakeHero(playerID, 3, 3, fields)};
  }

  /// The heroes in the order of their slots, the activated ones with a star.
  std::string Lineup(int playerID) const {
    std::string lineup;
    for (const int slot : {1, 2, 3}) {
      const Ref<Player> hero = room->GetPlayer(playerID, slot);
      lineup += hero ? Format("{0}{1}", hero->heroID(), hero->isActivated ? "*" : "") : "-";
    }
    return lineup;
  }

  // Announces that loading is done and then begins the room. The tests make their heroes first, so
  // that the teams are there when the room starts.
  void Load() {
    Messenger::Broadcast("LoadingTasksAllDone");
    room->Begin();
  }

  std::vector<std::string> messages;
};

TEST_F(HeroSlots, HeroesStandWhereTheFirstWillingPlacerPutsThem) {
  MakeRoom(R"(/Rivals: {position: [0, 0, 9], RoomPlayerPlacer: {limitedFaction: PlayerB}}
/Line:
  RoomPlayerPlacer: {limitedFaction: PlayerA}
  /A: {position: [1, 0, 0]}
  /B: {position: [2, 0, 0], rotation: [0, 90, 0]})");
  // The room comes with a placer of its own, which has to go so that only those of this test can
  // accept a hero.
  DestroyImmediate(At<RoomPlayerPlacer>("Start"));
  // Shifting the room moves the places with it: A ends up at (1, 0, -5) and Rivals at (0, 0, 4).
  room->GetTransform().SetPosition({0, 0, -5});
  RunLua("RoomStatic.InitRoom{battleConfig = 'Stage'}");

  // Each call makes a hero for a new player, numbered from 1, and drops the height from its
  // position.
  auto placeOf = [&, id = 0](std::string_view fields) mutable {
    return MakeHero(++id, 1, 1, fields)->GetTransform().GetPosition().Flat();
  };
  // Slot indices are clamped to the places there are: 5 becomes the last one, B, and -1 the first,
  // A. Faction 3 finds no willing placer and falls back to the room's own position, while a
  // monster is not placed at all.
  EXPECT_EQ(placeOf("slotIndex = 0"), Vector3(1, 0, -5));
  EXPECT_EQ(placeOf("slotIndex = 5"), Vector3(2, 0, -5));
  EXPECT_EQ(room->GetPlayer(2)->GetTransform().Forward(), Vector3::right);
  EXPECT_EQ(placeOf("slotIndex = -1"), Vector3(1, 0, -5));
  EXPECT_EQ(placeOf("faction = 2"), Vector3(0, 0, 4));
  EXPECT_EQ(placeOf("faction = 3"), Vector3(0, 0, -5));
  EXPECT_EQ(placeOf("isMonster = true"), Vector3::zero);
  // The index counts players from zero in the order they joined, so player 5 has index 4. Number 6
  // is the monster, which is not listed.
  EXPECT_EQ(room->GetPlayerIndex(5), 4);
  EXPECT_EQ(room->GetPlayerIndex(6), -1);
}

TEST_F(HeroSlots, ASwitchSwapsSlotsPoseAndCameraAndTellsEveryoneInOrder) {
  InitRoom();
  RunLua("RoomStatic.SetStatusRawData{isSinglePlayerMode = true}");
  const Team team = MakeTeam(kSelf);
  Load();
  EXPECT_EQ(Lineup(kSelf), "1*23");
  EXPECT_EQ(team[0]->GetCurrentStateName(), "Born");

  std::vector<std::string> heard;
  team[2]->onSwitchActivate += [&] { heard.push_back("activate"); };
  team[0]->onSwitchDeactivate += [&] { heard.push_back("deactivate"); };
  LuaFunctionHelper::UpdatePlayerCommonSkillInfos = [&](int a, int b, int c, ScriptTable) {
    heard.push_back(Format("skills {0}{1}{2}", a, b, c));
  };
  Messenger::AddListener("OnSelfPlayerSwitched", Callback<ScriptTable, int>([&](ScriptTable hero, int id) {
                           heard.push_back(Format("switched {0} {1}", hero.Get<int>("heroID"), id));
                         }));
  Messenger::AddListener("OnSelfPlayerSwitched2", Callback<Ref<Player>, Ref<Player>>([&](auto now, auto before) {
                           heard.push_back(Format("{0} for {1}", now->heroID(), before->heroID()));
                         }));

  // Slot 1 already holds the active hero and slot 4 holds nobody, so both switches are refused.
  EXPECT_FALSE(room->SwitchSelfPlayer(1));
  EXPECT_FALSE(room->SwitchSelfPlayer(4));
  // The active hero is moved away from its start, so that the new one can only stand there if it
  // took over the position.
  team[0]->SetPosition({3, 0, 4});
  RunLua("RoomStatic.SwitchSelfPlayer(3)");
  // The two heroes trade slots and hero 2 keeps its own. The one stepping in is Idle at once and
  // does not go through Born.
  EXPECT_EQ(Lineup(kSelf), "3*21");
  EXPECT_EQ(team[2]->GetTransform().GetPosition(), Vector3(3, 0, 4));
  EXPECT_EQ(team[2]->GetCurrentStateName(), "Idle");
  EXPECT_EQ(GameMainCamera::Instance().followTarget(), &team[2]->GetTransform());
  // The new hero is activated before the old one is deactivated. The skill display and the
  // listeners come last and already see the new order, 321.
  EXPECT_THAT(heard, ElementsAre("activate", "deactivate", "skills 321", "switched 3 3", "3 for 1"));
  EXPECT_THAT(messages, IsEmpty()) << "only a master announces its switch";
}

TEST_F(HeroSlots, TheAssistWhoStaysKeepsItsCooldownAndTheOneWhoLeavesStartsAfresh) {
  // Skill 3 goes with the assist in slot 2 and skill 4 with the one in slot 3. Their full
  // cooldowns, 30 and 40, differ so that a fresh start can be told from a value carried over.
  RunLua(R"(
    SkillDataManager.InitBasicData{{skillID = 3}, {skillID = 4}}
    SkillDataManager.InitInitiativeData{{skillID = 3, level = 1, cdTime = 30}, {skillID = 4, level = 1, cdTime = 40}}
    LuaFunctionHelper.GetEquippedSkillInfo = function(slot) return slot >= 3 and {skillID = slot, level = 1} or nil end
  )");
  InitRoom();
  const Team team = MakeTeam(kSelf);
  Load();
  team[0]->ResetSkillCooldown(3, 5.0f);
  team[0]->ResetSkillCooldown(4, 6.0f);

  // Hero 1 moves into slot 2, so skill 3 starts at its full 30, while hero 3 stays in slot 3 and
  // its skill keeps the remaining 6.
  room->SwitchSelfPlayer(2);
  EXPECT_EQ(team[1]->GetSkillCooldown(3), 30.0f);
  EXPECT_EQ(team[1]->GetSkillCooldown(4), 6.0f);
  team[1]->ResetSkillCooldown(3, 7.0f);
  // This time slot 2 is untouched and its 7 carries over. Slot 3 receives hero 2, so skill 4
  // starts at 40.
  room->SwitchSelfPlayer(3);
  EXPECT_EQ(team[2]->GetSkillCooldown(3), 7.0f);
  EXPECT_EQ(team[2]->GetSkillCooldown(4), 40.0f);
}

TEST_F(HeroSlots, TheNextLivingHeroStepsInAndOnlyAWholeDeadTeamIsRelived) {
  InitRoom();
  RunLua("RoomStatic.SetStatusRawData{autoSwitchCameraToPlayer = true}");
  const Team team = MakeTeam(kSelf);
  const Ref<Player> gone = MakeHero(6, 1), ally = MakeHero(8, 1);
  Load();
  gone->Deactivate();
  EXPECT_EQ(team[0]->GetCurrentStateName(), "Idle");
  // A player who is not in the room counts as dead.
  EXPECT_TRUE(room->IsPlayerDead(99));

  team[0]->isDead = team[1]->isDead = true;
  // One hero of the team still lives, so this call must revive nobody.
  room->ReliveAllPlayers();
  EXPECT_TRUE(team[0]->isDead);
  // The search passes over the dead hero in slot 2 and takes the one in slot 3.
  EXPECT_TRUE(room->TrySwitchToNextSelfPlayer());
  EXPECT_EQ(room->GetSelfPlayer(), team[2]);
  EXPECT_EQ(team[2]->GetCurrentStateName(), "Born");

  team[2]->isDead = true;
  EXPECT_FALSE(room->TrySwitchToNextSelfPlayer());
  // With the whole team dead, the camera goes to another player. Player 6 was deactivated, so
  // player 8 is chosen.
  Messenger::Broadcast("OnPlayerDead", team[2]);
  EXPECT_EQ(GameMainCamera::Instance().followTarget(), &ally->GetTransform());

  // Now that all three are dead, the call revives the team and brings the camera back to the hero
  // that was active last.
  room->ReliveAllPlayers();
  EXPECT_FALSE(team[0]->isDead || team[1]->isDead || team[2]->isDead);
  EXPECT_EQ(GameMainCamera::Instance().followTarget(), &team[2]->GetTransform());
}

TEST_F(HeroSlots, ARobotSwitchesWithoutTheCameraAndAlwaysSaysSo) {
  InitRoom();
  const Ref<Player> own = MakeHero(kSelf, 1);
  const Team robot = MakeTeam(8, "aiEnabled = true");
  Load();

  // A dead hero cannot be switched to directly, and the search for the next one skips it as well.
  // The message lists the player and then its heroes in their new slot order.
  robot[1]->isDead = true;
  EXPECT_FALSE(room->SwitchRobotPlayer(8, 2));
  EXPECT_TRUE(room->TrySwitchToNextRobotPlayer(8));
  EXPECT_EQ(Lineup(8), "3*21");
  EXPECT_THAT(messages, ElementsAre("SwitchActivePlayer 8|3|2|1"));
  EXPECT_EQ(GameMainCamera::Instance().followTarget(), &own->GetTransform());
}

TEST_F(HeroSlots, SwitchesTravelThroughTheReplicationServerAndMoveOnlyReplicas) {
  const devserver::ReplicationServer server({.protos = devserver::LoadProtos(SampleConfig()), .heartbeatSeconds = 0});
  WireClientManager& net = *WireClientManager::Instance;
  bool loggedIn = false;
  const auto login = [&](const Value&, int) {
    net.Request(*net.replicatorClient, ReplicationRoutes::kLogin, NewJsonObject({{"uid", kSelf}}),
                [&](const Value&, int) { loggedIn = true; });
  };
  // Connecting and logging in happen in callbacks, one after the other, so the room may only be
  // set up once loggedIn is true.
  net.SetReplicatorClient(net.NewClient(Format("127.0.0.1:{0}", server.TcpPort()), true, {}, true, {},
                                        [&](auto&) { net.Connect(*net.replicatorClient, login); }),
                          kSelf);
  ASSERT_TRUE(WaitUntil([&] { return loggedIn; }));

  CharacterSyncManager::Instance().isSinglePlayerMode = false;
  InitRoom();
  MakeTeam(kSelf);
  MakeTeam(8);
  Load();
  room->SwitchSelfPlayer(2);
  // None of these may change a lineup: the first is about the own team, which obeys only local
  // switches, and the others have too few fields, a letter, a number too large for 32 bits and a
  // trailing separator.
  for (const char* text : {"7|3|2|1", "8|2|1", "8|2|x|3", "8|2|1|99999999999", "8|2|1|3|"}) {
    room->SendCustomRoomMessage("SwitchActivePlayer", text);
  }
  // Seven messages are the two from the own team, its lineup at the start and its switch, plus the
  // five above. Waiting for all of them makes sure that the bad ones had arrived before the
  // lineups are compared.
  ASSERT_TRUE(WaitUntil([&] { return messages.size() == 7; }));
  EXPECT_EQ(messages[0], "SwitchActivePlayer 7|1|2|3");
  EXPECT_EQ(messages[1], "SwitchActivePlayer 7|2|1|3");
  EXPECT_EQ(Lineup(kSelf), "2*13");
  EXPECT_EQ(Lineup(8), "1*23");

  // A well-formed message about the other player does reorder its team and activates hero 3.
  room->SendCustomRoomMessage("SwitchActivePlayer", "8|3|1|2");
  ASSERT_TRUE(WaitUntil([&] { return messages.size() == 8; }));
  EXPECT_EQ(Lineup(8), "3*12");
}

}  // namespace
}  // namespace quillmoor
