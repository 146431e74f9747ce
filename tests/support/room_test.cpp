/*
 * Sets up a game world that talks to a real server in the same process. The constructor installs a
 * package of small characters, fills the Lua data tables, makes the managers and the floor, and
 * then connects; Connect also hands the server's room pushes to the current room. After that a
 * test makes a room and its heroes. Answers arrive while the test steps, so Flush sends a request
 * of its own and steps until that one is answered.
 */
#include "support/room_test.hpp"

#include "devserver/configuration.hpp"
#include "devserver/game_server.hpp"
#include "engine/scene/layers.hpp"
#include "foundation/flow/dispatcher_ex.hpp"
#include "foundation/flow/timer_scheduler.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/singleton.hpp"
#include "foundation/util/text_util.hpp"
#include "net/client/wire_client.hpp"
#include "net/wire_client_manager.hpp"
#include "replication/character_sync_manager.hpp"
#include "support/sample_protos.hpp"
#include "support/scenery.hpp"

namespace quillmoor {
namespace {

constexpr char kWaves[] = R"({"puppetHpBonus": 0.5, "waves": [
  {"commandID": 1, "monsters": [{"monsterID": 11, "count": 2}]},
  {"commandID": 2, "repeatable": 1, "monsters": [{"monsterID": 11}]},
  {"commandID": 3, "monsters": [{"monsterID": 11, "rewards": [9]}]}]})";

constexpr char kSettings[] =
    "layers: {Ground: 8, Player: 9, SelfPlayer: 10, Monster: 11, AttackBox: 12, AttackBoxGPE: 13}";

constexpr char kGlobalSettings[] = R"(
GameGlobalSettings:
  characterOptions: {attackBoxCube: Box, attackBoxSphere: Box, allowedStatesOnLock: [Born, Relive, Win, Dead]}
)";

// The character files take this in with "from: _body". Relive, Win and Dead borrow Born's
// animation states by path, so all four play the half-second clip "once", while Idle loops.
constexpr char kBody[] = R"(
CapsuleController: {center: [0, 1, 0]}
CharacterMoveAgent: {groundMask: Ground}
ClipPlayer: {clips: [{name: idle, length: 1}, {name: once, length: 0.5}]}
LegacyAnimationCallback:
AIBehaviors:
  initialState: Idle
  states: [Idle, Born, Relive, Win, Dead]
  animationCallbackComponent: LegacyAnimationCallback
  animationCallbackMethodName: OnAnimationState
/Idle:
  BlankState: {name: Idle, animationStates: .}
  AIAnimationState: {name: idle, animationWrapMode: Loop}
/Born:
  BlankState: {name: Born, animationStates: .}
  AIAnimationState: {name: once, animationWrapMode: Once}
/Relive: {BlankState: {name: Relive, animationStates: ../Born}}
/Win: {BlankState: {name: Win, animationStates: ../Born}}
/Dead: {BlankState: {name: Dead, animationStates: ../Born}}
)";

// Monster 14 names the hero's prefab, which has a Player component but no Monster.
constexpr char kTables[] = R"(
  MonsterDataManager.InitMonsterData{{monsterID = 11, tag = "beast", prefab = "Wolf", bossValue = 5},
                                     {monsterID = 12, tag = "beast", prefab = "Rock"},
                                     {monsterID = 13, tag = "beast", prefab = "Ghost"},
                                     {monsterID = 14, tag = "beast", prefab = "Hero"}}
  MonsterDataManager.InitMonsterDataHP{{tag = "beast", level1 = 100}}
  PuppetDataManager.Init{{puppetID = 1, prefab = "Totem", hpOfOwner = 0.5}, {puppetID = 2, prefab = "Totem", hpOfOwner = 1},
                         {puppetID = 3, prefab = "Rock"}}
  GuardianPetDataManager.InitPetLocalData{{guardianPetID = 1, prefab = "Owl"}}
)";

}  // namespace

RoomTest::RoomTest(Sources sources) {
  // insert keeps the keys that are already there, so a test's own source wins over the default at
  // the same path.
  sources.insert({
      {"package/settings.yaml", kSettings},
      {"shared/_body.yaml", kBody},
      {"character/Hero.yaml", "{from: _body, layer: Player, StatusController: {}, Player: {}}"},
      {"character/Wolf.yaml", "{from: _body, layer: Monster, tag: Beast, Monster: {}}"},
      {"character/Totem.yaml", "{from: _body, Puppet: {}}"},
      {"character/Owl.yaml", "{from: _body, GuardianPet: {}}"},
      {"character/Rock.yaml", "{/Moss: {}}"},
  });
  InstallPackage(std::move(sources));
  RunLua(kTables);

  MakeObject(kGlobalSettings, {{"Box.yaml", "{BoxCollider: {isTrigger: true}, CharacterAttackBox: {}}"}})
      ->KeepAcrossLoads();
  Make<DispatcherEx>()->GetObject().KeepAcrossLoads();
  Make<WireClientManager>()->GetObject().KeepAcrossLoads();
  MakeFloor()->GetObject().SetLayer(Layers::Find("Ground"));

  // Needs the WireClientManager made above, which Connect reaches through its Instance.
  Connect();
  RoomStatic::SetSelfPlayerID(kSelf);
  CharacterSyncManager::Instance().SetHost(true);
  CharacterSyncManager::Instance().isSinglePlayerMode = true;
}

RoomTest::~RoomTest() {
  // The room goes first, while the connection still stands, so whatever its teardown sends is
  // covered by the Flush below.
  if (room) DestroyImmediate(room->GetObject());
  const Ref<WireClientManager> net = WireClientManager::Instance;
  if (!net) return;
  // The server shares this test's log, and would complain there if it were cut off in mid-answer.
  if (net->wireClient && !net->wireClient->disposed()) Flush();
  net->DisconnectAll();
}

void RoomTest::Connect() {
  UseSampleProtos();
  // The server has to exist before the client is made, since the client's address is built from
  // the server's port.
  server_ = std::make_unique<devserver::GameServer>(
      devserver::MessageServer::Options{.protos = devserver::LoadProtos(SampleConfig()), .heartbeatSeconds = 0},
      devserver::Waves(ParseJson(kWaves)));

  WireClientManager& net = *WireClientManager::Instance;
  const auto ready = std::make_shared<bool>();
  // Connecting takes two stages: the callback of NewClient starts Connect, whose own callback sets
  // the flag. The first one uses net.wireClient, so SetMainClient must have stored the client by
  // then. The flag is shared because a callback that comes after a failed wait would otherwise
  // write to a dead local.
  net.SetMainClient(net.NewClient(
      Format("127.0.0.1:{0}", server_->TcpPort()), true, {}, true, {},
      [&net, ready](auto&) { net.Connect(*net.wireClient, [ready](const Value&, int) { *ready = true; }); }));
  EXPECT_TRUE(WaitUntil([&] { return *ready; }));

  const auto forward = [&](const char* route, void (Room::*receive)(const ScriptTable&)) {
    net.RegisterNetEvent(net.wireClient, route, [this, route, receive](const Value& body, int) {
      // The push is noted before it is handed on, so a test can see it even when no room is
      // current. The JSON body then becomes a Lua table, which is what the room's methods take.
      pushes.push_back(Format("{0} {1}", route, ToJson(body)));
      const auto table = Eval<ScriptFunction>("Json.ToTable").Call<ScriptTable>(body);
      if (Room::current) (*Room::current.*receive)(table);
    });
  };
  forward("roomOnPreloadData", &Room::OnReceiveRoomPreloadData);
  forward("roomOnRoomCommand", &Room::OnReceiveRoomCommand);
  forward("roomOnPuppet", &Room::OnReceivePuppetRequest);
  forward("roomOnGuardianPet", &Room::OnReceiveGuardianPetRequest);
}

void RoomTest::Flush() {
  // Answers keep the order of the requests, and this one changes nothing.
  WireClientManager& net = *WireClientManager::Instance;
  const auto answered = std::make_shared<bool>();
  net.Request(*net.wireClient, "room.roomHandler.monsterDead", NewJsonObject({{"networkID", 0}}),
              [answered](const Value&, int) { *answered = true; });
  EXPECT_TRUE(WaitUntil([&] { return *answered; }));
}

void RoomTest::StepTimers(float seconds) {
  StepSeconds(seconds);
  Singleton<TimerScheduler>::Instance().ExecuteJob();
}

void RoomTest::MakeRoom(std::string_view stage, std::string_view extras) {
  std::string yaml =
      "Room:\n/SceneCamera: {position: [0, 6, -8], Camera: {}, CameraPositioner: {}}\n/BattleConfigs:\n  /Stage:\n";
  // Each line of the stage text is moved in by four blanks, so a caller writes it as if it began
  // at the left margin: "/Gate: {}" ends up beside /Start, below /Stage. The extras are appended
  // as they are and so sit at the level of /BattleConfigs.
  yaml += "    active: false\n    /Start: {RoomPlayerPlacer: {}}\n    " + ReplaceAll(stage, "\n", "\n    ") + "\n";
  room = MakeObject(yaml.append(extras))->GetComponent<Room>();
}

void RoomTest::InitRoom(std::string_view stage, std::string_view extras) {
  MakeRoom(stage, extras);
  RunLua("RoomStatic.InitRoom{battleConfig = 'Stage'}");
  // The pushes that initialising causes have to be in before the list is cleared; the test then
  // finds only those that its own actions bring.
  Flush();
  pushes.clear();
}

Ref<Player> RoomTest::MakeHero(int playerID, int heroID, int slot, std::string_view fields) {
  const Ref<SceneObject> object = Instantiate(Load("Hero", ResourceType::Character)->Template());
  // Player 7 with hero 1 is named "Hero1(7)".
  object->SetName(Format("Hero{0}({1})", heroID, playerID));
  RoomStatic::AttachToScene(object);

  const Ref<Player> hero = object->GetComponent<Player>();
  hero->SetHeroSlotIndex(slot);
  // Doubled braces give single ones in the Lua source. Empty fields leave a comma before the
  // closing brace, which Lua allows.
  hero->Initialize(Table(
      Format("{{playerID = {0}, heroID = {1}, faction = 1, maxHP = 100, level = 1, {2}}}", playerID, heroID, fields)));
  return hero;
}

std::shared_ptr<int> RoomTest::Count(std::string_view event) {
  // The listener shares ownership of the counter, so an event may still come after the test has
  // let go of it.
  const auto count = std::make_shared<int>();
  Messenger::AddListener(event, [count] { ++*count; });
  return count;
}

std::vector<Ref<Monster>> RoomTest::Monsters() {
  std::vector<Ref<Monster>> monsters = RoomStatic::GetFightableCharacters<Monster>();
  // The room's list can still hold monsters that are dead, so they are dropped from this copy.
  std::erase_if(monsters, [](const Ref<Monster>& monster) { return monster->isDead; });
  return monsters;
}

}  // namespace quillmoor
