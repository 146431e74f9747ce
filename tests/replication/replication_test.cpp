/*
 * Checks how the states, events and poses of a master fighter reach its replica over a local
 * connection. What the master does goes out as a record, the test's server returns it under the
 * next network id, and the hub applies it to the replica; Flush waits for that round trip. Records
 * can also be handed to the hub directly, which leaves the server out. The hub may be switched
 * off, and records may come before their character is ready, so several tests are about what is
 * held, in which order it is let go and what is dropped.
 */
#include "characters/player/player.hpp"
#include "devserver/configuration.hpp"
#include "devserver/message_server.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "net/client/wire_client.hpp"
#include "net/codec/state_records.hpp"
#include "net/replication_routes.hpp"
#include "net/wire_client_manager.hpp"
#include "replication/character_sync_manager.hpp"
#include "replication/visibility_synchronizer.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/support/character_states_manager.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "support/battle_test.hpp"
#include "support/hex.hpp"
#include "support/sample_protos.hpp"

namespace quillmoor {
namespace {

using namespace ReplicationRoutes;
using Role = CharacterSyncAgent::Role;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

/// The server sends every record back as being about the next network id, so that a master and its replica can stand
/// in one room with the real client and codec between them.
class Replication : public BattleTest {
 protected:
  // These must stay one apart: the server adds 1 to the id of each record it returns, which turns
  // the master's into the replica's.
  static constexpr int kMaster = 3, kReplica = 4;

  Replication() {
    CharacterStatesManager::AddStateIndexMap("Idle");
    CharacterStatesManager::AddStateIndexMap("Cheer");
    Connect();
    master = Add(kMaster, Role::Master);
    replica = Add(kReplica, Role::Slave);
    hub.RegisterNetEvents();
    hub.SetEnabled(true);
  }

  // Disconnects in the body, before the members go, because the server's handler and the listener
  // use server_ and heard_.
  ~Replication() override { net->DisconnectAll(); }

  Ref<FightableCharacter> Add(int networkID, Role role) {
    const auto fighter = AddFighter(
        {.name = Format("Fighter{0}", networkID),
         .states = {{"Cheer", "CharacterBaseState", {}, {}, 600.0f},
                    {"Whirl", "AttackStateEx", "enableFreeMove: true, freeMove: {moveSpeed: 1}", {}, 600.0f}}});
    fighter->moveAgent->EnableGravity(false);
    fighter->SetMaxSP(100);
    Step();
    fighter->SetNetworkID(networkID);
    fighter->syncAgent.SetRole(role);
    return fighter;
  }

  /// Waits until all that was sent has come back, and gives its bytes.
  std::vector<std::string> Flush() {
    // Shared with the callback, which may still run after the wait has given up and this function
    // has returned.
    const auto answered = std::make_shared<bool>();
    // The heartbeat travels on the same connection behind the records, so its answer marks that
    // what was sent earlier has come back.
    net->Request(*net->replicatorClient, kHeartBeat, NewJsonObject({{"uid", 1}}),
                 [answered](const Value&, int) { *answered = true; });
    EXPECT_TRUE(WaitUntil([&] { return *answered; }));
    return std::exchange(heard_, {});
  }

  /// Hands the hub an event as if it had just arrived.
  void Receive(int networkID, std::string_view event, const JsonObject& args) {
    // Bypasses the server, so the id is used as given, without the added 1, and the record does
    // not show up in what Flush returns.
    const auto state = Proto::RemoteCharState::Alloc();
    state->SetEvent(event);
    CharacterSyncAgent::ToProto(args, state->StartArgs());
    const auto msg = Proto::OnCharStageChage::Alloc();
    msg->SetCharID(networkID);
    msg->SetState(state);
    hub.HandleMsg(msg);
  }

  CharacterSyncManager& hub = CharacterSyncManager::Instance();
  Ref<WireClientManager> net;
  Ref<FightableCharacter> master, replica;

 private:
  void Connect() {
    UseSampleProtos();
    // Looks at server_ when a record arrives and not now, which is why it can be written before
    // server_ is filled below.
    const auto mirror = [this](const devserver::SessionPtr& session, const JsonObject& body) {
      const auto push = std::make_shared<JsonObject>(body);
      push->Set("charID", body.Get("charID").ToInt() + 1);
      server_->Push(session, kOnCharStateChange, push);
      return JsonObjectPtr();
    };
    server_.emplace(
        devserver::MessageServer::Options{.protos = devserver::LoadProtos(SampleConfig()), .heartbeatSeconds = 0},
        devserver::MessageServer::Handlers{{kUploadCharState, mirror},
                                           {kHeartBeat, [](auto&, auto&) { return JsonObjectPtr(); }}});

    Make<DispatcherEx>();
    net = Make<WireClientManager>();
    const auto ready = std::make_shared<bool>();
    net->SetMainClient(net->NewClient(
        Format("127.0.0.1:{0}", server_->TcpPort()), true, {}, true, {},
        [=, this](auto&) { net->Connect(*net->wireClient, [ready](const Value&, int) { *ready = true; }); }));
    EXPECT_TRUE(WaitUntil([&] { return *ready; }));
    net->SetReplicatorClient(net->wireClient, 1);
    // Subscribed before the hub, which releases the record.
    net->RegisterNetEvent(net->replicatorClient, kOnCharStateChange, [this](const Value& body, int) {
      heard_.push_back(ToHex(body.As<std::shared_ptr<Proto::OnCharStageChage>>()->Encode()));
    });
  }

  std::optional<devserver::MessageServer> server_;
  std::vector<std::string> heard_;
};

TEST_F(Replication, AStateTravelsWithItsPoseAndParametersAndIsForcedOnTheReplica) {
  // A replica does not follow an ordinary request to change its state; the change further down is
  // forced on it by the master's record.
  replica->ChangeStateByName("Cheer");
  EXPECT_EQ(replica->GetCurrentStateName(), "Idle");

  // Positions and yaw travel in steps of 1/128 with the rest cut off: -0.3 * 128 = -38.4 becomes
  // -38, which reads back as -0.296875, and 359.99 * 128 = 46078.72 becomes 46078, about 359.984
  // degrees.
  master->GetTransform().SetPose({1.5f, -0.3f, 10.0f}, Quaternion::Euler(0, 359.99f, 0));
  // Of these two parameters n alone travels as an argument; posX is left out of the record.
  const JsonObject param = {{"n", 7}, {"posX", 9}};
  master->ForceChangeStateByName("Cheer", &param);

  // State 2 at (192, -38, 1280), one argument, and the yaw 46078.
  EXPECT_THAT(Flush(),
              ElementsAre("08 08 12 16 08 04 10 80 03 18 4b 20 80 14 52 01 05 0a 01 6e 28 0e 58 fc cf 05 18 02"));
  EXPECT_EQ(replica->GetCurrentStateName(), "Cheer");
  EXPECT_EQ(replica->GetCurrentState()->initParam.Get("n").As<int>(), 7);
  EXPECT_EQ(PositionOf(replica), Vector3(1.5f, -0.296875f, 10.0f));
  EXPECT_NEAR(replica->GetTransform().GetRotation().EulerAngles().y, 359.984f, 0.002f);
}

TEST_F(Replication, AnEventCarriesEachKindOfArgumentAndNoPose) {
  JsonObject arrived;
  replica->syncAgent.RegisterUserEventCallback("E", [&](const auto& event) { arrived = event.args; });
  master->syncAgent.SendEvent("E");
  master->syncAgent.SendEvent(
      "E", {{"f", 1.5f}, {"d", 1.5}, {"s", "a"}, {"l", std::vector{1, -1}}, {"v", Vector3(1.5f, 0, 0)}});

  EXPECT_THAT(Flush(),
              ElementsAre("08 08 12 03 4a 01 45 18 02",
                          "08 08 12 3d 4a 01 45 52 05 08 0a 01 66 1d 00 00 c0 3f "
                          "0c 0a 01 64 21 00 00 00 00 00 00 f8 3f 06 0a 01 73 12 01 61 07 0a 01 6c 38 02 02 01 "
                          "12 0a 01 76 45 00 00 c0 3f 4d 00 00 00 00 55 00 00 00 00 18 02"));
  EXPECT_EQ(arrived.Get("f").As<float>(), 1.5f);
  EXPECT_EQ(arrived.Get("d").As<double>(), 1.5);
  EXPECT_THAT(arrived.Get("l").AsOr<std::vector<int>>(), ElementsAre(1, -1));
  EXPECT_EQ(arrived.Get("v").As<Vector3>(), Vector3(1.5f, 0, 0));

  // A bool is not a kind of argument that can be sent. That is logged, the event still goes out,
  // and the replica then complains that it has no handler.
  master->syncAgent.SendEvent("Unheard", {{"flag", true}});
  Flush();
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("[Network] Unknown type to proto:flag"),
                                            "Network event has no handler! eventName:Unheard"));
}

TEST_F(Replication, ThePoseIsSentOnlyByAMasterThatMovesInAStateThatAsksForIt) {
  master->GetTransform().SetPosition({1, 0, 0});
  StepSeconds(0.5f);
  EXPECT_THAT(Flush(), IsEmpty());

  CharacterStatesManager::AddStateIndexMap("Whirl");
  master->ChangeStateByName("Whirl");
  // The half second holds one record although this state asks for poses: entering it sends one,
  // and a master at rest adds none.
  StepSeconds(0.5f);
  EXPECT_THAT(Flush(), SizeIs(1));

  hub.isSinglePlayerMode = true;
  master->GetTransform().SetPosition({0.25f, 0, 0});
  StepSeconds(0.5f);
  EXPECT_THAT(Flush(), IsEmpty());

  hub.isSinglePlayerMode = false;
  // The master has not moved since the mode was switched back, yet a record goes out: the pose is
  // compared with the last one sent, so the earlier move is still due.
  StepSeconds(0.5f);
  EXPECT_THAT(Flush(), ElementsAre("08 08 12 08 10 40 18 00 20 00 58 00 18 02"));
  EXPECT_EQ(PositionOf(replica), Vector3(0.25f, 0, 0));

  // The same facing with the other sign is a turn on the wire; a turn too small to see is none.
  const Quaternion facing = master->GetTransform().GetRotation();
  master->GetTransform().SetRotation({-facing.x, -facing.y, -facing.z, -facing.w});
  StepSeconds(0.5f);
  EXPECT_THAT(Flush(), SizeIs(1));
  master->GetTransform().SetRotation(Quaternion::Euler(0, 0.01f, 0) * master->GetTransform().GetRotation());
  StepSeconds(0.5f);
  EXPECT_THAT(Flush(), IsEmpty());
}

TEST_F(Replication, AHerosReplicaIsAlwaysTurnedButMovedOnlyWhenItIsFarOff) {
  const auto hero = AddHero({.name = "Hero"});
  // Half a unit off is left alone and 0.81 is corrected, so the limit lies between them. The turn
  // is applied here even though the move is not.
  hero->syncAgent.UpdateTransformFromRemote({0.5f, 0, 0}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(PositionOf(hero), Vector3::zero);
  EXPECT_EQ(hero->GetTransform().Forward(), Vector3::right);
  hero->syncAgent.UpdateTransformFromRemote({0.81f, 0, 0}, {});
  EXPECT_EQ(PositionOf(hero), Vector3(0.81f, 0, 0));
}

TEST_F(Replication, AMastersEventsBringItsReplicaToTheSameAttributes) {
  DefineEffect("Rage");
  DefineEffect("Calm");
  for (const auto& fighter : {master, replica}) fighter->InitArmor(50, 600, 1);
  const auto haste = std::make_shared<EncryptedCharacterEnhancement>();
  haste->moveSpeedEnh = 0.5f;

  // HP starts at 1000, so 1000 - 300 + 25.5 = 725.5. SP is capped at 100 before 30 is taken, which
  // leaves 70. Armour goes from 50 to 30, and the enhancement of 0.5 turns a speed of 4 into 6.
  master->ChangeHP(-300);
  master->ChangeHP(25.5);
  master->ChangeSP(140);
  master->ChangeSP(-30);
  master->ChangeArmor(-20);
  master->RegisterEnhancement("haste", haste);
  master->AddStatusEffect("Rage", nullptr);
  master->AddStatusEffect("Calm", nullptr);
  master->RemoveStatusEffect("Calm");
  master->SyncMaxHPChangeToSlave(0, 1200);
  master->SyncFlinchOnHit(Vector3::right, {0, 0, 2}, 0);
  Flush();

  EXPECT_EQ(replica->curHP(), 725.5);
  EXPECT_EQ(replica->maxHP(), 1200);
  EXPECT_EQ(replica->curSP(), 70);
  EXPECT_EQ(replica->curArmor(), 30);
  EXPECT_EQ(replica->GetAdjustedMoveSpeed(4), 6);
  EXPECT_TRUE(replica->ContainsStatusEffect("Rage"));
  EXPECT_FALSE(replica->ContainsStatusEffect("Calm"));
  EXPECT_EQ(replica->GetTransform().Forward(), Vector3::right);
  EXPECT_NEAR(PositionOf(replica).z, 2, 0.01f);

  int deaths = 0;
  replica->onDead += [&](auto, auto) { ++deaths; };
  master->Kill(true);
  Flush();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(replica->GetCurrentStateName(), "Idle") << "only the master's own change of state takes it further";

  // An HP above zero that is forced on a dead replica also brings it back to life.
  Receive(kReplica, "ForceSyncNetAttributes", {{"networkID", kReplica}, {"hp", 40.0}});
  EXPECT_EQ(replica->curHP(), 40);
  EXPECT_FALSE(replica->isDead);
}

TEST_F(Replication, WrongArgumentsReadAsNeutral) {
  replica->InitArmor(50, 600, 1);
  // A text where a vector belongs and a vector with NaN are both ignored, so the replica neither
  // turns nor moves.
  Receive(kReplica, "FlinchOnHit", {{"lookTo", "east"}, {"moveTo", Vector3(NAN, 0, 0)}});
  for (const char* event :
       {"ChangeHP", "CHANGE_SP", "HPFloatingText", "ForceSyncNetAttributes", "RemoveStatusEffect"}) {
    Receive(kReplica, event, {});
  }
  // The armour value is missing and reads as 0, so the 50 given at the start is gone: neutral does
  // not mean unchanged here.
  Receive(kReplica, "ChangeArmor", {{"armorRecRemainTime", 9}});
  Step();
  EXPECT_EQ(replica->GetTransform().Forward(), Vector3::forward);
  EXPECT_EQ(PositionOf(replica), Vector3::zero);
  EXPECT_EQ(replica->curHP(), 1000);
  EXPECT_EQ(replica->curArmor(), 0);

  Receive(kReplica, "CharacterEnhancement", {{"enhancement", std::vector(40, 1)}});
  Receive(kReplica, "CharacterEnhancement", {{"enhancement", std::vector(39, 1.0f)}});
  Receive(kReplica, "CharacterEnhancement", {});
  EXPECT_EQ(log.Take("Given data is not valid to set character enhancement!"), 3);
  EXPECT_EQ(replica->GetAdjustedMoveSpeed(4), 4);

  Receive(kReplica, "AddStatusEffect", {{"effectName", "Rage"}, {"effectLevel", 2}, {"effectDuration", 5.0f}});
  EXPECT_EQ(log.Take("Cannot sync added status effect Rage-2 from remote."), 1);
}

TEST_F(Replication, HeldRecordsKeepTheirOrderAndTheirNetworkIDAndSurviveABadOne) {
  hub.SetEnabled(false);
  master->ChangeHP(-100);
  master->ChangeHP(-50);
  Receive(kReplica, "ChangeMaxHP", {{"maxHP", 1.0}});
  Receive(kReplica, "ChangeMaxHP", {{"maxHP", "lots"}});
  Receive(kReplica, "ChangeMaxHP", {{"maxHP", 2000.0}});
  // The records already held keep the id 3 they were made with; under 30 they would return as 31
  // and miss the replica. They must not need the master either, which is destroyed next.
  master->SetNetworkID(30);
  DestroyImmediate(master->GetObject());
  EXPECT_THAT(Flush(), IsEmpty());
  EXPECT_EQ(replica->maxHP(), 1000);

  hub.RegisterNetEvents();
  hub.SetEnabled(true);
  // The incoming values are applied in order, 1 and then 2000, with one error for the text between
  // them, so the last good one stands. The master's two changes go out as well and give 1000 - 100
  // - 50 = 850.
  EXPECT_THAT(log.TakeErrors(), SizeIs(1));
  EXPECT_EQ(replica->maxHP(), 2000);
  EXPECT_THAT(Flush(), SizeIs(2));
  EXPECT_EQ(replica->curHP(), 850);
}

TEST_F(Replication, DisablingDropsWhatIsHeldEvenWhenUnsubscribingFails) {
  hub.SetEnabled(false);
  master->ChangeHP(-100);
  Receive(kReplica, "ChangeMaxHP", {{"maxHP", 1.0}});

  // With the main client taken out, unsubscribing fails with an error while the hub is being
  // disabled. The client is put back afterwards, since the last checks need the connection.
  const auto client = std::exchange(net->wireClient, nullptr);
  SetGlobal("hub", Value::Borrow(hub));
  EXPECT_THAT(ErrorOf("hub.isEnabled = false"), HasSubstr("UnregisterNetEvent error: wrong client type"));
  net->SetMainClient(client);

  hub.RegisterNetEvents();
  hub.SetEnabled(true);
  EXPECT_THAT(Flush(), IsEmpty());
  EXPECT_EQ(replica->maxHP(), 1000);
}

TEST_F(Replication, EarlyRecordsWaitUntilTheirCharacterIsAReadyReplica) {
  Receive(7, "ChangeMaxHP", {{"maxHP", 70.0}});
  Receive(8, "ChangeMaxHP", {{"maxHP", 80.0}});
  Receive(kMaster, "ChangeMaxHP", {{"maxHP", 30.0}});
  // The id fits but the role does not: pending records are meant for replicas, so the master keeps
  // its own value.
  hub.ApplyPendingEvents(*master);
  EXPECT_EQ(master->maxHP(), 1000);

  // Adding the characters is not enough. The call that reports initialisation lets the records in,
  // and just those for that character's id.
  const auto seven = Add(7, Role::Slave), eight = Add(8, Role::Slave);
  seven->OnCharacterInitialized();
  EXPECT_EQ(seven->maxHP(), 70);
  EXPECT_EQ(eight->maxHP(), 1000);

  // The record was used up the first time, so a second initialisation leaves the 1 in place.
  seven->SetMaxHP(1);
  seven->OnCharacterInitialized();
  eight->OnCharacterInitialized();
  EXPECT_EQ(seven->maxHP(), 1);
  EXPECT_EQ(eight->maxHP(), 80);
}

TEST_F(Replication, ScriptsDriveTheHubAndReadRoomMessagesLoosely) {
  SetGlobal("master", master);
  // Role 3 makes the master a slave, as checked after the script. The second From names no type,
  // and it has to empty the old one instead of keeping Gate.
  RunLua(R"(
    local hub = CharacterSyncManager.Instance
    assert(hub.isEnabled and hub.replicationWireClient == WireClientManager.Instance.replicatorClient)
    hub:ResetCharacterNetworkRole(master, 3)
    hub:RegisterNetEvents()

    local message = CustomRoomMessage()
    message:From(Json.Parse('{"sender": 2, "type": "Gate", "message": "open"}'))
    assert(message.sender == 2 and message.type == "Gate" and message.message == "open")
    message:From{sender = 5}
    assert(message.sender == 5 and message.type == "")
  )");
  EXPECT_TRUE(master->syncAgent.isSlave());
  EXPECT_EQ(log.Take("network events already registered"), 1);

  hub.OnUploadReconnectedPlayerState(NewJsonObject({{"playerID", kMaster}}));
  EXPECT_EQ(log.Take("offline character 3 not found"), 1) << "It is no hero";
}

using Visibility = WorldTest;

TEST_F(Visibility, TargetsFollowTheSynchronizerAndADestroyedOneIsSkipped) {
  const auto root = MakeObject("{/Switch: {VisibilitySynchronizer: {targets: [/Gone, /Lamp]}}, /Gone: {}, /Lamp: {}}");
  const auto synchronizer = root->GetComponentInChildren<VisibilitySynchronizer>();
  // The destroyed target stands before the lamp, so a loop that stopped at it would leave the lamp
  // as it was.
  DestroyImmediate(synchronizer->targets[0]);
  for (const bool enabled : {false, true}) {
    synchronizer->SetEnabled(enabled);
    EXPECT_EQ(synchronizer->targets[1]->IsActiveSelf(), enabled);
  }
}

}  // namespace
}  // namespace quillmoor
