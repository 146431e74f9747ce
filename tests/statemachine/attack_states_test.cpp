/*
 * Runs attack states on a character and checks what they do at given animation frames: whom they
 * aim at, when they hit, what they launch and what they leave behind on exit. Typically a test
 * describes a monster in short text, puts opponents around it, enters the state by name and
 * advances whole frames, then compares positions, yaw, hit points and spawned objects with values
 * worked out by hand. Frame counts carry the meaning: after entry, n steps have shown frames 0 to
 * n - 1, and 32 steps make a second, so changing either shifts many expected numbers.
 */
#include "characters/npc/monster.hpp"
#include "characters/player/player.hpp"
#include "content/resources/resource_manager.hpp"
#include "foundation/settings/game_settings.hpp"
#include "render/effects/fx_manager.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/room/room.hpp"
#include "statemachine/fighting/attack_multiple_state_ex.hpp"
#include "statemachine/fighting/attack_timing_triggers.hpp"
#include "statemachine/fighting/npc/attack_state_ai.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "support/battle_test.hpp"
#include "support/near.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

/// A monster at the origin, looking along +z.
class AttackStatesTest : public BattleTest {
 protected:
  // Gives the shared `monster` one state, named Attack, of the given type and fields; `components`
  // goes in beside it, which is how a trigger gets its settings. Bolt and the Lunge curve, which
  // runs 4 units along z, are there even if a test names neither. `monster` must not be read
  // before this call.
  void AddMonster(const std::string& type, const std::string& fields, const std::string& components = {}) {
    monster = AddFighter({
        .name = "Monster",
        .states = {{"Attack", type, fields, components}},
        .components = "AnimCurveManager: {curveItemsJsonData: curves.json}, /Mouth: {position: [0, 1.5, 0]}",
        .sources =
            {{"Bolt.yaml", "ProjectileController:"},
             {"curves.json",
              R"({"curveItems": [{"id": "Lunge", "points": [{"x": 0, "y": 0, "z": 0}, {"x": 0, "y": 0, "z": 4}]}]})"}},
    });
    // Shots leave from this child, 1.5 above the monster's origin, unless they are placed on the
    // ground.
    monster->projectileLaunchPoint = monster->GetTransform().Find("Mouth");
    Step(2);
  }
  // The counter gives each opponent its own name. The faction has to be hostile to the monster's,
  // or a filter for Opponent would pass it over.
  Ref<FightableCharacter> AddFoe(Vector3 at) {
    return AddFighter(
        {.name = Format("Foe{0}", ++foeCount), .faction = Faction::PlayerA, .at = at, .damage = "backAttackAngle: 0"});
  }
  /// Afterwards, the next `Step` shows frame 0.
  void Attack() { monster->ChangeStateByName("Attack"); }
  // A left turn may come back as 270 degrees; DeltaAngle brings it into -180 to 180, so looking
  // along -x reads as -90.
  static float Yaw(Ref<Component> component) {
    return Math::DeltaAngle(0.0f, component->GetTransform().GetEulerAngles().y);
  }
  // The bolts come in the order of their launch, on which tests rely when they index the result.
  // Each call searches the room again, so a list taken before a `Step` lacks later bolts.
  std::vector<Ref<ProjectileController>> Bolts() const { return room->GetComponentsInChildren<ProjectileController>(); }

  // Effects load in the background, so a sign is not there in the frame that first asks for it.
  // The tag in the package is what `SignCount` looks for.
  void EnableEffects() {
    facade->AddManager<ResourceManager>(ManagerName::Resource);
    InstallPackage({{"effect/Sign.yaml", "tag: Sign"}});
    GameSettings::playFX = true;
  }
  static std::size_t SignCount() { return SceneObject::FindAllWithTag("Sign").size(); }

  Ref<FightableCharacter> monster;
  int foeCount = 0;
};

TEST_F(AttackStatesTest, MonsterFacesWarnsAndStrikes) {
  EnableEffects();
  AddMonster("AttackStateAI",
             "rotationSpeed: 320, enableSign: true, signInfo: {baseFX: {stateFXName: Sign}, targetMode: AttackTarget, "
             "followEndFrame: 16, endFrame: 20},"
             "attackInfos: [{boxSize: [1, 2, 4], startFrame: 20, endFrame: 24}]");
  // The turn runs on time and goes on while the animation stands still: 320 / 32 = 10 degrees a
  // step, so 40 after four. Meanwhile the sign can load without the attack reaching endFrame 20.
  settings->animationOptions.animationSpeed = 0;
  const auto near = AddFoe({3, 0, 0}), far = AddFoe({0, 0, 3.5f});
  Attack();
  Step(4);
  EXPECT_NEAR(Yaw(monster), 40, 0.1);
  ASSERT_TRUE(WaitUntil([&] { return SignCount() == 1; }));

  settings->animationOptions.animationSpeed = 1;
  Attack();
  // A quarter turn needs nine steps, so ten complete it. The foe at 3 is chosen over the one at
  // 3.5.
  Step(10);
  FXManager::Instance().Update();
  const Ref<SceneObject> sign = SceneObject::FindWithTag("Sign");
  EXPECT_TRUE(Near(sign->GetTransform().GetPosition(), PositionOf(near)));
  EXPECT_NEAR(Yaw(monster), 90, 0.1);

  // Frames 0 to 17 have now been shown, which is past followEndFrame 16. The manual update after
  // the foe's move gives the sign its chance to follow, and it must not take it.
  Step(8);
  near->GetTransform().SetPosition({3, 0, 0.5f});
  FXManager::Instance().Update();
  EXPECT_NEAR(sign->GetTransform().GetPosition().z, 0, 1e-3) << "It has stopped following";
  // This shows frames 18 to 25, so the box of frames 20 to 24 has struck and the sign has ended at
  // 20. The foe, half a unit aside, is still hit and loses 100 of its 1000.
  Step(8);
  EXPECT_EQ(SignCount(), 0u);
  EXPECT_NEAR(Yaw(monster), 90, 0.1) << "It aims at where the target stood";
  EXPECT_EQ(near->curHP(), 900);
  EXPECT_EQ(far->curHP(), 1000);
}

TEST_F(AttackStatesTest, EveryTargetsSignEndsWithTheStateEvenOneThatArrivesLate) {
  EnableEffects();
  AddMonster("AttackMultipleStateAI",
             "targetFilter: {targetTypeFilter: {enable: true, targetType: Opponent}}, enableSign: true, signInfo: "
             "{baseFX: {stateFXName: Sign}, targetMode: AttackTarget}");
  for (const float x : {2.0f, 4.0f, 6.0f}) AddFoe({x, 0, 0});
  Attack();
  Step();
  // The load is still running, and the state is left in that condition.
  ASSERT_EQ(SignCount(), 0u);
  monster->ChangeToIdleState();
  bool loaded = false;
  // A second request for the same effect, whose callback tells when loading is over. Without that
  // wait, a count of 0 could just mean that the signs have not come yet.
  ResourceManager::Instance()->LoadEffect("Sign", [&](Ref<SceneObject>) { loaded = true; });
  ASSERT_TRUE(WaitUntil([&] { return loaded; }));
  Step();
  EXPECT_EQ(SignCount(), 0u);

  // The effect is loaded by now, so a single step brings a sign for each of the three foes, and
  // the exit has to take them all away.
  Attack();
  Step();
  EXPECT_EQ(SignCount(), 3u);
  monster->ChangeToIdleState();
  Step();
  EXPECT_EQ(SignCount(), 0u);
}

TEST_F(AttackStatesTest, EffectThatIsPlayedAgainWhileItLoadsShowsOnceAndEndsWithItsState) {
  EnableEffects();
  AddMonster("AttackStateEx", "stateFXs: [{stateFXName: Sign}]");
  // Holds the attack at its first frame, so that it cannot run out while the effect loads.
  settings->animationOptions.animationSpeed = 0;
  for (int entry = 0; entry < 2; ++entry) {
    Attack();
    monster->fsm->Tick();  // Not a whole frame, in which the load might end.
  }
  ASSERT_EQ(SignCount(), 0u);
  ASSERT_TRUE(WaitUntil([&] { return SignCount() > 0; }));
  // Two more frames leave room for a second copy to turn up, since both entries asked for the
  // effect while it was loading.
  Step(2);
  EXPECT_EQ(SignCount(), 1u);
  monster->ChangeToIdleState();
  Step(2);
  EXPECT_EQ(SignCount(), 0u);
}

TEST_F(AttackStatesTest, MonsterChasesTheTargetThatItsFilterKeeps) {
  DefineEffect("Mark");
  AddMonster("AttackStateAI",
             "facingMode: None, movementSpeed: 4, followTarget: true, followInfo: {startFrame: 8}, moveForward: true,"
             "targetFilterMode: OwnsBuff, targetFilterBuffName: Mark");
  AddFoe({0, 0, 2});
  AddFoe({-9, 0, 0})->AddStatusEffect("Mark", monster->GetObject());
  Attack();
  // The foe at 2 is nearer but carries no Mark. Of frames 0 to 23, following covers 8 to 23: 16
  // frames are 0.5 s, which at speed 4 makes 2 units towards the marked foe.
  Step(24);
  EXPECT_TRUE(Near(PositionOf(monster).Flat(), {-2, 0, 0}, 0.01f));
}

TEST_F(AttackStatesTest, ReplicaAimsAndSpinsAsItsMasterWrote) {
  AddMonster("AttackStateAI",
             "facingMode: RotateByTime, rotationDirection: Anticlockwise, rotationSpeed: 160, rotationTimeBegin: 0.25,"
             "rotationTime: 0.5, targetFindMode: Farthest");
  AddFoe({0, 0, 2});
  const auto far = AddFoe({0, 0, 8});
  Attack();
  const auto state = StateOf<AttackStateAI>(monster, "Attack");
  // A copy of what the state wrote on entry as master, taken before the same state is entered
  // again as a replica.
  const BaseState::InitParam sent = state->initParam;

  // Both settings now contradict what was sent. A replica that chose for itself would pick the foe
  // at 2 and turn to +40.
  state->targetFindMode = CharacterFindMode::Closest;
  state->rotationDirection = AttackStateAI::RotationDirection::Clockwise;
  monster->syncAgent.SetRole(NetObject::Role::Slave);
  const int masterID = state->furyIncReqID;
  monster->SyncRemoteState("Attack", &sent);
  Step(30);
  EXPECT_EQ(state->GetAttackTarget(), far);
  EXPECT_TRUE(Near(state->GetAttackTargetInitPos(), {0, 0, 8}));
  // rotationTime is the moment at which the spin ends, not its length: from 0.25 to 0.5 s at 160
  // degrees a second makes 40.
  EXPECT_NEAR(Yaw(monster), -40, 0.1);
  EXPECT_EQ(state->furyIncReqID, masterID);
}

TEST_F(AttackStatesTest, ReplicaSurvivesAnyEntryParameters) {
  monster = AddFighter({.name = "Monster",
                        .states = {{"AI", "AttackStateAI", "facingMode: Rotate"},
                                   {"Many", "AttackMultipleStateAI"},
                                   {"Pet", "AttackStateGPet"},
                                   {"Rush", "RushSkillState"}}});
  Step();
  monster->syncAgent.SetRole(NetObject::Role::Slave);
  const float nan = std::nanf("");
  for (const char* state : {"AI", "Many", "Pet", "Rush"}) {
    monster->SyncRemoteState(state, nullptr);
    Step(2);
    // 1e300 fits no float, while 3e38 does but overflows when squared, so a length computed from
    // it is infinite. NaN fails every ordered comparison, so a range check can let it through.
    for (const Value& junk :
         {Value("text"), Value(-5), Value(1e300), Value(nan), Value(Vector3{nan, 0, 0}), Value(Vector3::one * 3e38f),
          Value(NewJsonArray({1, NewJsonObject()})), Value(NewJsonArray({NewJsonObject({{"target", "x"}})}))}) {
      BaseState::InitParam param;
      for (const char* key : {"target", "targetInitialPos", "rotationAxis", "targets", "moveDir", "moveTime"})
        param.Set(key, junk);
      monster->SyncRemoteState(state, &param);
      Step(2);
      EXPECT_EQ(monster->GetCurrentStateName(), state);
      // moveDir and moveTime are junk as well, so a rush that used them would show here as a
      // shifted or NaN position.
      EXPECT_TRUE(Near(PositionOf(monster).Flat(), Vector3::zero));
    }
  }
}

TEST_F(AttackStatesTest, LungeIsScaledToEndAtTheTargetWithinItsLimit) {
  using enum AttackStateEx::CurveScaleType;
  AddMonster("AttackStateAI", "curveID: Lunge, curveScaleDistanceDiffLimit: 2");
  const auto foe = AddFoe({});
  // The curve ends at 4 and may be scaled to a target at most 2 away from that, limit included. So
  // a target at 2 is reached, while one at 7 is 3 off and leaves the lunge at 4. ScaleOnNearer
  // acts only on targets short of 4, ScaleOnFurther only on those beyond.
  const struct {
    AttackStateEx::CurveScaleType type;
    float target, reached;
  } cases[] = {{None, 2, 4},           {AlwaysScale, 2, 2},    {AlwaysScale, 5, 5},
               {AlwaysScale, 7, 4},    {ScaleOnNearer, 2, 2},  {ScaleOnNearer, 5, 4},
               {ScaleOnFurther, 2, 4}, {ScaleOnFurther, 5, 5}, {ScaleOnFurther, 7, 4}};
  for (const auto& [type, target, reached] : cases) {
    monster->GetTransform().SetPose({}, {});
    foe->GetTransform().SetPosition({0, 0, target});
    StateOf<AttackStateEx>(monster, "Attack")->curveScaleType = type;
    // Without facing, the lunge keeps to +z, so z alone tells how far it went.
    StateOf<AttackStateAI>(monster, "Attack")->facingMode = AttackStateAI::FacingMode::None;
    Attack();
    Step(5);
    EXPECT_NEAR(PositionOf(monster).z, reached, 0.02) << EnumName(type) << " at " << target;
  }
}

TEST_F(AttackStatesTest, AttackDoesNotTakeOverTheTargetThatAnotherHasLocked) {
  AddMonster("AttackStateEx", "");
  const auto prey = AddFighter({.name = "Prey", .at = {5, 0, 2}});
  const auto hero = AddHero({.name = "Hero", .at = {5, 0, 0}, .states = {{"Attack", "AttackStateEx"}}});
  Step();
  Attack();
  hero->ChangeStateByName("Attack");
  // The context is looked up by mode and not by character, so the hero's target is within reach of
  // the monster's state too. It is set after both entries, so that neither of them can replace it
  // before the check.
  PreAttackContext::Get(PreAttackDirMode::Auto).lockedTarget = prey;
  EXPECT_FALSE(StateOf<AttackStateEx>(monster, "Attack")->GetLockingTarget());
}

TEST_F(AttackStatesTest, BuffAndLayerLastFromTheirFrameToTheExitOfThatPassOnly) {
  DefineEffect("Guard");
  AddMonster("AttackStateEx",
             "attackBuffInfos: [{effectName: Guard, startFrame: 4, removeOnEnd: true}], overrideLayer: true,"
             "layerInfo: {layer: Float, startFrame: 4}");
  Attack();
  // The fifth step shows frame 4, where both the effect and the layer begin.
  Step(5);
  EXPECT_TRUE(monster->ContainsStatusEffect("Guard"));
  EXPECT_EQ(monster->GetObject().GetLayer(), Layers::Find("Float"));
  monster->ChangeToIdleState();
  Step();
  EXPECT_FALSE(monster->ContainsStatusEffect("Guard"));
  EXPECT_EQ(monster->GetObject().GetLayer(), Layers::Find("Monster"));

  // This time the effect comes from elsewhere. The state is left after frames 0 and 1, before its
  // own start at 4, so removeOnEnd must not take away what it did not add.
  monster->AddStatusEffect("Guard", monster->GetObject());
  Attack();
  Step(2);
  monster->ChangeToIdleState();
  Step();
  EXPECT_TRUE(monster->ContainsStatusEffect("Guard")) << "This pass never got to add it";
}

TEST_F(AttackStatesTest, AttackerFacesItsLockedTargetOnlyInsideTheWindow) {
  AddMonster("AttackStateEx", "autoLockTarget: true, faceToTarget: {enabled: true, startFrame: 4, endFrame: 8}");
  const auto foe = AddFoe({3, 0, 0});
  monster->SetLockedOpponent(foe);
  Attack();
  // Frames 0 to 3 bring no turn, 4 to 7 do, and 8 and 9 no longer: the start frame belongs to the
  // window, the end frame does not.
  Step(4);
  EXPECT_NEAR(Yaw(monster), 0, 0.1);
  Step(4);
  EXPECT_NEAR(Yaw(monster), 90, 0.1);
  foe->GetTransform().SetPosition({-3, 0, 0});
  Step(2);
  EXPECT_NEAR(Yaw(monster), 90, 0.1);
}

TEST_F(AttackStatesTest, StatusFilterChoosesTargetsByTheEffectsThatTheyCarry) {
  for (const char* effect : {"Wet", "Cold"}) DefineEffect(effect);
  AddMonster("AttackMultipleStateEx",
             "targetFilter: {targetTypeFilter: {enable: true, targetType: Opponent}, statusFilter: {enable: true, "
             "buffs: [Wet, Cold]}}");
  const auto dry = AddFoe({2, 0, 0}), wet = AddFoe({4, 0, 0}), both = AddFoe({6, 0, 0});
  wet->AddStatusEffect("Wet", nullptr);
  for (const char* effect : {"Wet", "Cold"}) both->AddStatusEffect(effect, nullptr);
  // A reference into the state, so the changes below add up, and the last check inverts a filter
  // that is already set to All.
  CharacterFilter& filter = StateOf<AttackMultipleStateEx>(monster, "Attack")->targetFilter;
  EXPECT_THAT(*filter.DoFilter(monster->GetTransform()), ElementsAre(wet, both));
  // Until here one listed effect was enough. All demands both, and its inverse therefore also lets
  // `wet` through, which has just one.
  filter.statusFilter.filterMode = StatusFilter::FilterMode::All;
  EXPECT_THAT(*filter.DoFilter(monster->GetTransform()), ElementsAre(both));
  filter.statusFilter.invertResult = true;
  EXPECT_THAT(*filter.DoFilter(monster->GetTransform()), ElementsAre(dry, wet));
}

TEST_F(AttackStatesTest, EachLoopOfAStateHasItsOwnBoxes) {
  AddMonster("AttackStateEx",
             "allowLoop: true, loopBeginFrame: 4, loopEndFrame: 20, maxLoopTimes: 2, stateLoopInfos: "
             "[{stateLoopedTimes: 1, attackInfos: [{boxSize: [1, 2, 4], startFrame: 5, attackEfficiency: 2}]}]");
  const auto foe = AddFoe({0, 0, 2});
  std::vector<double> hp;
  // The first ten steps end at frame 9, inside the loop window of 4 to 20, so entering again
  // counts as a loop. The box belongs to looped time 1 alone: the first pass does no damage, the
  // second takes 200 with attackEfficiency 2, and the third adds nothing.
  for (int pass = 0; pass < 3; ++pass) {
    Attack();
    Step(10);
    hp.push_back(foe->curHP());
  }
  EXPECT_THAT(hp, ElementsAre(1000, 800, 800));
  // That box was given no endFrame, so a later entry has to clear it.
  EXPECT_THAT(monster->attackController->attackBoxList(), ElementsAre());
}

TEST_F(AttackStatesTest, RobotTurnsToItsFoeAtEachEntryOrOnlyOnTheFirstPassOfALoop) {
  AddCamera();
  AddFighter({.name = "Foe", .at = {3, 0, 0}});
  for (const bool fixDirOnLoop : {false, true}) {
    const auto robot = AddHero(
        {.name = Format("Robot{0}", fixDirOnLoop),
         .states = {{"Swing", "AttackStateEx",
                     Format("allowLoop: true, loopBeginFrame: 4, loopEndFrame: 20, maxLoopTimes: 2, fixDirOnLoop: {0}",
                            fixDirOnLoop)}}},
        "playerID = 2, aiEnabled = true");
    robot->syncAgent.SetRole(NetObject::Role::Local);
    Step();
    robot->ChangeStateByName("Swing");
    Step();
    EXPECT_NEAR(Yaw(robot), 90, 0.1) << "The first pass turns to the foe";

    // Undoes the first turn, so that another one can be seen. Eight more steps lead to frame 8,
    // inside the loop window.
    robot->GetTransform().SetRotation(Quaternion());
    Step(8);
    robot->ChangeStateByName("Swing");
    Step();
    // A fresh first pass would turn to the foe as well, so the yaw says something about loops only
    // if this one was counted as a loop.
    ASSERT_EQ(StateOf<AttackStateEx>(robot, "Swing")->stateLoopedTimes(), 1);
    EXPECT_NEAR(Yaw(robot), fixDirOnLoop ? 0 : 90, 0.1) << fixDirOnLoop;
  }
}

TEST_F(AttackStatesTest, ProjectilesLeaveTheLaunchPointAsOftenAsTheyLoop) {
  AddMonster("AttackStateAI",
             "facingMode: LookAtTargetOnceImmediately, projectiles: [{projectile: Bolt, startFrame: 2, loop: true,"
             "maxLoopTimes: 3, loopIntervalFrame: 4, offset: [0, 0, 1], rotation: [0, 10, 0]}, {projectile: Bolt, "
             "loop: true}]");
  const auto foe = AddFoe({6, 0, 0});
  Attack();
  // Seven steps show frames 0 to 6, with launches at 2 and 6. The third comes at 10, and
  // maxLoopTimes ends it there. The second entry loops without an interval or a limit and launches
  // nothing, or the counts would be higher.
  Step(7);
  EXPECT_EQ(Bolts().size(), 2u);
  Step(20);
  ASSERT_EQ(Bolts().size(), 3u);
  const auto bolt = Bolts()[0];
  // The monster looks along +x, so the forward offset of 1 becomes x 1, at the launch height of
  // 1.5. Its yaw of 90 and the rotation of 10 add up to 100.
  EXPECT_TRUE(Near(PositionOf(bolt) - PositionOf(monster), {1, 1.5f, 0}));
  EXPECT_NEAR(Yaw(bolt), 100, 0.1);
  EXPECT_EQ(bolt->owner, monster);
  EXPECT_EQ(bolt->target, foe);
  EXPECT_EQ(bolt->GetCurrentCharacterStateName(), "Attack");
  EXPECT_EQ(bolt->GetCurrentSPIncReqID(), monster->GetCurrentSPIncReqID());
}

TEST_F(AttackStatesTest, BatchesFanOutEvenlyOrToBothSides) {
  AddMonster("AttackStateEx",
             "batchProjectiles: [{projectile: Bolt, count: 3, baseRotation: [0, 10, 0], facingMode: Emanative},"
             "{projectile: Bolt, count: 5, deltaAngle: 15, directionMode: SymmetricalAngle, facingMode: Emanative,"
             " distanceMin: 2, distanceMax: 2, placeOnGround: true, heightOffset: 0.5}]");
  Attack();
  Step(3);
  std::vector<float> yaws;
  for (const auto& bolt : Bolts()) yaws.push_back(Yaw(bolt));
  // Without deltaAngle, three bolts share the circle: 360 / 3 = 120 apart, starting at 10, where
  // 250 reads as -110. The symmetrical batch starts at 0 and steps outwards by 15, plus before
  // minus. All eight must exist, as the next check takes index 6.
  ASSERT_THAT(yaws, Pointwise(FloatNear(0.1f), {10, 130, -110, 0, 15, -15, 30, -30}));
  // Index 6 points to 30 degrees, 2 units out: 2 * sin 30 = 1 and 2 * cos 30 = 1.732. Its height
  // is heightOffset 0.5 plus 0.1 above the ground.
  EXPECT_TRUE(Near(PositionOf(Bolts()[6]), {1, 0.6f, 1.732f}, 0.01f));
}

TEST_F(AttackStatesTest, AttackOnManyGivesEachTargetItsOwnProjectilesAndBuff) {
  DefineEffect("Mark");
  AddMonster("AttackMultipleStateEx",
             "targetFilter: {targetTypeFilter: {enable: true, targetType: Opponent}}, batchProjectiles: [{projectile: "
             "Bolt, count: 2}],"
             "attackBuffInfos: [{targetType: AIAttackTarget, effectName: Mark}]");
  Attack();
  Step();
  EXPECT_EQ(Bolts().size(), 2u) << "Unaimed, for want of targets";

  const auto left = AddFoe({-4, 0, 0}), right = AddFoe({4, 0, 0});
  Attack();
  Step();
  // The two unaimed bolts still hold indices 0 and 1. Two targets with two bolts each add four,
  // which alternate between the targets: index 4 goes left and 5 goes right.
  ASSERT_EQ(Bolts().size(), 6u);
  EXPECT_EQ(Bolts()[4]->target, left);
  EXPECT_NEAR(Yaw(Bolts()[4]), -90, 0.1);
  EXPECT_NEAR(Yaw(Bolts()[5]), 90, 0.1);
  EXPECT_TRUE(left->ContainsStatusEffect("Mark") && right->ContainsStatusEffect("Mark"));
  monster->ChangeToIdleState();
  Step();
  EXPECT_FALSE(left->ContainsStatusEffect("Mark") || right->ContainsStatusEffect("Mark"));
}

TEST_F(AttackStatesTest, PuppetsAppearWhereTheirModeSaysAndNeverBehindAWall) {
  using enum PuppetInfo::PositionMode;
  AddMonster("AttackStateEx", "");
  monster->GetTransform().SetPosition({});
  const auto foe = AddFoe({5, 2, 0});
  for (const auto& [name, x] : {std::pair("Far", 9.0f), std::pair("Near", -7.0f)}) {
    SceneObject::Create(name, room->GetTransform())->GetTransform().SetPose({x, 0, 0}, Quaternion::Euler({0, 90, 0}));
  }
  // Equal minimum and maximum take the chance out of distance and angle, so even RandomInRange
  // gives a fixed point.
  PuppetInfo info{.facingMode = PuppetInfo::FacingMode::SameAsPoint,
                  .positionOffset = {0, 0, 1},
                  .distanceMin = 3,
                  .distanceMax = 3,
                  .angleMin = 90,
                  .angelMax = 90,
                  .placePointInfo = {.pointObjectNames = {"Far", "Near"}},
                  .placeOnGround = true};
  const auto place = [&](PuppetInfo::PositionMode mode) {
    info.positionMode = mode;
    return AttackSpawns::PuppetTransformCalculator(*monster, foe, {8, 8, 8}, info);
  };
  // The foe's height of 2 gives way to the ground plus 0.1, while the initial position in the next
  // check keeps its height of 8 although placeOnGround is set.
  EXPECT_TRUE(Near(place(AttachToTarget).position, {5, 0.1f, 1}));
  EXPECT_TRUE(Near(place(AttachToTargetInitPos).position, {8, 8, 9}));
  // Near comes second in the list but is 7 from the monster against 9, so distance decides. It is
  // measured from the monster, as Far is closer to the foe. The point looks along +x, so the
  // offset leads from -7 to -6.
  EXPECT_TRUE(Near(place(PlaceAtPoint).position, {-6, 0, 0}));
  EXPECT_TRUE(Near(place(PlaceAtPoint).direction, Vector3::right));
  EXPECT_TRUE(Near(place(PlaceAtThrowPoint).position, {0, 1.5f, 1}));
  EXPECT_TRUE(Near(place(RandomInRange).position, {3, 0.1f, 1}));

  // The points at 90 and 126 degrees lie behind this wall; the one at 162 is free.
  MakeObject("{layer: Wall, position: [2, 0, 0], BoxCollider: {size: [0.2, 9, 40]}}");
  // A blocked angle is tried again 36 degrees further on. At 162 degrees, x is 3 * sin 162 = 0.927
  // and z is 3 * cos 162 + 1 = -1.853.
  EXPECT_TRUE(Near(place(RandomInRange).position, {0.927f, 0.1f, -1.853f}, 0.01f));
  // These walls shut the monster in between x -0.5 and 0.5. Points at distance 3, taken every 36
  // degrees from 90, lie at least 0.927 to either side, so none of them is free.
  for (const char* wall :
       {"[-0.6, 0, 0], BoxCollider: {size: [0.2, 9, 40]}", "[0.6, 0, 0], BoxCollider: {size: [0.2, 9, 40]}"}) {
    MakeObject(Format("{{layer: Wall, position: {0}}}", wall));
  }
  EXPECT_NEAR(place(RandomInRange).position.x, 0.43, 0.03) << "Just before the last wall that was met";
}

TEST_F(AttackStatesTest, RushEndsBehindItsTargetAndTurnsToIt) {
  AddMonster("RushSkillState", "rushDistance: 5, movementSpeed: 10, startFrame: 2");
  const auto foe = AddFoe({});
  // The rush ends 1.5 beyond its target: 3 + 1.5 = 4.5. For 4.8 that would be 6.3, which
  // rushDistance cuts to 5. Those 5 units take 0.5 s at speed 10, or 16 steps from frame 2, so 25
  // steps are enough.
  for (const auto& [target, end] : {std::pair(3.0f, 4.5f), std::pair(4.8f, 5.0f)}) {
    // Only the position is reset. The first rush leaves a yaw of -90, so the second starts with
    // its back to the target.
    monster->GetTransform().SetPosition({});
    foe->GetTransform().SetPosition({target, 0, 0});
    Attack();
    // The layer changes on entry, before any frame is shown.
    EXPECT_EQ(monster->GetObject().GetLayer(), Layers::Find("PlayerRush"));
    Step(25);
    EXPECT_TRUE(Near(PositionOf(monster).Flat(), {end, 0, 0}, 0.01f));
    EXPECT_NEAR(Yaw(monster), -90, 0.1);
  }
  monster->ChangeToIdleState();
  EXPECT_EQ(monster->GetObject().GetLayer(), Layers::Find("Monster"));
}

TEST_F(AttackStatesTest, BlockTurnsItsShieldToTheNearestOpponent) {
  AddMonster("BlockState", "");
  AddFoe({-3, 0, 0});
  Attack();
  Step(10);
  EXPECT_NEAR(Yaw(monster), -90, 0.1);
  EXPECT_TRUE(monster->ContainsInvincibleStatus(InvincibleStatusMask::ShieldParry));
}

TEST_F(AttackStatesTest, FrameTriggerLeavesTheAttackEarly) {
  AddMonster("AttackStateEx", "triggers: [AttackAnmFrameTrigger]",
             "AttackAnmFrameTrigger: {changeFrame: 10, transitionState: /States/Idle}");
  Attack();
  // Eleven steps show frames 0 to 10. Frame 10 itself still belongs to the attack, and the change
  // shows one step later.
  Step(11);
  EXPECT_EQ(monster->GetCurrentStateName(), "Attack");
  Step();
  EXPECT_EQ(monster->GetCurrentStateName(), "Idle");
}

TEST_F(AttackStatesTest, FuriousMonsterRestsLessBetweenAttacks) {
  CharacterSyncManager::Instance().isSinglePlayerMode = true;
  const auto beast = Cast<Monster>(AddFighter({.name = "Beast", .type = "Monster"}));
  const auto timer = beast->GetObject().AddComponent<AttackIdleTimerTrigger>();
  timer->duration = 2;
  timer->transitionState = beast->GetStateByName("Idle");
  // Replaces the triggers of Injury, so that the timer is the only one that can lead out of it.
  beast->GetStateByName("Injury")->triggers = {timer};
  Step();
  // Both factors count while it is furious: 2 * 0.5 * 0.5 = 0.5 s, or 16 steps. With just one of
  // them it would stay for 32.
  beast->attackIdleTimeFactor = 0.5f;
  beast->furyInfo.timeFactor = 0.5f;
  beast->AddStatus(CharacterStatusMask::Furious);
  beast->ChangeStateByName("Injury");
  Step(16);
  EXPECT_EQ(beast->GetCurrentStateName(), "Injury");
  Step();
  EXPECT_EQ(beast->GetCurrentStateName(), "Idle");
}

}  // namespace
}  // namespace quillmoor
