/*
 * Takes heroes through their life: filled from a script table, switched in and out, killed,
 * relived, and run as master or replica. A user may own several heroes, of which one is active
 * while the others wait, and death or a switch hands the active place on. Replicas are given event
 * records directly, with no connection involved. Much of what steers a hero is shared by all of
 * them, such as the sync manager, the room's status, the options and the time scale, so a test
 * sets these before the step or call that reads them.
 */
#include "engine/scene/layers.hpp"
#include "foundation/settings/game_settings.hpp"
#include "net/codec/state_records.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/pickups/treasure_box.hpp"
#include "statuseffects/status_controller.hpp"
#include "support/hero_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Role = Player::Role;

class Heroes : public HeroTest {
 protected:
  /// As if the hero's master had sent it.
  static void Deliver(Player& replica, std::string_view event, const JsonObject& args = {}) {
    // The arguments are encoded as they would be for sending, so a value of the wrong type reaches
    // the replica's handlers and is dealt with there. Without arguments the handler finds no keys
    // at all.
    const auto record = Proto::RemoteCharState::Alloc();
    record->SetEvent(event);
    CharacterSyncAgent::ToProto(args, record->StartArgs());
    replica.syncAgent.HandleRemoteEvents(*record);
  }

  // Refers to the one shared instance, so a flag set here holds for every hero in the test.
  CharacterSyncManager& hub = CharacterSyncManager::Instance();
};

TEST_F(Heroes, AHeroTakesItsAttributesFromItsTable) {
  // Has to be set before the hero is made, because its first SP is worked out from it: 80 * 0.25 =
  // 20.
  settings.playerOptions.bornSpRatio = 0.25f;
  const Ref<Player> hero = MakeSelf("attack = 12.5, maxSP = 80, curHP = 40, armor = 30, property = 2, moveSpeed = 6");

  EXPECT_EQ(RoomStatic::GetSelfPlayer(), hero);
  EXPECT_EQ(hero->GetObject().GetLayer(), Layers::Find("SelfPlayer"));
  EXPECT_EQ(hero->curHP(), 40);
  EXPECT_EQ(hero->curSP(), 20);
  // The table gives only the armor, and the hero starts with all of it.
  EXPECT_EQ(hero->curArmor(), 30);
  EXPECT_EQ(hero->property, CharacterProperty::Ice);
  EXPECT_EQ(hero->GetAdjustedMoveSpeed(1), 6);
  EXPECT_FALSE(hero->isFloatingCharInfoEnabled);
  EXPECT_TRUE(MakeFoe({0, 0, 5})->isFloatingCharInfoEnabled);

  // The table alone decides, and a second one changes only what it holds.
  hero->SetAttack(99);
  SetGlobal("hero", hero);
  // The second table has no attack, so 12.5 from the first one stands and the 99 set on the hero
  // does not reach the script's view. Raising maxHP to 200 does not heal either: the current HP
  // stays at 40.
  RunLua("hero:Initialize({playerID = 7, maxHP = 200}, {forceEnableCharInfo = true})");
  log.TakeErrors();  // The room has its name already.
  EXPECT_EQ(Eval<float>("hero.attack"), 12.5f);
  EXPECT_EQ(hero->maxHP(), 200);
  EXPECT_EQ(hero->curHP(), 40);
  EXPECT_TRUE(hero->isFloatingCharInfoEnabled);
}

// Covers fields of the wrong type and lists with unusable entries. Both leave a hero that runs
// with its default values, 100 HP and no attack.
TEST_F(Heroes, BadTablesGiveNeutralValuesOrAScriptError) {
  for (const char* fields : {"careerBuffs = 5, heroClassFXs = 'Aura'", "careerBuffs = {5, 'x'}, heroClassFXs = {{}}"}) {
    const Ref<Player> hero = MakeSelf(fields);
    Step(10);
    EXPECT_EQ(hero->curHP(), 100);
    EXPECT_EQ(hero->attack(), 0);
    // Removed at once, so that the next round starts without this hero.
    DestroyImmediate(hero->GetObject());
  }

  // A level that is a table cannot be turned into a number. This is reported to the calling script
  // and not replaced by a default.
  SetGlobal("hero", Spawn("Hero")->GetComponent<Player>());
  EXPECT_THAT(ErrorOf("hero:Initialize({playerID = 3, level = {}})"), ::testing::Not(IsEmpty()));
}

// Its name comes from the object it was spawned as. Its role is Local, and the callback that
// claims Master has no say in that.
TEST_F(Heroes, AHeroThatNobodyInitialisesBelongsToNoUser) {
  const Ref<Player> hero = Spawn("Hero")->GetComponent<Player>();
  hero->onCalcNetworkRole = [] { return Role::Master; };
  Step();
  EXPECT_EQ(hero->playerData.luaData["name"].ToString(), "Hero(Clone)");
  EXPECT_EQ(hero->CalcNetworkRole(), Role::Local);
  EXPECT_FALSE(hero->IsRemote());
  EXPECT_THAT(room->GetAllPlayers(), IsEmpty());
}

TEST_F(Heroes, OnlyTheActiveHeroRecoversAndShowsItsClassEffects) {
  // Starting at zero makes the recovery easy to read: 10 SP per second for one second gives 10.
  settings.playerOptions.bornSpRatio = 0;
  Preload("Aura");
  Preload("Glow");
  Preload("Marker");
  const Ref<Player> active = MakeSelf("maxSP = 100, spRecovery = 10, heroClassFXs = {'Marker'}");
  const Ref<Player> waiting = MakeSelf("maxSP = 100, spRecovery = 10", 2);
  StepSeconds(1);
  EXPECT_NEAR(active->curSP(), 10, 0.01);
  // The waiting hero has the same recovery rate, so its 0 shows that being switched out is what
  // stops it.
  EXPECT_EQ(waiting->curSP(), 0);
  EXPECT_FALSE(waiting->IsValid());
  EXPECT_FALSE(waiting->HasHeroClassFXs());

  // Marker comes from the hero's own table. Glow is not named there, but it belongs to being
  // active and ends with Deactivate.
  active->Activate();
  Step();
  EXPECT_THAT(Playing("Marker"), SizeIs(1));
  EXPECT_THAT(Playing("Glow"), SizeIs(1));
  EXPECT_THAT(Playing("Aura"), IsEmpty());
  active->Deactivate();
  Step();
  EXPECT_THAT(Playing("Glow"), IsEmpty());
}

// Effects load in their own time, so an arrival must check whether the hero is still active. Here
// they become available only after the switch, and nothing may play until the hero returns.
TEST_F(Heroes, AClassEffectThatArrivesOnceTheHeroHasBeenSwitchedOutStaysOff) {
  const Ref<Player> hero = MakeSelf("heroClassFXs = {'Marker'}");
  hero->Deactivate();
  for (const char* name : {"Marker", "Glow"}) Preload(name);
  Step();
  EXPECT_THAT(Playing("Marker"), IsEmpty());
  EXPECT_THAT(Playing("Glow"), IsEmpty());

  hero->Activate();
  Step();
  EXPECT_THAT(Playing("Marker"), SizeIs(1));
}

TEST_F(Heroes, TheMaximumHPMovesAndTakesTheCurrentHPAlong) {
  const Ref<Player> hero = MakeSelf();
  const struct {
    double amount;
    bool applyToCurHP;
    double maxHP, curHP;
  } steps[] = {{50, false, 150, 100}, {50, true, 200, 150}, {-80, false, 120, 120}, {-500, false, 1, 1}};
  for (const auto& each : steps) {
    hero->ChangeMaxHP(each.amount, each.applyToCurHP);
    EXPECT_EQ(hero->maxHP(), each.maxHP);
    EXPECT_EQ(hero->curHP(), each.curHP);
  }
  // The original maximum is kept apart and survives all of these changes.
  EXPECT_EQ(hero->originMaxHP(), 100);

  // Neither an amount of zero nor a change after the battle has ended moves the maximum, which
  // stays at 1.
  hero->ChangeMaxHP(0, false, true, 70);
  RoomStatic::status().isBattleEnded = true;
  hero->ChangeMaxHP(5, false, true, 70);
  EXPECT_EQ(hero->maxHP(), 1);
}

TEST_F(Heroes, HeroesDieInTurnAndTheUserRelives) {
  const Ref<Player> first = MakeSelf(), second = MakeSelf("", 2);
  const auto deaths = Record("OnPlayerDead"), relives = Record("OnPlayerRelive");
  Step();
  // Made movable first, so that the check after the kill shows that dying takes this away.
  first->SetMovable(true);
  first->SetPosition({3, 0, 4});

  first->Kill();
  // While another hero is left, it takes over at the place of the fallen one, and there is neither
  // slow motion nor a message about the user's death.
  EXPECT_EQ(RoomStatic::GetSelfPlayer(), second);
  EXPECT_TRUE(Near(second->GetTransform().GetPosition(), {3, 0, 4}, 0.1f));
  EXPECT_FALSE(first->movable);
  EXPECT_EQ(Time::Scale(), 1);
  // Waits until the body has vanished before looking at the messages, so that a late one would be
  // noticed.
  ASSERT_TRUE(StepUntil([&] { return !first->visible(); }));
  EXPECT_THAT(*deaths, IsEmpty());

  // The last hero's death slows time to a fifth. After 1.6 s of real time 0.32 s of game time have
  // passed, so the slow motion ends somewhere between 0.28 and 0.32 s.
  second->Kill();
  EXPECT_EQ(Time::Scale(), 0.2f);
  StepSeconds(1.4f);  // 0.28 s of game time.
  EXPECT_EQ(Time::Scale(), 0.2f);
  StepSeconds(0.2f);
  EXPECT_EQ(Time::Scale(), 1);
  StepSeconds(1);
  EXPECT_THAT(*deaths, ElementsAre(Value(second)));

  // Reviving the user brings back the hero that fell last as the active one. The other is healed
  // as well but goes on waiting.
  room->RelivePlayer(kSelf);
  EXPECT_THAT(*relives, ElementsAre(Value(kSelf)));
  EXPECT_EQ(second->GetCurrentStateName(), "Relive");
  EXPECT_TRUE(second->ContainsStatusEffect("Calm"));
  EXPECT_EQ(first->curHP(), 100);
  EXPECT_FALSE(first->isDead || first->isActivated);
}

// The slow motion belongs to the dying hero, so losing that hero must put the speed back. If
// something else has set the scale to 0 meanwhile, that value has to stay, or the hero's end would
// lift the pause. One round destroys the hero and the other only deactivates it.
TEST_F(Heroes, ASlowMotionThatIsCutShortRestoresTheSpeedButNotAPause) {
  for (const bool paused : {false, true}) {
    const Ref<Player> hero = MakeSelf();
    Step();
    hero->Kill();
    ASSERT_EQ(Time::Scale(), 0.2f);
    if (paused) Time::SetScale(0);
    paused ? hero->GetObject().SetActive(false) : DestroyImmediate(hero->GetObject());
    EXPECT_EQ(Time::Scale(), paused ? 0 : 1);
  }
}

// The second number tells the heroes of one user apart and goes into the network ID together with
// the user's. The two lowest bits of the checksum are dropped, which leaves an ID of at most 30
// bits.
TEST_F(Heroes, EachClientSimulatesItsOwnHeroesAndTheHostTheRobots) {
  const Ref<Player> own = MakeSelf(), other = MakeHero(12, 3), robot = MakeHero(13, 1, 1, "aiEnabled = true");
  const auto roles = [&] {
    return std::array{own->CalcNetworkRole(), other->CalcNetworkRole(), robot->CalcNetworkRole()};
  };
  EXPECT_EQ(other->networkID(), 0xd1c64adf >> 2);  // The CRC-32 of "12-3".

  EXPECT_THAT(roles(), ElementsAre(Role::Master, Role::Slave, Role::Master));
  // Losing the host's part changes only the robot. The user's own hero is simulated here either
  // way.
  hub.SetHost(false);
  EXPECT_THAT(roles(), ElementsAre(Role::Master, Role::Slave, Role::Slave));
  // After rejoining a running battle the user's own hero starts as a slave. For the other hero the
  // callback decides, and makes it a master.
  hub.roomBattleStarted = hub.isReconnected = true;
  other->onCalcNetworkRole = [] { return Role::Master; };
  EXPECT_THAT(roles(), ElementsAre(Role::Slave, Role::Master, Role::Slave));
}

TEST_F(Heroes, AMasterSendsAFreeMoveOnlyWhenItsDirectionChanges) {
  hub.isSinglePlayerMode = false;
  const Ref<Player> hero = MakeSelf();
  Step(5);
  // Sending and its log are switched on only after the first steps, so that just the moves below
  // are counted.
  hub.SetEnabled(true);
  hub.showCharSyncDataLog = true;

  for (const Vector3 direction : {Vector3::right, Vector3::right, Vector3::right, Vector3::forward}) {
    Push(direction);
    hero->OnFreeMove(5, true);
  }
  // Two sends for four moves, one for the first direction and one for the turn. The hero still
  // moves 0.1 per call, three times to the right and once forward.
  EXPECT_EQ(log.Take("[Wire] Send"), 2);
  EXPECT_TRUE(Near(hero->GetTransform().GetPosition().Flat(), {0.3f, 0, 0.1f}));
}

// Bad events come in three kinds here: a value of the wrong type throws, a missing key is logged
// and read as slot 0, and the malformed directions and looks are survived without a move.
TEST_F(Heroes, AReplicaFollowsItsMastersEventsAndSurvivesBadOnes) {
  hub.isSinglePlayerMode = false;
  const Ref<Player> replica = MakeHero(12, 3);
  Step(5);
  std::vector<int> casts;
  replica->onCastSkill += [&](int slot) { casts.push_back(slot); };
  const auto position = [&] { return replica->GetTransform().GetPosition().Flat(); };

  Deliver(*replica, "OnCastSkill", {{"slotIndex", 3}});
  EXPECT_ANY_THROW(Deliver(*replica, "OnCastSkill", {{"slotIndex", "third"}})) << "for the hub to log and drop";
  Deliver(*replica, "OnCastSkill");
  EXPECT_EQ(log.Take("Cannot find the key [slotIndex]"), 1);
  // The event that threw has cast nothing, so only slot 3 and the fallback 0 appear.
  EXPECT_THAT(casts, ElementsAre(3, 0));

  // The directions hold until the state ends.
  replica->SyncRemoteState("Dodge", nullptr);
  Deliver(*replica, "FreeMoveDirChanged", {{"lookDir", Vector3::right}, {"moveDir", Vector3::forward}});
  // Ten steps of 0.1 along moveDir, while the replica faces lookDir.
  Step(10);
  EXPECT_TRUE(Near(position(), {0, 0, 1}, 0.01f));
  EXPECT_TRUE(Near(replica->GetTransform().Forward(), Vector3::right));
  // Entering Dodge again ends the earlier state and its directions with it. The replica therefore
  // stays at 1, and the unusable moveDir that follows does not set it moving either.
  replica->SyncRemoteState("Dodge", nullptr);
  Step(5);
  Deliver(*replica, "FreeMoveDirChanged", {{"moveDir", 5}});
  Deliver(*replica, "ChangeApperance", {{"head", Vector3::one}, {"body", 4}});
  Step(5);
  EXPECT_TRUE(Near(position(), {0, 0, 1}, 0.01f));

  const auto relived = Record("OnRemotePlayerRelive");
  // Takes all 100 HP as a synced change, because the Relive event needs a dead replica to bring
  // back.
  replica->ChangeHP(-100, {}, SyncedChange<double>{0});
  ASSERT_TRUE(replica->isDead);
  Deliver(*replica, "Relive");
  EXPECT_EQ(replica->curHP(), 100);
  EXPECT_THAT(*relived, SizeIs(1));
}

TEST_F(Heroes, TheUserCanHideTheEffectsOfAlliesOnly) {
  const Ref<Player> own = MakeSelf(), ally = MakeHero(12, 1), foe = MakeFoe({0, 0, 5});
  GameSettings::friendSkillFxEnabled = false;
  EXPECT_TRUE(own->IsStateFxsEnabled());
  EXPECT_TRUE(foe->IsStateFxsEnabled());
  EXPECT_FALSE(ally->IsStateFxsEnabled());
  // The flag is static, so this also leaves it switched on for whatever runs next.
  GameSettings::friendSkillFxEnabled = true;
  EXPECT_TRUE(ally->IsStateFxsEnabled());
}

TEST_F(Heroes, ABathingHeroTakesItsShapeFromTheBath) {
  const Ref<Player> hero = MakeSelf();
  hero->GetTransform().SetLocalScale({2, 2, 2});
  // The hero is twice its size, so everything taken from the bath is halved: radius 0.8 to 0.4 and
  // height 3 to 1.5. The capsule's centre lies at (0, 1, 1) in the world, which is (0, 0.5, 0.5)
  // for the hero.
  const auto bath = MakeObject("{position: [0, 1, 0], CapsuleController: {radius: 0.8, height: 3, center: [0, 0, 1]}}");

  hero->SetBathInfo(bath->GetTransform(), bath->GetTransform());
  EXPECT_FLOAT_EQ(hero->characterController->GetRadius(), 0.4f);
  EXPECT_FLOAT_EQ(hero->characterController->GetHeight(), 1.5f);
  EXPECT_TRUE(Near(hero->characterController->GetCenter(), {0, 0.5f, 0.5f}));
  EXPECT_TRUE(Near(hero->GetFloatingPivot("HudPivot")->GetPosition(), {0, 1, 0}));
}

TEST_F(Heroes, TheBuffThatTriggeredAnEffectIsNotPassedOnToReplicas) {
  const Ref<Player> hero = MakeSelf();
  // Not empty to begin with, so that the empty text at the end proves the callback has run.
  std::string passedOn = "nothing yet";
  hero->statusController->onEffectAdded = [&](StatusEffect&, Ref<SceneObject>, std::string_view trigger) {
    passedOn = trigger;
  };
  ASSERT_TRUE(hero->AddStatusEffect("Rage", nullptr, "Calm"));
  EXPECT_THAT(passedOn, IsEmpty());
}

TEST_F(Heroes, TheLatestObjectWithinReachIsCurrentAndOnlyItsChangesAreAnnounced) {
  const Ref<Player> hero = MakeSelf();
  const auto announced = Record("OnInteractiveObjectUpdated");
  const Ref<InteractiveObject> first = Make<TreasureBox>(), second = Make<TreasureBox>();

  // Registering the first object twice announces it once, which gives two announcements for three
  // calls.
  for (const auto object : {first, first, second}) hero->RegisterInteractiveObject(object);
  EXPECT_EQ(hero->GetCurrentInteractiveObject(), second);
  // This one is no longer current, so taking it away is not announced. Once the current object
  // goes as well, nothing is left and the message carries an empty name.
  hero->UnregisterInteractiveObject(first);
  EXPECT_THAT(*announced, SizeIs(2));
  hero->UnregisterInteractiveObject(second);
  ASSERT_THAT(*announced, SizeIs(3));
  EXPECT_EQ(announced->front().ToString(), "TreasureBox");
  EXPECT_EQ(announced->back().ToString(), "");
}

}  // namespace
}  // namespace quillmoor
