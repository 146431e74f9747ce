#include "statemachine/projectiles/projectile.hpp"

#include "characters/player/player.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/core/format.hpp"
#include "statemachine/projectiles/projectile_attack_states.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "support/battle_test.hpp"
#include "support/near.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

/// The state "Fly" of that class, which leads to "Dead" when it finishes or one of the further triggers fires.
std::string ProjectileYaml(const std::string& type, const std::string& fields, const std::string& trigger = "") {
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
  ProjectileTest() { Step(); }

  Ref<ProjectileController> Launch(const std::string& yaml) {
    const auto controller =
        Instantiate(MakeTemplate(yaml, sources), {0, 1, 0}, Quaternion())->GetComponent<ProjectileController>();
    controller->Setup(owner, target, {-4, 0, 0}, "Skill", 0, 0, 0);
    return controller;
  }

  static std::vector<Ref<ProjectileController>> Flying() {
    return SceneObject::GetComponentsInScenes<ProjectileController>();
  }

  Sources sources = {{"attacks.json", R"({"attackEffectItems": [{"id": 0}]})"},
                     {"curves.json", R"({"curveItems": [{"id": "Arc", "points": [{"x": 0, "y": 0, "z": 0},
                         {"x": 0, "y": 1, "z": 0.5}, {"x": 0, "y": 0, "z": 1}]}]})"}};
  Ref<FightableCharacter> owner =
      AddFighter({.name = "Owner", .faction = Faction::PlayerA, .attackEffects = R"({"id": 0})"});
  Ref<FightableCharacter> target = AddFighter({.name = "Target", .at = {8, 0, 0}});
};

TEST_F(ProjectileTest, EachMoveModeGoesItsWay) {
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
  target->Kill();
  Step(4);
  EXPECT_FALSE(second);
}

TEST_F(ProjectileTest, ItHitsThroughRealCollidersAndCanIgnoreAllButItsTarget) {
  const auto bystander = AddFighter({.name = "Bystander", .at = {4, 0, 0}});
  const std::string bolt =
      "duration: 1, speed: 10, moveMode: FollowTarget, autoTargetOffset: true, "
      "attackInfos: [{attackBoxType: Sphere, sphereRadius: 0.3}], onlyValidToTarget: ";
  Launch(ProjectileYaml("ProjectileState", bolt + "true"));
  StepSeconds(1.5f);
  EXPECT_EQ(bystander->curHP(), 1000.0);
  EXPECT_EQ(target->curHP(), 900.0);

  Launch(ProjectileYaml("ProjectileState", bolt + "false"));
  StepSeconds(1.5f);
  EXPECT_EQ(bystander->curHP(), 900.0);
  EXPECT_EQ(target->curHP(), 800.0);
}

TEST_F(ProjectileTest, ALoopingBoxOpensOnceMoreThanItsLoops) {
  Launch(ProjectileYaml("ProjectileState",
                        "duration: 3, moveMode: AttachToTargetOnce, attackInfos: [{attackBoxType: Sphere, startTime: "
                        "0.2, endTime: 0.4, loop: true, maxLoopTimes: 2, loopIntervalTime: 0.5}]"));
  StepSeconds(3.0f);
  EXPECT_EQ(target->curHP(), 700.0);
}

TEST_F(ProjectileTest, ABatchFansOutAndInheritsTheLaunch) {
  sources["Shard.yaml"] =
      ProjectileYaml("ProjectileMoveState", "duration: 9, projectileFXs: [{stateFXName: Glint, startTime: 99}]");
  const auto shell =
      Launch(ProjectileYaml("ProjectileState",
                            "duration: 0.2, batchProjectiles: [{projectile: Shard, count: 3, "
                            "directionMode: SymmetricalAngle, deltaAngle: 90, distanceMin: 1, distanceMax: 1}]"));
  std::set<std::string> effects;
  shell->projectile->CollectPreloadFXInfos(effects);
  EXPECT_THAT(effects, ElementsAre("Glint"));

  StepSeconds(0.5f);
  const auto shards = Flying();
  ASSERT_EQ(shards.size(), 3u);
  EXPECT_TRUE(Near(PositionOf(shards[0]), {0, 1, 1}));
  EXPECT_TRUE(Near(PositionOf(shards[1]), {1, 1, 0}));
  EXPECT_TRUE(Near(PositionOf(shards[2]), {-1, 1, 0}));
  EXPECT_EQ(shards[2]->target, target);
  EXPECT_EQ(shards[2]->characterStateName, "Skill");

  Destroy(owner->GetObject());
  Step(3);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(ProjectileTest, ThePreloadWalkEndsOnATemplateThatLaunchesItself) {
  const auto projectile = Launch(ProjectileYaml(
      "ProjectileState", "batchProjectiles: [{startTime: 9}], projectileFXs: [{stateFXName: Trail, startTime: 9}]"));
  projectile->GetComponentInChildren<ProjectileState>()->batchProjectiles[0].projectile =
      AssetRef<SceneObject>(projectile->GetObject().GetHandle());
  std::set<std::string> effects;
  projectile->projectile->CollectPreloadFXInfos(effects);
  EXPECT_THAT(effects, ElementsAre("Trail"));
}

TEST_F(ProjectileTest, ANewTargetAvoidsTheHistoryAsFarAsItMay) {
  const auto farther = AddFighter({.name = "Farther", .at = {12, 0, 0}});
  const auto pick = [&](const std::string& fields, std::vector<Ref<FightableCharacter>> history) {
    const auto projectile =
        Launch(ProjectileYaml("ProjectileMoveState", "duration: 9, overrideTarget: true, " + fields));
    projectile->historyTargets = std::move(history);
    Step();
    return projectile->target;
  };
  EXPECT_EQ(pick("", {target}), target);
  EXPECT_EQ(pick("historyTargetsFilterMode: ExcludeHistoryTargets", {target}), farther);
  EXPECT_EQ(pick("historyTargetsFilterMode: ExcludeHistoryTargets", {target, farther}), target);
  EXPECT_FALSE(pick("historyTargetsFilterMode: ForceExcludeHistoryTargets", {target, farther}));
  EXPECT_EQ(pick("targetFindType: Friend", {}), owner);
}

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

TEST_F(ProjectileTest, AnAreaGivesItsEffectOnceForEachStay) {
  DefineEffect("Slow");
  Launch(ProjectileYaml("ProjectileStatusEffectState",
                        "duration: 2, targetType: OwnerOpponent, detectionRadius: 3, effectName: Slow, removeOnAway: "
                        "true, awayThreshold: 2, removeOnEnd: true"));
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

TEST_F(ProjectileTest, AnEffectThatLandsOnTheOwnerCanUnlockAnotherArea) {
  DefineEffect("Blessed");
  DefineEffect("Cursed");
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
  totem->Kill();
  EXPECT_FALSE(owner->ContainsStatusEffect("Ward"));
}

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
