/*
 * Checks how a struck or dying fighter moves, which layer it is on, when it collides and when its
 * state ends. The fixture builds a fighter, enters a state, mostly with a hit intensity as its
 * init parameter, and steps it, while the tests compare its position with motion worked out by
 * hand. The death tests reuse that fixture, one of them with parameters for exploding bodies.
 * Several times are compared exactly, which works because a frame of 1/32 second adds up in floats
 * without rounding.
 */
#include "engine/graphics/material.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/reactions/dead_state_ex.hpp"
#include "statemachine/reactions/got_hit_state_ex.hpp"
#include "statemachine/reactions/hit_float_state.hpp"
#include "statemachine/reactions/hit_floor_state.hpp"
#include "statemachine/runner/ai_animation_state.hpp"
#include "support/battle_test.hpp"
#include "support/near.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;

class HitStatesTest : public BattleTest {
 protected:
  // The fighter has hit states of its own: after Add({}) a test can still enter HitFloat or
  // Injury. The states given here set the fields that a test depends on.
  void Add(std::vector<StateSpec> states) {
    fighter = AddFighter({.name = "Fighter", .states = std::move(states)});
    Step(2);
  }
  // The intensity picks the argument set: the tests pair 1 with argsMin, 2 with argsMed and 3 with
  // argsMax.
  void Enter(std::string_view state, int intensity) {
    const BaseState::InitParam param{{"hitIntensity", intensity}};
    fighter->fsm->ChangeActiveStateByName(state, &param);
  }
  float Height() const { return PositionOf(fighter).y; }
  std::string Layer() const { return Layers::NameOf(fighter->GetObject().GetLayer()); }
  bool IsFinished() const { return fighter->GetCurrentState<GameObjectBaseState>()->isFinished(); }
  /// Steps until the state finishes, and gives its state time then.
  float FinishTime() {
    EXPECT_TRUE(StepUntil([&] { return IsFinished(); }));
    return fighter->GetCurrentState()->stateTime();
  }

  Ref<FightableCharacter> fighter;
};

TEST_F(HitStatesTest, FloatFollowsItsParabolaLandsAndPlaysItsThreeAnimations) {
  Add({{"HitFloat", "HitFloatState",
        "argsMed: {raiseSpeed: 4, raiseSpeedRandom: 0}, fallAcceleration: 16, stateTotalTime: 1.5,"
        "animationStates: [AIAnimationState, /States/HitFloor, /States/HitFly]"}});
  // Doubles the raiseSpeed of 4 to the 8 t of the formula below; half of the fallAcceleration of
  // 16 gives its 8 t^2.
  fighter->floatFactor = 2;
  Enter("HitFloat", 2);
  const auto state = fighter->GetCurrentState<HitFloatState>();
  std::vector<std::string> played;
  // Subscribed after entry, so the animation that starts with the state is not recorded and two of
  // the three names remain.
  fighter->fsm->onPlayAnimation += [&](Ref<AIAnimationState> animation) { played.push_back(animation->name); };
  EXPECT_EQ(Layer(), "Float");

  // From half a body above the ground point, which lies 0.1 up: 1.1 + 8 t - 8 t^2.
  EXPECT_NEAR(Height(), 1.1, 0.01);
  // Eight frames are 0.25 seconds: 1.1 + 2 - 0.5 = 2.6. Eight more reach the top at 1.1 + 4 - 2 =
  // 3.1, and at 1 second the body is back at 1.1.
  Step(8);
  EXPECT_NEAR(Height(), 2.6, 0.01);
  Step(8);
  EXPECT_NEAR(Height(), 3.1, 0.01);
  EXPECT_EQ(state->status(), HitFloatState::Status::Up);
  Step(16);
  EXPECT_NEAR(Height(), 1.1, 0.01);
  EXPECT_FALSE(state->IsAbleToDodgeFloor());
  EXPECT_EQ(fighter->comboHitEffectCount, 1);

  // At 38 frames the formula gives about -0.7, so the body has landed by now. Landing clears the
  // combo count and restores layer and gravity, while the state itself runs on.
  Step(6);
  EXPECT_NEAR(Height(), 0, 0.1);
  EXPECT_TRUE(state->IsAbleToDodgeFloor());
  EXPECT_THAT(played, ElementsAre("HitFloor", "HitFly"));
  EXPECT_EQ(fighter->comboHitEffectCount, 0);
  EXPECT_EQ(Layer(), "Monster");
  EXPECT_TRUE(fighter->moveAgent->gravityEnabled);
  // 1.5 seconds are 48 frames, and the state finishes one frame after them.
  EXPECT_EQ(FinishTime(), 1.5f + kFrame);
}

TEST_F(HitStatesTest, FloatFallsFromItsCeilingAndEndsThatMuchSooner) {
  Add({{"HitFloat", "HitFloatState",
        "argsMin: {raiseSpeed: 16, raiseSpeedRandom: 0}, fallAcceleration: 16, maxFloatingHeight: 4, stateTotalTime: "
        "1.5"}});
  Enter("HitFloat", 1);
  // 1.1 + 16 t - 8 t^2 passes 4.1 in the seventh frame.
  Step(7);
  // Frame 7 would reach 1.1 + 3.5 - 0.38 = 4.22, so the body is held at 4 above the ground point
  // of 0.1.
  EXPECT_NEAR(Height(), 4.1, 1e-3);
  Step(8);
  // The fall starts from rest and gains 16/32 in speed a frame, so eight frames drop 16 * (1 + 2 +
  // ... + 8) / 32^2, where the sum is 36.
  EXPECT_NEAR(Height(), 4.1 - 16 * 36 / 1024.0, 0.01);
  // A free rise would last 16 / 16 = 1 second, or 32 frames. Turning at frame 7 saves 25 of the 48
  // frames in stateTotalTime, which leaves 23.
  EXPECT_EQ(FinishTime(), 23 * kFrame);
}

TEST_F(HitStatesTest, FloatWithoutIntensityRisesOnlyWhenItRenewsItself) {
  Add({});
  fighter->ChangeStateByName("HitFloat");
  Step(4);
  // Four frames of falling from rest make 16 * (1 + 2 + 3 + 4) / 32^2 = 10/64, with no rise in it.
  EXPECT_NEAR(Height(), 1.1 - 10 / 64.0, 0.01);
  fighter->ChangeStateByName("HitFloat");
  Step(4);
  // The second entry starts from 1.1 again and rises at 3 units a second, 3/8 in four frames, less
  // the same fall.
  EXPECT_NEAR(Height(), 1.1 + 3 / 8.0 - 10 / 64.0, 0.01);
}

TEST_F(HitStatesTest, LongJuggleAndLyingOnTheFloorProtectWhereTheRoomSaysSo) {
  // This is the status that both protections grant here, and so the one that isProtected looks
  // for.
  settings->characterOptions.injuryImmuneMask = InvincibleStatusMask::FloatImmune;
  RoomStatic::status().enableHitMaxTimesProtect = RoomStatic::status().enableGroundProtect = true;
  RoomStatic::status().overrideHitMaxTimes = 3;
  Add({{"HitFloor", "HitFloorState", "argsMax: {fallSpeed: 8}"}});
  const auto isProtected = [&] { return fighter->ContainsInvincibleStatus(InvincibleStatusMask::FloatImmune); };
  // Entering the float again without going idle adds to the count, and the third entry reaches
  // overrideHitMaxTimes.
  for (int count = 1; count <= 3; ++count) {
    Enter("HitFloat", 1);
    EXPECT_EQ(isProtected(), count == 3);
  }
  fighter->ChangeToIdleState();
  EXPECT_FALSE(isProtected());

  fighter->GetTransform().SetPosition({0, 3, 0});
  Enter("HitFloor", 3);
  // Eight frames at 8 units a second cover 2 of the 3 units. Five more could cover 1.25, so the
  // body then lies on the ground, where the protection begins.
  Step(8);
  EXPECT_NEAR(Height(), 1, 0.01);
  EXPECT_FALSE(isProtected());
  Step(5);
  EXPECT_TRUE(isProtected());
  EXPECT_EQ(fighter->GetCurrentState<HitFloorState>()->status(), HitFloorState::Status::Ground);
  fighter->ChangeToIdleState();
  EXPECT_FALSE(isProtected());
}

TEST_F(HitStatesTest, FlySlidesAwayFromTheAttackerEverMoreSlowly) {
  Add({{"HitFly", "HitFlyState", "argsMin: {backSpeed: 8, backTime: 0.5}"}});
  fighter->lastAttackedContext.character = AddFighter({.name = "Attacker", .at = {-5, 0, 0}, .yaw = 90});
  Enter("HitFly", 1);
  EXPECT_TRUE(Near(fighter->GetTransform().Forward(), Vector3::left));
  // 8 t - 8 t^2
  Step(8);
  // The speed drops from 8 to 0 within the backTime of 0.5: 2 - 0.5 = 1.5 after 0.25 seconds, and
  // 4 - 2 = 2 at the stop.
  EXPECT_NEAR(PositionOf(fighter).x, 1.5, 0.02);
  EXPECT_EQ(Layer(), "Float") << "Although it is on the ground";
  Step(12);
  EXPECT_NEAR(PositionOf(fighter).x, 2, 0.02);
  EXPECT_EQ(Layer(), "Monster");
}

TEST_F(HitStatesTest, IntensityOfAnyKindFromAPeerIsHarmless) {
  Add({});
  fighter->syncAgent.SetRole(NetObject::Role::Slave);
  // Covers text, a vector, a number too large for an int, NaN, a negative number and no value.
  // With each of them the state must still be entered and the position stay finite.
  for (const Value& intensity :
       {Value("high"), Value(Vector3::one), Value(1e30), Value(std::nanf("")), Value(-7), Value()}) {
    const BaseState::InitParam param{{"hitIntensity", intensity}};
    fighter->SyncRemoteState("HitFloat", &param);
    Step(3);
    EXPECT_EQ(fighter->GetCurrentStateName(), "HitFloat");
    EXPECT_TRUE(PositionOf(fighter).IsFinite());
  }
}

TEST_F(HitStatesTest, InjuryLastsByItsBonusAndHitStopDoesNotLengthenIt) {
  Add({});
  fighter->ChangeStateByName("Injury");
  const float plain = FinishTime();
  fighter->ChangeStateByName("Injury");
  Step(4);
  // Six paused frames would add about 0.19 seconds if they counted, far more than the tolerance of
  // 1.1 frames.
  fighter->PuaseFrame(6);
  EXPECT_NEAR(FinishTime(), plain, kFrame * 1.1);

  fighter->SetInjuryTimeBonus(0.5f);
  fighter->ChangeStateByName("Injury");
  EXPECT_NEAR(FinishTime(), plain + 0.5, kFrame * 1.1);
  fighter->SetInjuryTimeBonus(-1);
  // The same bonus of -1 raises the enhancement of Injury to 100 and leaves that of ArmorBroken, a
  // state of the same class, at 0.
  EXPECT_EQ(StateOf<GotHitStateEx>(fighter, "Injury")->GetAnimationSpeedEnhancement(), 100);
  EXPECT_EQ(StateOf<GotHitStateEx>(fighter, "ArmorBroken")->GetAnimationSpeedEnhancement(), 0);
}

using DeadStatesTest = HitStatesTest;

TEST_F(DeadStatesTest, KillsEvenTheInvincibleLastsItsTimeAndIsUndoneByRevival) {
  DefineEffect("Haste");
  Add({{"Dead",
        "DeadStateEx",
        "timeMode: AnimTimePlusDuration, duration: 1, colliderDisableMode: DisableWithDelayFrames, "
        "colliderDisableDelayFrames: 4",
        {},
        2.0f}});
  fighter->AddStatusEffect("Haste", fighter->GetObject());
  fighter->OverrideInvincibleStatus(InvincibleStatusMask::Invincible);
  fighter->moveAgent->EnableGravity(false);
  fighter->ChangeStateByName("Dead");
  EXPECT_TRUE(fighter->isDead);
  EXPECT_EQ(fighter->curHP(), 0);
  EXPECT_FALSE(fighter->ContainsStatusEffect("Haste"));
  EXPECT_EQ(Layer(), "Death");

  // The delay covers four whole frames: the body still collides after the fourth step and stops
  // doing so in the fifth.
  Step(4);
  EXPECT_TRUE(fighter->collidable());
  Step();
  EXPECT_FALSE(fighter->collidable());
  // The 2 seconds given with the state plus the duration of 1.
  EXPECT_EQ(FinishTime(), 3.0f);
  EXPECT_EQ(Layer(), "Monster");

  fighter->isDead = false;
  fighter->ChangeToIdleState();
  EXPECT_TRUE(fighter->collidable());
}

// Pairs the state in which the fighter dies with the frame that hides its body. With an endTime of
// 1 and an explodeFXTime of 0.25, frame 64 is one second of death animation plus endTime, frame 32
// is endTime alone, and frame 24 is endTime less explodeFXTime.
struct ExplosionCase {
  const char* diesIn;
  int vanishesInFrame;
};

class ExplosionTest : public HitStatesTest, public testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, BodyVanishesAfterTheDeathAnimationUnlessItDiedInAHitReaction) {
  Add({{"Dead", "DeadStateEx",
        "deathMode: Explode, timeMode: Duration, duration: 3, explodeArgs: {endTime: 1, explodeFXTime: 0.25}"}});
  fighter->ChangeStateByName(GetParam().diesIn);
  bool playsDeath = false;
  // Subscribed after the first state was entered, so the flag reports an animation that Kill
  // starts.
  fighter->fsm->onPlayAnimation += [&](Ref<AIAnimationState>) { playsDeath = true; };
  fighter->Kill();
  EXPECT_EQ(playsDeath, GetParam().diesIn == std::string("Idle"));

  // Checking one step before and at the frame itself pins the moment exactly.
  Step(GetParam().vanishesInFrame - 1);
  EXPECT_TRUE(fighter->visible());
  Step();
  EXPECT_FALSE(fighter->visible());
  EXPECT_FALSE(fighter->collidable());
  EXPECT_EQ(FinishTime(), 3.0f);
}

// The tests are named after diesIn, so these strings must differ and hold nothing but letters,
// digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(, ExplosionTest,
                         testing::Values(ExplosionCase{"Idle", 64}, ExplosionCase{"HitFloor", 32},
                                         ExplosionCase{"HitFloat", 24}),
                         [](const auto& info) { return info.param.diesIn; });

TEST_F(DeadStatesTest, ExplodingBodyGlowsEvenlyTowardsItsColor) {
  fighter = AddFighter({
      .name = "Bomb",
      .states = {{"Dead", "DeadStateEx",
                  "deathMode: Explode, explodeArgs: {colorStartTime: 1, endTime: 2, finalColor: [1, 0.5, 0, 1]}"}},
      .components = "/Body: {MeshRenderer: {materials: {shader: skin.shader}}}",
      .sources = {{"skin.shader", "name: Skin\nproperties: {_GlowColor: [0, 0, 0, 1]}\n---\n#fragment\n"}},
  });
  Step(2);
  ASSERT_EQ(fighter->glowColorMaterials().size(), 1u);
  const auto glow = [&] { return fighter->glowColorMaterials()[0]->GetColor("_GlowColor"); };
  fighter->ChangeStateByName("Dead");
  // The color times count from the end of the one-second animation, so colorStartTime falls on
  // frame 64. Sixteen frames later half of the second up to endTime has passed, which gives half
  // of finalColor.
  Step(64);
  EXPECT_EQ(glow(), Color::black);
  Step(16);
  EXPECT_EQ(glow(), Color(0.5f, 0.25f, 0, 1));
}

TEST_F(DeadStatesTest, DyingMonsterStrikesOnceMoreAndOutlastsItsAnimation) {
  // The hero stands to the side at x = 3 and the box is just 1 wide, so the blow depends on the
  // turn that facingMode makes first.
  Add({{"Dead", "DeadAttackState",
        "duration: 2, facingMode: LookAtTargetOnceImmediately, attackInfos: [{boxSize: [1, 2, 4], startFrame: 3}]"}});
  const auto hero = AddFighter({.name = "Hero", .faction = Faction::PlayerA, .at = {3, 0, 0}, .yaw = -90});
  fighter->moveAgent->EnableGravity(false);
  fighter->ChangeStateByName("Dead");
  EXPECT_TRUE(fighter->isDead);
  EXPECT_EQ(FinishTime(), 2.0f);
  EXPECT_EQ(hero->curHP(), 900);
}

}  // namespace
}  // namespace quillmoor
