/*
 * Checks that a character's state can spread a status effect to those around it. Cast builds the
 * caster behind the bearer and puts it into the state Aura; a test then steps time and asks who
 * carries the effect. Bearer, foe and helpers such as Has, Step and Remove come from StatusTest.
 */
#include "statuseffects/states/status_effect_state.hpp"
#include "statuseffects/status_test.hpp"

namespace quillmoor {
namespace {

/// The caster's clip advances one frame in each step. The bearer, its friend, stands two units away.
class AuraState : public StatusTest {
 protected:
  AuraState() { DefineLasting("Blessing"); }

  void Cast(const std::string& type, const std::string& fields) {
    caster = AddFighter(
        {.name = "Caster", .faction = 1, .at = {0.0f, 0.0f, -2.0f}, .states = {{"Aura", type, fields, {}, 9.0f}}});
    Step();
    caster->ChangeStateByName("Aura");
  }

  Ref<FightableCharacter> caster;
};

TEST_F(AuraState, AppliesOnceAfterItsStartFrame) {
  Cast("StatusEffectState", "effectName: Blessing, detectionRadius: 9, startFrame: 10");
  Step(8);
  EXPECT_FALSE(Has("Blessing"));
  Step(4);
  EXPECT_TRUE(Has("Blessing"));
  EXPECT_FALSE(caster->ContainsStatusEffect("Blessing") || foe->ContainsStatusEffect("Blessing"));
  // Taking the effect away shows that the state applies it once: the frames after the start frame
  // do not give it back.
  Remove("Blessing");
  Step(30);
  EXPECT_FALSE(Has("Blessing"));
}

TEST_F(AuraState, FollowsThoseWhoComeAndGoAndEndsWithTheState) {
  Cast("StatusEffectState",
       R"(effectName: Blessing, detectionRadius: 3, awayThreshold: 2, executionMode: Loop, interval: 5,
                               affectSelf: true, removeOnAway: true, removeOnEnd: true)");
  // The caster stands at z = -2, hence the subtraction. Eight steps exceed the interval of 5, so
  // the aura checks again at each distance.
  const auto blessedAt = [&](float distance) {
    bearer->GetTransform().SetPosition({0.0f, 0.0f, distance - 2.0f});
    Step(8);
    return Has("Blessing");
  };
  // The effect is gained within 3 units and lost beyond 3 + 2 = 5. So 4.5 keeps it on the way out
  // but does not give it on the way back. A braced list is evaluated from left to right, which
  // keeps the moves in this order.
  EXPECT_THAT((std::array{blessedAt(2), blessedAt(4.5f), blessedAt(6), blessedAt(4.5f), blessedAt(2)}),
              ::testing::ElementsAre(true, true, false, false, true));
  EXPECT_TRUE(caster->ContainsStatusEffect("Blessing"));
  caster->ChangeStateByName("Idle");
  EXPECT_FALSE(Has("Blessing") || caster->ContainsStatusEffect("Blessing"));
}

TEST_F(AuraState, ALoopMayHaveAnEffectOfItsOwn) {
  DefineLasting("Greater");
  AddRows("{name = 'Blessing', level = 1}, {name = 'Greater', level = 4}");
  Cast("StatusEffectState",
       R"(effectName: Blessing, detectionRadius: 9, loadPlayerEffectDataFromConfig: true, removeOnEnd: true,
    allowLoop: true, loopEndFrame: 40, maxLoopTimes: 3, stateLoopInfos: [{stateLoopedTimes: 1, executionInfo: [9, Greater, 4]}])");
  Step(3);
  EXPECT_EQ(Effect("Blessing")->effectData->assistData.buffType, BuffType::PlayerSkillBuff);
  // Entering the state again while it runs counts as one loop, which selects the entry with
  // stateLoopedTimes 1.
  caster->ChangeStateByName("Aura");
  Step(3);
  EXPECT_TRUE(!Has("Blessing") && Effect("Greater")->effectData->level == 4);
}

TEST_F(AuraState, AFilterSelectsOnceInEachRunEvenAfterAnInterruption) {
  Cast("StatusEffectStateEx", R"(effectName: Blessing, detectionRadius: 9, executionMode: Loop,
                                 targetFilter: {hPFilter: {enable: true, enableMax: true, maxValue: 0.5}})");
  bearer->SetCurHP(100.0);
  Step(3);
  Remove("Blessing");
  bearer->SetCurHP(1000.0);
  foe->SetCurHP(100.0);
  Step(3);
  // The choice made at the start of the run stands: the bearer is blessed again although healed,
  // and the foe, now weak, must wait for the next run.
  EXPECT_TRUE(Has("Blessing") && !foe->ContainsStatusEffect("Blessing"));

  Remove("Blessing");
  caster->ChangeStateByName("Idle");
  caster->ChangeStateByName("Aura");
  Step(3);
  EXPECT_TRUE(!Has("Blessing") && foe->ContainsStatusEffect("Blessing"));
}

}  // namespace
}  // namespace quillmoor
