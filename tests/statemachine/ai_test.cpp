/*
 * Steps characters through simulated frames and checks where their states take them. The
 * AssembledAI tests hand AI templates to an AIBehaviorManager, which collects requests until
 * GoRefresh builds them into the state list of the character's fsm; from then on triggers move it
 * from state to state. The AIStates tests skip that assembly and write states straight into a
 * character's YAML, enter one by name and watch position, clips and flags. Both rest on Arena for
 * the room, the floor and the idle starting state.
 */
#include "characters/npc/guardian_pet.hpp"
#include "characters/player/player.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/navigation/pathfinder.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "statemachine/ai/ai_behavior_manager.hpp"
#include "statemachine/ai/ai_move_target.hpp"
#include "statemachine/ai/patrol_state_ex.hpp"
#include "statemachine/ai/satellite_state.hpp"
#include "statemachine/ai/split_state.hpp"
#include "statemachine/arena.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;

/// Patrols until an opponent comes within 12, follows it, and runs when it has lost half of its HP.
constexpr char kHunter[] = R"(
ClipPlayer: {clips: [{name: walk, length: 1}]}
AIBehaviors: {initialState: "States:PatrolStateEx", statesGameObject: States}
/States:
  AIAnimationState: {name: walk, animationWrapMode: Loop}
  PatrolStateEx:
    {name: Patrol, animationStates: ., movementSpeed: 3, triggers: [DistanceToTargetTrigger, StateEndTrigger]}
  DistanceToTargetTrigger: {compareMode: LessThan, distance: 12, transitionState: IdleStateAI#follow}
  StateEndTrigger: {transitionState: PatrolStateEx}
  IdleStateAI#follow: {name: Follow, animationStates: .}
)";

// Shares the state name "Follow" with the hunter, so the two collide when both are assembled. Its
// version grants FloatImmune while it runs and leads to Flee, which lets a test tell whose Follow
// is active.
constexpr char kChaser[] = R"(
ClipPlayer: {clips: [{name: run, length: 1}]}
AIBehaviors: {statesGameObject: States}
/States:
  AIAnimationState: {name: run, animationWrapMode: Loop}
  FollowStateEx:
    {name: Follow, animationStates: ., movementSpeed: 5, triggers: CharacterHPTrigger,
     overrideInvincibleStatus: true, invincibleStatus: FloatImmune}
  CharacterHPTrigger: {value: 0.5, transitionState: FleeStateEx}
  FleeStateEx: {name: Flee, animationStates: ., movementSpeed: 5, facingMode: BackToTarget}
)";

// Holds the two AIs as templates and a monster whose body has a manager but no AI yet. A test may
// point the manager at another character, and Refresh then works on that one.
class AssembledAI : public Arena {
 protected:
  AssembledAI() {
    monster = Spawn({}, "AIBehaviorManager:");
    manager = monster->aiBehaviorManager;
  }

  // The name matters because errors about an AI quote it.
  static AssetRef<SceneObject> MakeAI(std::string_view name, const std::string& yaml) {
    const AssetRef<SceneObject> ai = MakeTemplate(yaml);
    ai->SetName(name);
    return ai;
  }

  // One frame is enough when nothing has to be loaded. An AI with animations to load needs a wait
  // on isBuilding instead.
  void Refresh() {
    manager->GoRefresh();
    Step();
    EXPECT_FALSE(manager->isBuilding());
  }

  /// The chaser's "Follow" hides the hunter's.
  void Assemble() {
    // The last argument ranks the AIs: the chaser's 3 beats the hunter's 1 where names collide.
    manager->AddCooperatedAi(hunter, false, 1);
    manager->AddCooperatedAi(chaser, false, 3);
    Refresh();
    Enter(monster, "Patrol");
  }

  // Keeps the order of the fsm's list, which the tests compare as well as the names.
  std::vector<std::string> StateNames() const {
    std::vector<std::string> names;
    for (const Ref<BaseState>& state : monster->fsm->states) names.push_back(state->name);
    return names;
  }

  AssetRef<SceneObject> hunter = MakeAI("Hunter", kHunter), chaser = MakeAI("Chaser", kChaser);
  Ref<Monster> monster;
  Ref<AIBehaviorManager> manager;
};

TEST_F(AssembledAI, PatrolsNoticesAnOpponentFollowsItRoundAWallAndFlees) {
  // The wall is 10 wide around x = 0, so a way round it has to pass x = 5 or -5. It needs the
  // ground layer because the graph's mask holds no other.
  MakeBox({0, 1, 6}, {10, 2, 1})->GetObject().SetLayer(kGroundLayer);
  const auto pathfinder = Make<Pathfinder>();
  pathfinder->graphs[0].mask = LayerMask::Of(kGroundLayer);
  // At 25 the opponent is outside the trigger distance of 12, so the patrol goes undisturbed until
  // the teleport.
  const auto opponent = SpawnOpponent({0, 0, 25});
  Assemble();

  float walked = 0.0f;
  // Adds up the way of each frame, since a patrol that turns back ends near its start: it has to
  // cover more than 6 without ever being 2.5 from the origin.
  for (int frame = 0; frame < 300; ++frame) {
    const Vector3 before = Place(monster);
    Step();
    walked += Distance(before, Place(monster));
    ASSERT_LT(Place(monster).Magnitude(), 2.5f);
  }
  EXPECT_GT(walked, 6.0f);
  EXPECT_EQ(monster->GetCurrentStateName(), "Patrol");

  // 9 is below the trigger distance of 12, but the wall at 6 now stands between the two.
  opponent->moveAgent->TeleportSimple({0, 0, 9});
  ASSERT_TRUE(StepUntilState(monster, "Follow", 12));
  float detour = 0.0f;
  ASSERT_TRUE(StepUntil([&] {
    detour = std::max(detour, std::abs(Place(monster).x));
    return Distance(Place(monster), Place(opponent)) < 1.2f;
  }));
  EXPECT_GT(detour, 5.0f);

  monster->SetCurHP(50);
  ASSERT_TRUE(StepUntilState(monster, "Flee", 2));
  // 0.6 seconds at speed 5 make 3 units on top of the gap of up to 1.2, which leaves some room for
  // turning round.
  StepSeconds(0.6f);
  EXPECT_GT(Distance(Place(monster), Place(opponent)), 3.0f);
}

TEST_F(AssembledAI, ReleasingAnAIInMidStateEndsItAndPointsTriggersBack) {
  SpawnOpponent({0, 0, 10});
  Assemble();
  ASSERT_TRUE(StepUntilState(monster, "Follow"));
  Step(10);
  // The hunter's Follow grants no immunity, so this proves that the chaser's is running.
  ASSERT_TRUE(monster->ContainsInvincibleStatus(InvincibleStatusMask::FloatImmune));

  bool removed = false;
  // The release works in two stages. The running state ends at once, so the monster stops and
  // loses its immunity, but the removal is reported after the next refresh.
  manager->RemoveCooperatedAi(chaser, [&] { removed = true; });
  const Vector3 place = Place(monster);
  Step(20);
  EXPECT_FALSE(removed);
  EXPECT_TRUE(Near(Place(monster), place));
  EXPECT_FALSE(monster->ContainsInvincibleStatus(InvincibleStatusMask::FloatImmune));

  Refresh();
  EXPECT_TRUE(removed);
  EXPECT_THAT(StateNames(), ElementsAre("Patrol", "Follow"));
  // The patrol's trigger has to lead to the hunter's own Follow now, since the chaser's went away
  // with its AI.
  ASSERT_TRUE(StepUntilState(monster, "Follow", 2));
}

TEST_F(AssembledAI, ExclusiveAIKeepsItsNamesAndOverridesReplaceClips) {
  const Ref<AnimationClip> special = monster->GetComponent<ClipPlayer>()->GetClip("once");
  // Even a 9 does not beat the exclusive AI: the Follow found below is the hunter's IdleStateAI,
  // and the chaser adds just its Flee.
  manager->AddCooperatedAi(chaser, false, 9);
  manager->SetExclusiveAi(hunter, std::array{AnimOverrideInfo{"run", special}});
  int answers = 0;
  manager->GoRefresh();
  // Comes while a build is under way, so it must wait for the following refresh and stays
  // unanswered through both frames.
  manager->AddCooperatedAi(chaser, false, 9, [&] { ++answers; });
  Step(2);
  EXPECT_EQ(answers, 0);

  Refresh();
  EXPECT_EQ(answers, 1);
  EXPECT_THAT(StateNames(), ElementsAre("Patrol", "Follow", "Flee"));
  EXPECT_EQ(monster->GetStateByName("Follow")->GetType().name, "IdleStateAI");
  EXPECT_EQ(monster->GetCurrentStateName(), "Patrol");
  // The chaser brings its own clip called "run", and the override given with the exclusive AI
  // takes its place.
  EXPECT_EQ(monster->GetComponent<ClipPlayer>()->GetClip("run"), special);
}

TEST_F(AssembledAI, OddRequestsAreAnsweredAndChangeNoState) {
  int answers = 0;
  const auto count = [&] { ++answers; };
  // None of the four leaves anything to build, so each is answered on the spot without a refresh.
  // Three of them log the null object; removing the hunter, which was never added, does not.
  manager->SetExclusiveAi(nullptr, {}, count);
  manager->AddCooperatedAi(nullptr, false, 0, count);
  manager->RemoveCooperatedAi(Ref<SceneObject>(), count);
  manager->RemoveCooperatedAi(hunter, count);
  EXPECT_EQ(answers, 4);
  EXPECT_EQ(log.Take("ai with a null ai object"), 3);
  EXPECT_FALSE(manager->isBuilding());

  // An exclusive AI without states empties the list, and even the body's Idle is gone.
  manager->SetExclusiveAi(MakeAI("Empty", "{}"));
  Refresh();
  EXPECT_THAT(StateNames(), ElementsAre());

  // A dead monster gets the new states but is not moved into one, so its current state is still
  // "Idle" at the end.
  monster->isDead = true;
  manager->SetExclusiveAi(
      MakeAI("Twins", "{AIBehaviors: {statesGameObject: .}, BlankState#1: {name: A}, BlankState#2: {name: A}}"));
  // With true the chaser contributes one of its two states, and either will do. The twins likewise
  // shrink to a single "A".
  manager->AddCooperatedAi(chaser, true, 0);
  Refresh();
  EXPECT_EQ(log.Take("Duplicated state name [A] in AI prefab [Twins]"), 1);
  EXPECT_THAT(StateNames(), ElementsAre("A", testing::AnyOf("Follow", "Flee")));
  EXPECT_EQ(monster->GetCurrentStateName(), "Idle");
}

TEST_F(AssembledAI, PatrollingAndFollowingAllocateNothing) {
  const auto opponent = SpawnOpponent({0, 0, 25});
  Assemble();
  // Lets buffers and caches fill first, so that the count covers the steady state.
  Step(200);
  EXPECT_EQ(CountAllocations([&] { Step(200); }), 0u);

  opponent->moveAgent->TeleportSimple({0, 0, 9});
  ASSERT_TRUE(StepUntilState(monster, "Follow"));
  Step(10);
  EXPECT_EQ(CountAllocations([&] { Step(40); }), 0u);
}

TEST_F(AssembledAI, HerosAIWaitsForItsAnimationsAndIgnoresThoseOfAReleasedOne) {
  // The loaded "walk" lasts 2 and the hunter's own lasts 1, so the length shows below which of
  // them the hero ended up with.
  InstallPackage({{"character/Knight.yaml", "ClipPlayer: {clips: [{name: walk, length: 2}]}"}});
  const auto hero = Spawn<Player>({5, 0, 0}, "AIBehaviorManager:");
  manager = hero->aiBehaviorManager;
  const std::string loader = "PlayerAnimationLoader: {animationInfos: [[0, Knight]]}";

  manager->SetExclusiveAi(MakeAI("Sword", kHunter + loader));
  // Replaces "Sword" before anything is built, so its animations must neither hold up nor disturb
  // the build.
  manager->SetExclusiveAi(chaser);
  manager->AddCooperatedAi(MakeAI("Skills", kHunter + loader), false, 0);
  manager->GoRefresh();
  ASSERT_TRUE(WaitUntil([&] { return !manager->isBuilding(); }));
  EXPECT_EQ(hero->GetComponent<ClipPlayer>()->GetClip("walk")->length, 2.0f);
  // Follow and Flee come from the chaser and Patrol from "Skills", whose own Follow is hidden.
  EXPECT_EQ(hero->fsm->stateCount(), 3);
  EXPECT_FALSE(log.Contains("Duplicated state name"));
}

using AIStates = Arena;

TEST_F(AIStates, ReplicaWalksToItsMastersPointAndStandsStillWithNobodyToFlee) {
  const auto replica = Spawn({3, 0, 0}, R"(
/Patrol: {PatrolStateEx: {name: Patrol, animationStates: Loop, movementSpeed: 4}}
/Flee: {FleeStateEx: {name: Flee, animationStates: Loop, moveMode: MoveTo}}
)");
  MakeReplica(*replica);
  // Stands for what the master would send: the replica walks to this point instead of choosing
  // one.
  const JsonObject param{{"targetPosition", Vector3(8, 0, 0)}};
  const auto patrol = Enter(replica, "Patrol", &param);
  StepSeconds(3.0f);
  EXPECT_TRUE(Near(Place(replica), {8, 0, 0}, 0.3f));
  // Arriving does not finish the state on a replica, though 5 units at speed 4 take well under the
  // 3 seconds.
  EXPECT_FALSE(patrol->isFinished());

  const auto flee = Enter(replica, "Flee");
  StepSeconds(1.0f);
  EXPECT_TRUE(Near(Place(replica), {8, 0, 0}, 0.3f));
  EXPECT_FALSE(flee->isFinished());
}

TEST_F(AIStates, FlightTurnsAsideFromTheEdgeOfTheFloor) {
  const auto monster = Spawn({0, 0, 27}, R"(
/Flee: {FleeStateEx: {name: Flee, animationStates: Loop, movementSpeed: 4, moveMode: MoveTo, moveToInfo: [5.5, 5.5]}}
)");
  SpawnOpponent({0, 0, 25});
  // The goal lies 5.5 from the opponent, not from the monster. Straight on that is z = 25 + 5.5 =
  // 30.5, past the floor's edge at 30. Turned by 36 degrees it is x = 5.5 * sin 36 = 3.23 and z =
  // 25 + 5.5 * cos 36 = 29.45.
  const auto flee = Enter(monster, "Flee");
  ASSERT_TRUE(StepUntil([&] { return flee->isFinished(); }));
  EXPECT_TRUE(Near(Place(monster), {3.23f, 0, 29.45f}, 0.3f));  // 36 degrees to the right.
}

TEST_F(AIStates, WalksToTheNearestMoveTargetThatIsAvailable) {
  const auto monster =
      Spawn({}, "/Find: {FindAIMoveTargetState: {name: Find, animationStates: Loop, movementSpeed: 4}}");
  std::vector<Ref<AIMoveTargetBase>> targets;
  // The distances are 9, 5, 5 and 2. The nearest is marked finished and drops out, and of the two
  // at 5 the one registered first wins.
  for (const Vector3 place : {Vector3(0, 0, 9), Vector3(5, 0, 0), Vector3(-5, 0, 0), Vector3(0, 0, 2)}) {
    targets.push_back(Make<AIMoveTarget>());
    targets.back()->GetTransform().SetPosition(place);
  }
  Cast<AIMoveTarget>(targets[3])->isFinished = true;
  room->RegisterDynamicAIMoveTarget(targets);

  const auto find = Enter(monster, "Find");
  ASSERT_TRUE(StepUntil([&] { return find->isFinished(); }));
  EXPECT_TRUE(Near(Place(monster), {5, 0, 0}, 0.3f));
  // Being walked to does not use a target up.
  EXPECT_TRUE(targets[1]->IsAvaiable());
}

/// Each leg ends 3 from the opponent, a quarter of the way round it.
constexpr char kSatellite[] = R"(
ClipPlayer: {clips: [{name: loop, length: 1}, {name: front, length: 1}, {name: back, length: 1}, {name: left, length: 1},
                     {name: right, length: 1}]}
/Front: {AIAnimationState: {name: front, animationWrapMode: Loop}}
/Back: {AIAnimationState: {name: back, animationWrapMode: Loop}}
/Left: {AIAnimationState: {name: left, animationWrapMode: Loop}}
/Right: {AIAnimationState: {name: right, animationWrapMode: Loop}}
/Circle:
  SatelliteState: {name: Circle, animationStates: [Front, Back, Left, Right], movementSpeed: 4, moveFactorCrosswise: 0.5,
                   patrolRadiusMin: 3, patrolRadiusMax: 3, patrolAngleMin: 90, patrolAngleMax: 90}
)";

TEST_F(AIStates, SatelliteWalksRoundItsOpponentFacingItWithTheAnimationOfItsWay) {
  const auto monster = Spawn({}, kSatellite);
  const auto opponent = SpawnOpponent({0, 0, 2});
  const auto circle = Cast<SatelliteState>(monster->GetStateByName("Circle"));
  const auto clips = monster->GetComponent<ClipPlayer>();
  const auto agent = monster->GetComponent<RichAIEx>();
  // Switched on beforehand so that the state's change to it, and the restoring on leaving, can be
  // seen.
  agent->slowWhenNotFacingTarget = true;

  Enter(monster, "Circle");
  // The monster starts straight behind the opponent, so a quarter turn at radius 3 ends at x = 3
  // or -3 beside it. Either side is allowed, and the checks below take the sign from this point.
  const Vector3 end = circle->targetPosition().Flat();
  EXPECT_TRUE(Near(end, {std::copysign(3.0f, end.x), 0, 2}, 0.05f));
  EXPECT_TRUE(clips->IsPlaying(end.x > 0.0f ? "right" : "left"));  // 56 degrees off the opponent.
  EXPECT_EQ(circle->initParam.Get("target").ToInt(), opponent->networkID());
  // Sideways legs are slowed: 4 * 0.5 = 2.
  EXPECT_EQ(agent->maxSpeed, 2.0f);
  EXPECT_FALSE(agent->slowWhenNotFacingTarget);
  opponent->AddStatus(CharacterStatusMask::IgnoreAttackDetection);
  ASSERT_TRUE(StepUntil([&] { return circle->isFinished(); }));
  EXPECT_TRUE(Near(Place(monster), end, 0.3f)) << "An opponent that dodges is still circled";
  EXPECT_TRUE(Near(monster->GetTransform().Forward(), {std::copysign(1.0f, -end.x), 0, 0}, 0.15f));
  opponent->RemoveStatus(CharacterStatusMask::IgnoreAttackDetection);

  // With no angle the leg runs along the line to the opponent. From 3 away, radius 1.5 means going
  // closer and 6 means backing off, both at the full speed of 4.
  circle->patrolAngleMin = circle->patrolAngleMax = 0.0f;
  for (const auto& [radius, clip] : {std::pair(1.5f, "front"), std::pair(6.0f, "back")}) {
    circle->patrolRadiusMin = circle->patrolRadiusMax = radius;
    Enter(monster, "Circle");
    EXPECT_TRUE(clips->IsPlaying(clip)) << clip;
    EXPECT_EQ(agent->maxSpeed, 4.0f);
  }
  opponent->isDead = true;
  Step(2);
  EXPECT_TRUE(circle->isFinished());
  // The agent's flag is given back when the state is left, so the check needs a change to another
  // state.
  Enter(monster, "Idle");
  EXPECT_TRUE(agent->slowWhenNotFacingTarget);
}

TEST_F(AIStates, SatelliteReplicaPlaysWhatItIsToldAndSurvivesNonsense) {
  const auto replica = Spawn({}, kSatellite);
  MakeReplica(*replica);
  const auto enter = [&](int animIdx, Vector3 point) {
    // No character here has the ID 99, so the replica has to manage without its target.
    const JsonObject param{{"targetPosition", point}, {"animIdx", animIdx}, {"target", 99}};
    Enter(replica, "Circle", &param);
    Step(5);
  };
  // The point lies to the right, yet the left clip must play: a replica obeys the index it was
  // sent and does not work out its own.
  enter(SatelliteState::Left, {5, 0, 0});
  EXPECT_TRUE(replica->GetComponent<ClipPlayer>()->IsPlaying("left"));
  // -1 and 4 are the first values on either side of the four valid indices, and the broken point
  // must not reach the position.
  for (const int animIdx : {-1, 4}) {
    enter(animIdx, {std::numeric_limits<float>::quiet_NaN(), 0, Math::kInfinity});
    EXPECT_EQ(log.Take(Format("No animation is set for animIdx [{0}] of [Circle]", animIdx)), 1);
    EXPECT_TRUE(Place(replica).IsFinite());
  }
}

TEST_F(AIStates, MonsterSplitsAtItsFrameWhereThereIsGround) {
  // Frame 15 of the 30-frame clip comes after half a second.
  const std::string split =
      "/Split: {SplitState: {name: Split, animationStates: Once, delayFrame: 15, splitRadius: 99}}";
  const auto monster = Spawn({}, split);
  const auto info = std::make_shared<MonsterSpawnInfo>();
  info->networkID = monster->networkID();
  info->faction = Faction::Monster;
  monster->Init(Make<MonsterSpawner>(), info, std::nullopt);
  log.TakeErrors();  // It has no table row, and needs none.
  const auto state = Enter<SplitState>(monster, "Split");
  // The whole clip passes, but points 99 away are off the 60-wide floor, so no split happens.
  StepSeconds(1.2f);
  EXPECT_FALSE(monster->ContainsStatus(CharacterStatusMask::HasSplitted));

  state->splitRadius = 2.0f;
  Enter(monster, "Split");
  // 0.4 seconds are 12 frames, short of the 15; the next 0.2 bring it to 18.
  StepSeconds(0.4f);
  EXPECT_FALSE(monster->ContainsStatus(CharacterStatusMask::HasSplitted));
  StepSeconds(0.2f);
  EXPECT_TRUE(monster->ContainsStatus(CharacterStatusMask::HasSplitted));

  // A character that is no Monster cannot split, so the state reports this and finishes instead of
  // hanging.
  const auto misplaced = Enter(Spawn<FightableCharacter>({5, 0, 0}, split), "Split");
  Step();
  EXPECT_EQ(log.Take("is needed for"), 1);
  EXPECT_TRUE(misplaced->isFinished());
}

TEST_F(AIStates, PetDriftsAroundItsOwnerCatchesUpAndJumpsWhenLeftBehind) {
  const auto owner = SpawnOpponent({});
  owner->movementSpeed = 6.0f;
  // Without its capsule and gravity the pet can hover, as its follow point lies above the owner.
  const auto pet = Spawn<GuardianPet>({1, 1, 0}, R"(
CapsuleController: {enabled: false}
MoveAgentAI: {gravityEnabled: false}
/Drift:
  PatrolStateGPet: {name: Drift, animationStates: Loop, triggers: [GPetDistanceToOwnerTrigger, StateEndTrigger]}
  GPetDistanceToOwnerTrigger: {compareMode: GreaterThan, distance: 4, transitionState: Follow}
  StateEndTrigger: {transitionState: .}
/Follow:
  FollowStateGPet: {name: Follow, animationStates: Loop, triggers: ., followPoint: [1, 1, 2, 2]}
  StateEndTrigger: {transitionState: Drift}
)");
  pet->owner = owner;
  // The follow point is 1 away across the floor and 2 up. Place drops the height, so the two are
  // checked apart.
  const auto expectAtItsPoint = [&] {
    EXPECT_NEAR(Distance(Place(pet), Place(owner)), 1.0f, 0.21f);
    EXPECT_NEAR(pet->GetTransform().GetPosition().y - owner->GetTransform().GetPosition().y, 2.0f, 0.21f);
  };
  Enter<BaseState>(pet, "Drift");
  // Staying within 4 of the owner for 400 frames means that the distance trigger never fires; the
  // next line makes sure that the pet moved at all.
  EXPECT_FALSE(StepUntilState(pet, "Follow", 400));
  EXPECT_FALSE(Near(Place(pet), {1, 0, 0}, 0.1f));

  owner->moveAgent->TeleportSimple({10, 0, 0});
  ASSERT_TRUE(StepUntilState(pet, "Follow", 2));
  // It flies after the owner, so it must not have arrived within the first 50 frames.
  EXPECT_FALSE(StepUntilState(pet, "Drift", 50));
  ASSERT_TRUE(StepUntilState(pet, "Drift", 100));
  expectAtItsPoint();

  // The gap is now about 25, and being in place after two frames means that the pet jumped.
  owner->moveAgent->TeleportSimple({-15, 0, 0});
  Step(2);
  expectAtItsPoint();
}

TEST_F(AIStates, PetTakesItsOwnersCommandForAnotherAndHidesForItsTime) {
  // Row 1 turns the owner's "attack" into "hide" for the pet and sets the hiding time to 0.5
  // seconds.
  RunLua(R"(GuardianPetDataManager.InitPetLocalData{
    {guardianPetID = 1, hideTime = 0.5, srcCharacterCmd2 = "attack", dstCharacterCmd2 = "hide"}})");
  const auto owner = SpawnOpponent({});
  const auto pet = Spawn<GuardianPet>({5, 0, 0}, R"(
/Wait:
  IdleStateAI: {name: Wait, animationStates: Loop, triggers: .}
  CharacterCommandTrigger: {listeningCommand: hide, transitionState: Hide}
/Hide:
  IdleStateAI: {name: Hide, animationStates: Loop, triggers: .}
  GPetHideEndTrigger: {transitionState: Wait}
)");
  RoomStatic::RemoveCharacter(pet);  // It joins the room by itself.
  pet->Setup(owner, Eval<ScriptTable>("{guardianPetID = 1}"));
  Enter(pet, "Wait");
  owner->SendCharacterCommand({.command = "attack"});
  // 0.45 seconds are still within the hiding time; the next 0.15 make 0.6 and end it.
  StepSeconds(0.45f);
  EXPECT_EQ(pet->GetCurrentStateName(), "Hide");
  StepSeconds(0.15f);
  EXPECT_EQ(pet->GetCurrentStateName(), "Wait");
}

}  // namespace
}  // namespace quillmoor
