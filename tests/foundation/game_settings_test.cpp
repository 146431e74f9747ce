/*
 * Checks that settings load from Preferences into static fields and that setters write changes
 * back and announce them through Messenger. Both tests go through Init, which copies stored values
 * into the fields and stores a default for each missing key the test looks up.
 */
#include "foundation/settings/game_settings.hpp"

#include <gmock/gmock.h>

#include "engine/host/preferences.hpp"
#include "foundation/events/messenger.hpp"

namespace quillmoor {
namespace {

TEST(GameSettings, InitStoresMissingDefaultsAndTakesStoredValuesUnchecked) {
  Preferences::SetInt("vyr-EnableMusic-1", 2);
  Preferences::SetInt("vyr-JoystickMode-1", 9);
  GameSettings::Init();

  // A stored 2 reads as false for a switch, while the joystick mode keeps its 9 with no range
  // check.
  EXPECT_FALSE(GameSettings::enableMusic);
  EXPECT_EQ(GameSettings::joystickMode, 9);
  EXPECT_TRUE(GameSettings::enableSound && GameSettings::mapIndicator && GameSettings::playFX);
  EXPECT_EQ(Preferences::GetInt("vyr-QualityMode-1"), 2);
  EXPECT_EQ(Preferences::GetFloat("vyr-SoundFacotr-1"), 1.0f);
  // The fallback -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Preferences::GetInt("vyr-enableFriendSkillFx-1", -1), 0);
}

TEST(GameSettings, OnlyRealChangesAreStoredAndAnnounced) {
  std::vector<std::string> raised;
  for (const char* name : {"OnApplyMusic", "OnApplySound", "OnApplyVoice", "OnApplyQuality", "OnApplyPinJoystick"}) {
    Messenger::AddListener(name, [&raised, name] { raised.push_back(name); });
  }
  GameSettings::Init();

  // Only the 1 is announced: 2 is already the current level, and 3 and -1 raise nothing.
  for (const int level : {2, 3, -1, 1}) GameSettings::SetQuality(level);
  GameSettings::SetMusicFactor(1.5f);
  // The factor is limited before it is stored, so -2 becomes 0 and counts as a change.
  GameSettings::SetVoiceFactor(-2.0f);
  GameSettings::SetSound(false);
  GameSettings::SetMusic(false);
  GameSettings::SetJoystickMode(3);
  GameSettings::SetJoystickMode(2);
  GameSettings::SetMapIndicator(false);
  EXPECT_THAT(raised, testing::ElementsAre("OnApplyQuality", "OnApplyVoice", "OnApplySound", "OnApplyMusic",
                                           "OnApplyPinJoystick"));

  // Writing the field directly bypasses the setter, so Init brings back the stored 1.
  GameSettings::quality = 0;
  GameSettings::Init();
  EXPECT_EQ(GameSettings::quality, 1);
  EXPECT_EQ(GameSettings::voiceFactor, 0.0f);
  EXPECT_FALSE(GameSettings::mapIndicator);
}

}  // namespace
}  // namespace quillmoor
