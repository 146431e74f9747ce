/*
 * Tests the tuning data and what depends on it: global settings read from a scene, layer masks,
 * the version table and the quality manager. Lists in the settings are searched from the front,
 * and values absent from the scene keep their defaults. The quality tests simulate seconds of play
 * at a chosen frame rate and count the LowFPSDetected messages.
 */
#include "engine/core/json.hpp"
#include "engine/graphics/shader.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/settings/game_config.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/settings/game_layer.hpp"
#include "foundation/settings/game_settings.hpp"
#include "foundation/settings/quality_manager.hpp"
#include "support/content.hpp"
#include "support/world_test.hpp"

namespace quillmoor {
namespace {

using Tuning = WorldTest;

TEST_F(Tuning, SceneValuesOverrideDefaultsAndTheFirstEntryWins) {
  const char* const sparks = R"(
HitOnFX: {FXs: [{stateFXName: spark}], blockFXs: [{stateFXName: clang}]}
HitOnAudio: {critAudioClip: {audioClip: {eventName: crack}}}
)";
  MakeObject(R"(
GameGlobalSettings:
  postEffectOptions: {iterations: 5}
  characterOptions: {weightFloatFactor: {max: 3}, injuryImmuneMask: Machine|FloatImmune}
  battleFormulaOptions:
    damageFormula:
      modePropertyBonus: [{modeType: 4, propertyBonus: 0.5}, {modeType: 4, propertyBonus: 0.9}]
  equipFlowLightings: [{starLevel: 2, flowLightingArgs: {speed: 6}}]
  weaponHitOptions:
    hitOptions:
      - {weaponType: Sword, option: {hitOnEffectProvider: Sparks}}
      - {weaponType: Sword}
)",
             {{"Sparks.yaml", sparks}});
  // The settings are reached through the static Instance, which the object made above has set.
  const GameGlobalSettings& settings = *GameGlobalSettings::Instance;

  EXPECT_EQ(settings.postEffectOptions->iterations, 5);
  EXPECT_EQ(settings.postEffectOptions->downSample, 4);
  // The two names joined by a bar become the bits 64 and 16.
  EXPECT_EQ(ToUnderlying(settings.characterOptions.injuryImmuneMask), 80);
  EXPECT_EQ(settings.GetWeightFloatFactor(CharacterWeight::Max), 3.0f);
  EXPECT_EQ(settings.GetWeightFlinchFactor(CharacterWeight::Min), 0.8f);
  EXPECT_EQ(settings.GetWeightFlinchFactor(CharacterWeight::Imm), 0.0f);
  EXPECT_EQ(settings.GetPropertyBonus(4), 0.5f);
  // Mode 5 is not listed, so the default bonus applies.
  EXPECT_EQ(settings.GetPropertyBonus(5), 0.3f);
  EXPECT_EQ(settings.GetEquipFlowLighting(2)->speed, 6.0f);
  EXPECT_EQ(settings.GetEquipFlowLighting(3), nullptr);

  const HitOnInfo& hit = *settings.GetHitOnInfo(WeaponType::Sword);
  EXPECT_TRUE(hit.isValid());
  // The provider's blockFXs end up in the parry part, and its critAudioClip in the crit part.
  EXPECT_EQ(hit.parry.FXs.at(0).stateFXName, "clang");
  EXPECT_EQ(hit.crit.audio.value().audioClip.eventName, "crack");
  // Sword has an entry without an effect for this case, which gives an invalid info; a weapon with
  // no entry gives null. Callers have to expect both.
  EXPECT_FALSE(settings.GetHitOnInfoOnParried(WeaponType::Sword)->isValid());
  EXPECT_EQ(settings.GetHitOnInfo(WeaponType::Hammer), nullptr);
}

TEST_F(Tuning, MissingLayerIsBitThirtyOne) {
  Layers::SetName(7, "Cutscene");
  EXPECT_EQ(GameLayer::ID::UIAvatar(), -1);
  // The id -1, taken modulo 32, selects bit 31. The lower part is 0x80 for layer 7, named above,
  // plus 0x20 for layer 5.
  EXPECT_EQ(static_cast<unsigned>(GameLayer::Bit::InvalidToPlanarRef()), 0x800000A0u);
}

TEST_F(Tuning, VersionComesFromTheFirstRow) {
  GameConfig::ReadVersionTable(*ParseJson(R"([{"main": "2.1"}, {"main": "9", "full": "9.9"}])").AsArray());
  // Later rows are ignored. The missing key in the first leaves an empty text and one log entry,
  // not the 9.9 of the second.
  EXPECT_EQ(GameConfig::gameVersion.main, "2.1");
  EXPECT_EQ(GameConfig::gameVersion.full, "");
  EXPECT_EQ(log.Take("Cannot find the key [full]"), 1);
  EXPECT_THROW(GameConfig::ReadVersionTable({}), std::out_of_range);
}

class Quality : public WorldTest {
 protected:
  // The manager is a member with an initializer, so it already exists when this body runs.
  Quality() {
    GameSettings::Init();
    manager->enabledQualityAutoLow = true;
    Messenger::AddListener("LowFPSDetected", [this] { ++warnings; });
  }

  // The frame length is fixed before the loop. At 16 frames a second it is 0.0625 s, exact in
  // binary, so the seconds add up without rounding.
  void Battle(int fps, int seconds) {
    step = 1.0f / static_cast<float>(fps);
    for (int frame = 0; frame < fps * seconds; ++frame) {
      Step();
      manager->UpdateAutoLow();
    }
  }

  Ref<QualityManager> manager = Make<QualityManager>();
  int warnings = 0;
};

TEST_F(Quality, ShaderDetailFollowsTheQualityLevel) {
  const auto shader = Shader::Find("Lit");
  manager->shaders = {nullptr, shader};
  // Starting with 1 makes every step a real change, since setting the current level again has no
  // effect. The null entry in the list must be skipped.
  for (const auto& [quality, level] : {std::pair(1, 200), {0, 100}, {2, 300}}) {
    GameSettings::SetQuality(quality);
    EXPECT_EQ(shader->maximumLevel, level);
  }
}

TEST_F(Quality, SlowBattleIsReportedOnceAfterAFullWindow) {
  Battle(16, 10);
  // Ten slow seconds are not yet enough; the eleventh triggers the message.
  EXPECT_EQ(warnings, 0);
  Battle(16, 1);
  EXPECT_EQ(warnings, 1);
  // Changing the level does not arm the detection again. Only ResetAutoLowDetection does, and then
  // a full window is needed once more.
  GameSettings::SetQuality(GameQuality::Med);
  Battle(16, 30);
  EXPECT_EQ(warnings, 1);

  manager->ResetAutoLowDetection();
  Battle(16, 11);
  EXPECT_EQ(warnings, 2);
}

TEST_F(Quality, NothingIsReportedAtTheMinimumOrWhenNothingCouldHelp) {
  // Three reasons for silence in turn: 30 frames a second is not too slow, the player has turned
  // the tip off, and at Low there is no lower level left.
  Battle(30, 20);
  GameSettings::SetIgnoreLowFPSTip(true);
  Battle(16, 20);
  GameSettings::SetIgnoreLowFPSTip(false);
  GameSettings::SetQuality(GameQuality::Low);
  Battle(16, 20);
  EXPECT_EQ(warnings, 0);
}

}  // namespace
}  // namespace quillmoor
