/*
 * Counts the sounds on a fighter's audio source while effects start, act and end. It joins the
 * audio fixture to the battle arena, and takes a frame before a count so that starts and stops
 * have taken effect.
 */
#include "support/battle_test.hpp"
#include "ui/audio/audio_test.hpp"

namespace quillmoor {
namespace {

class EffectSounds : public AudioTest, public BattleArena {
 protected:
  std::size_t PlayingOnBearer() {
    Step();
    return bearer->GetAudioSource()->audioInstances().size();
  }

  // Members are built after the base classes, so the arena is ready when the fighter is added.
  const Ref<FightableCharacter> bearer = AddFighter({.name = "Bearer"});
};

TEST_F(EffectSounds, AnEffectsSoundLastsAsLongAsItUnlessItIsKept) {
  DefineEffect("Burn", "statusAudio: {audioClip: fire}");
  DefineEffect("Echo", "statusAudio: {audioClip: hum, keepOnEnd: true}");
  ASSERT_TRUE(bearer->AddStatusEffect("Burn", nullptr) && bearer->AddStatusEffect("Echo", nullptr));
  EXPECT_EQ(PlayingOnBearer(), 2u);
  bearer->RemoveStatusEffect("Echo");
  EXPECT_EQ(PlayingOnBearer(), 2u);
  bearer->RemoveStatusEffect("Burn");
  EXPECT_EQ(PlayingOnBearer(), 1u);
}

TEST_F(EffectSounds, ALogicSoundsWhenItActsAndFallsSilentAtItsEnd) {
  const std::pair<std::string, std::string> logics[] = {
      {"ShieldLogic", "value: 0.5"},
      {"HPProtectLogic", "minHP: 1000"},
      {"ChangeHPLogic", "option: ChangeOnce, delay: 0.5"},
  };
  for (const auto& [logic, fields] : logics) {
    SCOPED_TRACE(logic);
    DefineEffect(logic, "subLogics: " + logic, logic + ": {triggerAudio: {audioClip: fire}, " + fields + "}");
    ASSERT_TRUE(bearer->AddStatusEffect(logic, nullptr));
    EXPECT_EQ(PlayingOnBearer(), 0u);
    // One stimulus serves the three logics: the shield and the protection act on the corrected
    // damage, the HP change when its delay of 0.5 s has passed.
    bearer->ChangeHPDefensively(-bearer->CorrectDamage(10.0).damage, {});
    StepSeconds(0.6f);
    EXPECT_EQ(PlayingOnBearer(), 1u);
    bearer->RemoveStatusEffect(logic);
    EXPECT_EQ(PlayingOnBearer(), 0u);
  }
}

}  // namespace
}  // namespace quillmoor
