/*
 * Launches projectiles described by small YAML templates among live fighters, and checks where
 * they fly, whom they hit, which status effects they give and what ends them. A test composes the
 * template text, has the fixture instantiate it and hand over owner and target, then steps the
 * world and reads positions, health and effects. A reference to a projectile turns false once its
 * object is gone, which is how the tests see an ending. Some tests change fields directly after
 * the launch, and do so before the next step.
 */
#include "statemachine/projectiles/projectile.hpp"

#include "characters/player/player.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/core/format.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "statemachine/projectiles/projectile_attack_states.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "statemachine/projectiles/projectile_triggers.hpp"
#include "statemachine/triggers/condition_triggers.hpp"
#include "support/battle_test.hpp"
#include "support/near.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

/// The state "Fly" of that class, which leads to "Dead" when it finishes or one of the further triggers fires.
std::string ProjectileYaml(const std::string& type, const std::string& fields, const std::string& trigger = "") {
  // With no trigger given, the last two placeholders become empty and leave a trailing comma,
  // which YAML allows in flow lists and maps. Otherwise the name goes in twice: into the trigger
  // list of Fly, and as the component that leads to Dead. The braces are single here because this
  // text is an argument of Format, not its pattern.
  const std::string trigger2 = trigger.empty() ? "" : trigger + ": {transitionState: /Dead}";
  return Format(R"({{
    Projectile: {{}}, ProjectileController: {{attackEffectsJsonData: attacks.json}},
    AnimCurveManager: {{curveItemsJsonData: curves.json}},
    AIBehaviors: {{initialState: /Fly, states: [/Fly, /Dead]}},
    /Fly: {{{0}: {{name: Fly, triggers: [StateEndTrigger, {2}], {1}}}, StateEndTrigger: {{transitionState: /Dead}}, {3}}},
    /Dead: {{ProjectileDeadState: {{name: Dead}}}}}})",
                type, fields, trigger, trigger2);
}

/// The owner stands at the origin, and its opponent 8 to the side. Projectiles start at (0, 1, 0), facing along z.
class ProjectileTest : public BattleTest {
 protected:
  // Member initializers run before this body, so the owner and the target already exist when the
  // world takes this step.
  ProjectileTest() { Step(); }

  // The template is built from the sources as they stand at the call, so a further file such as
  // Shard.yaml has to be added to them beforehand.
  Ref<ProjectileController> Launch(const std::string& yaml) {
    const auto controller =
        Instantiate(MakeTemplate(yaml, sources), {0, 1, 0}, Quaternion())->GetComponent<ProjectileController>();
    // The initial target position lies at x = -4, opposite the living target at x = 8, so a mode
    // that aims at the stored point can be told from one that aims at the fighter.
    controller->Setup(owner, target, {-4, 0, 0}, "Skill", 0, 0, 0);
    return controller;
  }

  // This also finds projectiles that another projectile has launched, to which a test holds no
  // reference.
  static std::vector<Ref<ProjectileController>> Flying() {
    return SceneObject::GetComponentsInScenes<ProjectileController>();
  }

  // The arc runs from 0 to 1 along z and reaches height 1 halfway, so a state can stretch it to a
  // real distance and height.
  Sources sources = {{"attacks.json", R"({"attackEffectItems": [{"id": 0}]})"},
                     {"curves.json", R"({"curveItems": [{"id": "Arc", "points": [{"x": 0, "y": 0, "z": 0},
                         {"x": 0, "y": 1, "z": 0.5}, {"x": 0, "y": 0, "z": 1}]}]})"}};
  Ref<FightableCharacter> owner =
      AddFighter({.name = "Owner", .faction = Faction::PlayerA, .attackEffects = R"({"id": 0})"});
  Ref<FightableCharacter> target = AddFighter({.name = "Target", .at = {8, 0, 0}});
};

// With speed 2 a straight flight covers 2 units in the second. An acceleration of -4 gives 2 * 1 -
// 4 * 1 / 2 = 0, back at the start. Turning by 180 degrees in that second draws a half circle of
// length 2, whose diameter 4 / pi = 1.27 is the sideways offset, with the sign given by rotType.
TEST_F(ProjectileTest, EachMoveModeGoesItsWay) {
  // The expected places are in world space. Aiming at the initial position leads from x = 0
  // towards -4 and so to -2 after a second, while attaching to the target puts the projectile at x
  // = 8, which speed 2 could not have reached.
  const std::pair<const char*, Vector3> afterOneSecond[] = {
      {"moveMode: MoveForward", {0, 1, 2}},
      {"moveMode: MoveForward, acceleration: -4", {0, 1, 0}},
      {"moveMode: MoveForward, rotSpeed: 180, endTime: 9", {1.27f, 1, 0}},
      {"moveMode: MoveForward, rotSpeed: 180, endTime: 9, rotType: Anticlockwise", {-1.27f, 1, 0}},
      {"moveMode: FollowTarget, autoTargetOffset: true", {2, 1, 0}},
      {"moveMode: MoveForwardToTarget, targetOffset: [0, 1, 0]", {2, 1, 0}},
      {"moveMode: MoveForwardToTargetInitPos, targetOffset: [0, 1, 0]", {-2, 1, 0}},
      {"moveMode: AttachToTargetOnce", {8, 0, 0}},
      {"moveMode: AttachToTarget, targetOffset: [0, 3, 0]", {8, 3, 0}},
      {"moveMode: PlaceToTargetInitPos", {-4, 0, 0}},
      {"moveMode: AttachToOwner, targetOffset: [0, 2, 0]", {0, 2, 0}},
      {"moveMode: FollowOwner, targetOffset: [0, 1, -2], finishMoveInEndDistance: false", {0, 1, -1}},
      {"moveMode: MoveForward, alwaysOnGround: true", {0, 0.1f, 2}},
  };
  for (const auto& [fields, end] : afterOneSecond) {
    const auto projectile =
        Launch(ProjectileYaml("ProjectileMoveState", "duration: 1.2, speed: 2, " + std::string(fields)));
    StepSeconds(1.0f);
    EXPECT_TRUE(Near(PositionOf(projectile), end, 0.2f)) << fields;
    // By now 1.5 seconds have passed and the duration of 1.2 is over, so StateEndTrigger has led
    // to Dead and the object is gone.
    StepSeconds(0.5f);
    EXPECT_FALSE(projectile) << fields;
  }
}

TEST_F(ProjectileTest, ACurveIsStretchedToTheTargetAndEndsWithItsDeath) {
  const std::string lob = ProjectileYaml(
      "ProjectileCurveState",
      "curveID: Arc, curveTarget: AttackTarget, heightScale: 3, calculateDurationBySpeed: true, speed: 8");
  const auto projectile = Launch(lob);
  StepSeconds(0.5f);
  EXPECT_TRUE(Near(PositionOf(projectile), {4, 3.5f, 0}, 0.4f));
  StepSeconds(0.5f);
  EXPECT_TRUE(Near(PositionOf(projectile), {8, 0, 0}, 0.4f));

  const auto second = Launch(lob);
  Step(4);
  // The target dies while the second lob is on its way, and the curve ends with it instead of
  // flying on to where the target stood.
  target->Kill();
  Step(4);
  EXPECT_FALSE(second);
}

TEST_F(ProjectileTest, ItHitsThroughRealCollidersAndCanIgnoreAllButItsTarget) {
  const auto bystander = AddFighter({.name = "Bystander", .at = {4, 0, 0}});
  // At speed 10 the bolt can cover 10 units in its one second, enough to pass the bystander at 4
  // and reach the target at 8. Fighters start with 1000 health and a hit takes 100, so the
  // expected values count the hits.
  const std::string bolt =
      "duration: 1, speed: 10, moveMode: FollowTarget, autoTargetOffset: true, "
      "attackInfos: [{attackBoxType: Sphere, sphereRadius: 0.3}], onlyValidToTarget: ";
  Launch(ProjectileYaml("ProjectileState", bolt + "true"));
  StepSeconds(1.5f);
  EXPECT_EQ(bystander->curHP(), 1000.0);
  EXPECT_EQ(target->curHP(), 900.0);

  // Health carries over from the first bolt: the target goes from 900 to 800, and the bystander
  // now loses its first 100.
  Launch(ProjectileYaml("ProjectileState", bolt + "false"));
  StepSeconds(1.5f);
  EXPECT_EQ(bystander->curHP(), 900.0);
  EXPECT_EQ(target->curHP(), 800.0);
}

// At speed 8 the bolt has come about 6 units after 0.75 seconds, still short of the target at 8.
// After 1.65 seconds it would have come 13.2 units, past the body at 11, and its duration of 2
// would not be over. Its absence by then, with the body behind unhurt, is therefore the work of
// the trigger.
TEST_F(ProjectileTest, ItsCollisionTriggerEndsItAtTheFirstBody) {
  const auto behind = AddFighter({.name = "Behind", .at = {11, 0, 0}});
  const auto bolt =
      Launch(ProjectileYaml("ProjectileState",
                            "duration: 2, speed: 8, moveMode: MoveForwardToTarget, autoTargetOffset: true, "
                            "attackInfos: [{attackBoxType: Sphere, sphereRadius: 0.3}]",
                            "CollisionControllerTrigger"));
  // With every bit set, the mask leaves out no kind of body. It is changed before the first step
  // of the flight.
  bolt->GetComponentInChildren<CollisionControllerTrigger>()->collisionMask = static_cast<CollisionMask>(~0);
  StepSeconds(0.75f);
  EXPECT_TRUE(bolt);
  StepSeconds(0.9f);
  EXPECT_FALSE(bolt);
  EXPECT_EQ(target->curHP(), 900.0);
  EXPECT_EQ(behind->curHP(), 1000.0);
}

// maxLoopTimes counts the repeats after the first opening, so 2 gives 1 + 2 = 3 openings. Each
// lands one hit of 100, which takes the target from 1000 to 700.
TEST_F(ProjectileTest, ALoopingBoxOpensOnceMoreThanItsLoops) {
  Launch(ProjectileYaml("ProjectileState",
                        "duration: 3, moveMode: AttachToTargetOnce, attackInfos: [{attackBoxType: Sphere, startTime: "
                        "0.2, endTime: 0.4, loop: true, maxLoopTimes: 2, loopIntervalTime: 0.5}]"));
  StepSeconds(3.0f);
  EXPECT_EQ(target->curHP(), 700.0);
}

// The shell ends after 0.2 seconds and the shards last 9, so half a second later the scene holds
// just the three shards. A deltaAngle of 90 sends them to 0, 90 and -90 degrees in that order, and
// a distance fixed at 1 puts them at z = 1, x = 1 and x = -1.
TEST_F(ProjectileTest, ABatchFansOutAndInheritsTheLaunch) {
  sources["Shard.yaml"] =
      ProjectileYaml("ProjectileMoveState", "duration: 9, projectileFXs: [{stateFXName: Glint, startTime: 99}]");
  const auto shell =
      Launch(ProjectileYaml("ProjectileState",
                            "duration: 0.2, batchProjectiles: [{projectile: Shard, count: 3, "
                            "directionMode: SymmetricalAngle, deltaAngle: 90, distanceMin: 1, distanceMax: 1}]"));
  // The walk goes from the shell through its batch into the Shard template. It collects what is
  // declared, not what will be played: Glint would start at 99 seconds, long after the shard's 9
  // are over.
  std::set<std::string> effects;
  shell->projectile->CollectPreloadFXInfos(effects);
  EXPECT_THAT(effects, ElementsAre("Glint"));

  StepSeconds(0.5f);
  const auto shards = Flying();
  // The indexing below needs three entries, so a wrong count has to stop the test here.
  ASSERT_EQ(shards.size(), 3u);
  EXPECT_TRUE(Near(PositionOf(shards[0]), {0, 1, 1}));
  EXPECT_TRUE(Near(PositionOf(shards[1]), {1, 1, 0}));
  EXPECT_TRUE(Near(PositionOf(shards[2]), {-1, 1, 0}));
  EXPECT_EQ(shards[2]->target, target);
  EXPECT_EQ(shards[2]->characterStateName, "Skill");

  // The shards have most of their 9 seconds left, so it is the loss of their owner's object that
  // clears them away.
  Destroy(owner->GetObject());
  Step(3);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(ProjectileTest, ThePreloadWalkEndsOnATemplateThatLaunchesItself) {
  const auto projectile = Launch(ProjectileYaml(
      "ProjectileState", "batchProjectiles: [{startTime: 9}], projectileFXs: [{stateFXName: Trail, startTime: 9}]"));
  // The batch is pointed at the projectile's own object. A walk that followed batches without
  // noticing where it had already been would never return.
  projectile->GetComponentInChildren<ProjectileState>()->batchProjectiles[0].projectile =
      AssetRef<SceneObject>(projectile->GetObject().GetHandle());
  std::set<std::string> effects;
  projectile->projectile->CollectPreloadFXInfos(effects);
  EXPECT_THAT(effects, ElementsAre("Trail"));
}

// Two opponents are in reach of the choice, at 8 and at 12. Without a filter the history does not
// count and the one at 8 is taken. ExcludeHistoryTargets passes over former targets while somebody
// else is left, and falls back on them when nobody is; ForceExcludeHistoryTargets leaves the
// projectile without a target instead.
TEST_F(ProjectileTest, ANewTargetAvoidsTheHistoryAsFarAsItMay) {
  const auto farther = AddFighter({.name = "Farther", .at = {12, 0, 0}});
  const auto pick = [&](const std::string& fields, std::vector<Ref<FightableCharacter>> history) {
    const auto projectile =
        Launch(ProjectileYaml("ProjectileMoveState", "duration: 9, overrideTarget: true, " + fields));
    // The history must be in place before this step, in which the state looks for its new target.
    projectile->historyTargets = std::move(history);
    Step();
    return projectile->target;
  };
  EXPECT_EQ(pick("", {target}), target);
  EXPECT_EQ(pick("historyTargetsFilterMode: ExcludeHistoryTargets", {target}), farther);
  EXPECT_EQ(pick("historyTargetsFilterMode: ExcludeHistoryTargets", {target, farther}), target);
  EXPECT_FALSE(pick("historyTargetsFilterMode: ForceExcludeHistoryTargets", {target, farther}));
  // The owner counts among its own friends, and here it is the one friend there is.
  EXPECT_EQ(pick("targetFindType: Friend", {}), owner);
}

// The three flights differ in their trigger alone. The death of the target must end homing and
// spare loyal; the death of the owner must then end loyal and spare free, whose 9 seconds are not
// over.
TEST_F(ProjectileTest, TriggersEndItWithItsOwnerOrTarget) {
  const auto flight = [&](const char* trigger) {
    return Launch(ProjectileYaml("ProjectileMoveState", "duration: 9, speed: 1, moveMode: FollowTarget", trigger));
  };
  const auto loyal = flight("ProjectileOwnerDeadTrigger"), homing = flight("ProjectileTargetDeadTrigger"),
             free = flight("");
  Step(3);
  target->Kill();
  Step(3);
  EXPECT_TRUE(loyal && !homing);
  owner->Kill();
  Step(3);
  EXPECT_TRUE(!loyal && free);
}

TEST_F(ProjectileTest, ADodgeOfItsOwnerOrTargetIsNoDeath) {
  const auto flight = [&](const char* trigger) {
    return Launch(ProjectileYaml("ProjectileMoveState",
                                 "duration: 9, speed: 2, moveMode: FollowTarget, autoTargetOffset: true", trigger));
  };
  // Fighters with this status are still alive, so neither trigger may fire, and the homing flight
  // must keep going towards the target: 2 units in one second.
  for (const auto& dodger : {owner, target}) dodger->AddStatus(CharacterStatusMask::IgnoreAttackDetection);
  const auto loyal = flight("ProjectileOwnerDeadTrigger"), homing = flight("ProjectileTargetDeadTrigger");
  StepSeconds(1.0f);
  EXPECT_TRUE(loyal);
  // The position is read through this reference next, so a missing projectile has to stop the
  // test.
  ASSERT_TRUE(homing);
  EXPECT_TRUE(Near(PositionOf(homing), {2, 1, 0}, 0.2f));
}

TEST_F(ProjectileTest, TriggersTellWhoseItIsAndWhenThatHeroLeaves) {
  const auto hero = AddHero({.name = "Hero", .at = {-3, 0, 0}});
  // Launching through the lambda below overwrites the fixture's owner, so both original fighters
  // are remembered here first.
  const auto ally = owner, enemy = target;
  const auto flight = [&](Ref<FightableCharacter> launcher, const char* trigger) {
    owner = launcher;
    return Launch(ProjectileYaml("ProjectileMoveState", "duration: 9", trigger));
  };
  // Tells for the hero, the ally and the enemy, in this order, whether the trigger has ended their
  // projectile. The duration of 9 seconds keeps an ordinary ending out of the answer.
  const auto endsFor = [&](ProjectileOwnedByTrigger::OwnedByTarget owners) {
    std::vector<bool> ended;
    for (const auto& launcher : {Ref<FightableCharacter>(hero), ally, enemy}) {
      const auto projectile = flight(launcher, "ProjectileOwnedByTrigger");
      projectile->GetComponentInChildren<ProjectileOwnedByTrigger>()->ownedByTargets = owners;
      Step(3);
      ended.push_back(!projectile);
    }
    return ended;
  };
  using enum ProjectileOwnedByTrigger::OwnedByTarget;
  EXPECT_THAT(endsFor(LocalPlayer), ElementsAre(true, false, false));
  EXPECT_THAT(endsFor(LocalPlayer | LocalPlayerFriend), ElementsAre(true, true, false));
  EXPECT_THAT(endsFor(LocalPlayerOpponent), ElementsAre(false, false, true));

  const auto own = flight(hero, "ProjectileOwnerSwitchDownTrigger"),
             others = flight(ally, "ProjectileOwnerSwitchDownTrigger");
  Step(2);
  // The message carries two players and the trigger answers to the second. With the hero in first
  // place the projectile stays; with the hero in second place its own projectile ends, while that
  // of the ally flies on.
  Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_SWICTHED2, hero, Ref<Player>());
  Step(3);
  EXPECT_TRUE(own);
  Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_SWICTHED2, Ref<Player>(), hero);
  Step(3);
  EXPECT_TRUE(!own && others);
}

// The number of puppets stands on the left of the comparison. With two of them, LessThanOrEquals
// with 1 asks whether 2 <= 1 and fails, and GreaterThanOrEquals with 3 asks whether 2 >= 3 and
// fails as well.
TEST_F(ProjectileTest, APuppetCountTriggerComparesTheNumberOfSubordinates) {
  const auto summoner = AddFighter({.name = "Summoner",
                                    .states = {{"Watch", "CharacterBaseState", "triggers: [PuppetCountTrigger]",
                                                "PuppetCountTrigger: {transitionState: /States/Idle}"}}});
  for (int i = 0; i < 2; ++i) summoner->AddSubordinate(AddFighter({.name = Format("Puppet{0}", i)}));
  const auto trigger = summoner->GetComponentInChildren<PuppetCountTrigger>();
  using enum PuppetCountTrigger::Mode;
  const std::tuple<PuppetCountTrigger::Mode, int, bool> cases[] = {
      {Equals, 2, true},
      {Equals, 1, false},
      {LessThanOrEquals, 2, true},
      {LessThanOrEquals, 1, false},
      {GreaterThanOrEquals, 2, true},
      {GreaterThanOrEquals, 3, false},
  };
  for (const auto& [mode, count, passes] : cases) {
    trigger->mode = mode;
    trigger->expectedCount = count;
    // A case that passed has left the summoner in Idle, so each case begins by entering Watch
    // again.
    summoner->ChangeStateByName("Watch");
    Step(2);
    EXPECT_EQ(summoner->GetCurrentStateName(), passes ? "Idle" : "Watch") << static_cast<int>(mode) << " " << count;
  }
}

// While it runs, the area keeps one handler on the owner's onBuffAdded. Destroying its object must
// take that handler away, or a later effect would call into a state that is gone. It is not the
// regular end of the state, however, so removeOnEnd does not take Blessed off.
TEST_F(ProjectileTest, AnAreaThatIsDestroyedStopsListeningAndLeavesItsEffectOn) {
  DefineEffect("Blessed");
  const std::size_t handlers = owner->onBuffAdded.Size();
  const auto area = Launch(ProjectileYaml("ProjectileMultiStatusEffectState",
                                          "duration: 9, projectileName: Circle, stateBuffInfos: [{targetType: "
                                          "OwnerFriend, detectionRadius: 3, effectName: Blessed, "
                                          "removeOnEnd: true}]"));
  Step(3);
  ASSERT_EQ(owner->onBuffAdded.Size(), handlers + 1);
  Destroy(area->GetObject());
  Step();
  EXPECT_EQ(owner->onBuffAdded.Size(), handlers);
  EXPECT_TRUE(owner->ContainsStatusEffect("Blessed"));
}

TEST_F(ProjectileTest, ARingAndARectangleCountTheBodyAndANewLifeIsANewStay) {
  DefineEffect("Slow");
  target->bodyRadius = 0.5f;
  const char* ring = "detectShape: Ring, detectionRingMin: 2, detectionRingMax: 4";
  const char* strip = "detectShape: Rectangle, detectionRect: [1, 4]";
  // The ring wants the whole body inside: with radius 0.5, a body at 3 spans 2.5 to 3.5, but at
  // 3.8 it reaches 4.3 and at 2 it begins at 1.5. The strip, 1 to either side and 4 ahead, is
  // content with a touch: 1.4 - 0.5 = 0.9 and 4.4 - 0.5 = 3.9 are in, 1.6 - 0.5 = 1.1 and 4.6 -
  // 0.5 = 4.1 are out. Its two axes are compared separately, since the first place is 0.57 from
  // the strip's corner, more than the radius.
  const std::tuple<const char*, Vector3, bool> cases[] = {
      {ring, {3, 0, 0}, true},        {ring, {3.8f, 0, 0}, false},  {ring, {2, 0, 0}, false},
      {strip, {1.4f, 0, 4.4f}, true}, {strip, {1.6f, 0, 3}, false}, {strip, {0, 0, 4.6f}, false},
  };
  for (const auto& [shape, place, inside] : cases) {
    target->moveAgent->TeleportSimple(place);
    const auto area = Launch(ProjectileYaml(
        "ProjectileStatusEffectState", Format("duration: 9, targetType: OwnerOpponent, effectName: Slow, {0}", shape)));
    Step(3);
    EXPECT_EQ(target->ContainsStatusEffect("Slow"), inside) << shape << " at " << place.x;

    // The target has not left, so the area does not give the effect a second time after it was
    // taken off.
    target->RemoveStatusEffect("Slow");
    Step(3);
    EXPECT_FALSE(target->ContainsStatusEffect("Slow"));
    // Despawning ends the stay. The respawned target counts as a new arrival, although the area
    // and the place are the same.
    target->OnDespawned();
    target->OnSpawned();
    target->moveAgent->TeleportSimple(place);
    Step(3);
    EXPECT_EQ(target->ContainsStatusEffect("Slow"), inside) << shape << " at " << place.x;
    // The area would last 9 seconds, so it is removed at once to keep it out of the next case.
    DestroyImmediate(area->GetObject());
    target->RemoveStatusEffect("Slow");
  }
}

// The target is caught at a distance of 3 but let go only beyond 3 + awayThreshold 2 = 5, so at 5
// it is still slowed and at 6 no longer. The gap keeps a fighter on the edge from gaining and
// losing the effect over and over.
TEST_F(ProjectileTest, AnAreaGivesItsEffectOnceForEachStay) {
  DefineEffect("Slow");
  Launch(ProjectileYaml("ProjectileStatusEffectState",
                        "duration: 2, targetType: OwnerOpponent, detectionRadius: 3, effectName: Slow, removeOnAway: "
                        "true, awayThreshold: 2, removeOnEnd: true"));
  // The answer depends on where the target stood before, so the calls below must keep their order.
  const auto isSlowedAt = [&](float x) {
    target->moveAgent->TeleportSimple({x, 0, 0});
    Step(3);
    return target->ContainsStatusEffect("Slow");
  };
  EXPECT_FALSE(isSlowedAt(4));
  EXPECT_TRUE(isSlowedAt(3));
  EXPECT_TRUE(isSlowedAt(5));
  EXPECT_FALSE(isSlowedAt(6));
  EXPECT_TRUE(isSlowedAt(2));
  StepSeconds(2.0f);
  EXPECT_FALSE(target->ContainsStatusEffect("Slow"));
  EXPECT_FALSE(owner->ContainsStatusEffect("Slow"));
}

TEST_F(ProjectileTest, AFilteredAreaCountsItsTimerTwiceAndItsFilterFindsNobody) {
  DefineEffect("Slow");
  const auto area = [&](const char* fields) {
    return Launch(ProjectileYaml("ProjectileStatusEffectStateEx",
                                 Format("duration: 9, detectionRadius: 10, effectName: Slow, {0}", fields)));
  };
  area("targetType: LocalPlayer");
  Step(4);
  EXPECT_FALSE(target->ContainsStatusEffect("Slow")) << "The filter has no character to work from";

  // Out at 20 the target is beyond the radius of 10, and the first detection comes back empty.
  // Moved in to 8, it has to wait for the next one, which falls after the 14th step from the
  // launch and no later than the 20th.
  target->moveAgent->TeleportSimple({20, 0, 0});
  area("targetType: OwnerOpponent, detectInterval: 1");
  Step(4);
  target->moveAgent->TeleportSimple({8, 0, 0});
  Step(10);
  EXPECT_FALSE(target->ContainsStatusEffect("Slow"));
  Step(6);
  EXPECT_TRUE(target->ContainsStatusEffect("Slow"));
}

TEST_F(ProjectileTest, AnEffectThatLandsOnTheOwnerCanUnlockAnotherArea) {
  DefineEffect("Blessed");
  DefineEffect("Cursed");
  // By this rule, projectiles named Circle also give Cursed once Blessed is on their owner. The
  // launched YAML mentions Blessed alone, so Cursed on the target shows that the rule was applied,
  // and it goes when the area ends.
  StatusEffectDataManager::InitEffectStateBuff(Eval<ScriptTable>(
      "{{requiredBuff = 'Blessed', targetType = 2, effectName = 'Cursed', affectProjectiles = {'Circle'}}}"));
  Launch(ProjectileYaml("ProjectileMultiStatusEffectState",
                        "duration: 1, projectileName: Circle, stateBuffInfos: [{targetType: OwnerFriend, "
                        "detectionRadius: 10, effectName: Blessed, removeOnEnd: true}]"));
  Step(4);
  EXPECT_TRUE(owner->ContainsStatusEffect("Blessed"));
  EXPECT_TRUE(target->ContainsStatusEffect("Cursed"));
  StepSeconds(1.5f);
  EXPECT_FALSE(target->ContainsStatusEffect("Cursed"));
}

// The startFrame of 5 is still ahead after 4 updates and has passed after 10. Taken off then, the
// ward is still missing at update 20 and back by update 30, since the interval of 20 runs from the
// first time it was given and not from its removal.
TEST_F(ProjectileTest, ATotemRenewsItsEffectOnlyWhenItsIntervalComesRound) {
  DefineEffect("Ward");
  const auto totem = AddFighter({.name = "Totem",
                                 .faction = Faction::PlayerA,
                                 .at = {1, 0, 0},
                                 .states = {{"Idle", "PuppetMultiStatusEffectState",
                                             "stateBuffInfos: [{effectName: Ward, detectionRadius: 2, startFrame: 5, "
                                             "executionMode: Loop, interval: 20, removeOnEnd: true}]",
                                             "", 60.0f}}});
  Step(4);
  EXPECT_FALSE(owner->ContainsStatusEffect("Ward"));
  Step(6);
  EXPECT_TRUE(owner->ContainsStatusEffect("Ward"));
  EXPECT_FALSE(totem->ContainsStatusEffect("Ward"));

  owner->RemoveStatusEffect("Ward");
  Step(10);
  EXPECT_FALSE(owner->ContainsStatusEffect("Ward"));
  Step(10);
  EXPECT_TRUE(owner->ContainsStatusEffect("Ward"));
  // No step follows the kill: the state ends within this call, and removeOnEnd takes the ward off
  // with it.
  totem->Kill();
  EXPECT_FALSE(owner->ContainsStatusEffect("Ward"));
}

TEST_F(ProjectileTest, ALoopingTotemIsDueOnlyOnceMoreFramesThanItsIntervalHavePassed) {
  DefineEffect("Ward");
  AddFighter({.name = "Totem",
              .faction = Faction::PlayerA,
              .at = {1, 0, 0},
              .states = {{"Idle", "PuppetMultiStatusEffectState",
                          "stateBuffInfos: [{effectName: Ward, detectionRadius: 2, executionMode: Loop, interval: 10}]",
                          "", 60.0f}}});
  // Taking the ward off at once lets every due update put it on again.
  std::vector<int> applied;
  // Forty updates have room for four applications, as a fifth would come at 34 + 11 = 45.
  for (int update = 1; update <= 40; ++update) {
    Step();
    if (!owner->ContainsStatusEffect("Ward")) continue;
    applied.push_back(update);
    owner->RemoveStatusEffect("Ward");
  }
  // Each step moves the clip on by one frame, the first one too: once at the start, then 11 frames after each time.
  EXPECT_THAT(applied, ElementsAre(1, 12, 23, 34));
}

// The object has a projectile state but no ProjectileController. The state must report that and
// finish early, though its duration is 9, instead of working on a controller that is not there.
TEST_F(ProjectileTest, AStateWithoutAControllerComplainsAndFinishes) {
  const auto stray = MakeObject(
      "{AIBehaviors: {initialState: ProjectileCurveState, states: [ProjectileCurveState]}, ProjectileCurveState: "
      "{duration: 9}}");
  Step(3);
  EXPECT_EQ(log.Take("is needed for"), 2);
  EXPECT_TRUE(stray->GetComponent<ProjectileCurveState>()->isFinished());
}

}  // namespace
}  // namespace quillmoor
