/*
 * Plays generated tones through the audio system and judges the result by the loudness that Listen
 * reports for left and right, along with instance states and logged messages. The fixture loads
 * one bank of three events, and Start turns an event name into a running instance. Levels are
 * mostly compared with an earlier measurement of the same sound instead of fixed numbers. The test
 * without a sound device advances the world by seconds and checks states alone.
 */
#include "engine/audio/audio_system.hpp"

#include <cstdlib>
#include <limits>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/spatial_listener.hpp"
#include "engine/scene/world.hpp"
#include "support/sound_test.hpp"

namespace engine {
namespace {

// Loudness below this counts as silence, so the tests do not demand an exact zero.
constexpr float kSilence = 1e-4f;

class AudioSystemTest : public SoundTest {
 protected:
  // The three events cover the cases needed below: beep ends by itself after half a second, hum
  // loops and has a one-second fade-out, and fire loops at a position in space.
  AudioSystemTest() {
    const SoundBank bank{{ToneEvent("beep", 0.5f), ToneEvent("hum", 0.1f, {.loop = true, .fadeOut = 1.0f}),
                          ToneEvent("fire", 0.1f, {.loop = true, .is3D = true, .minDistance = 2, .maxDistance = 22})}};
    EXPECT_EQ(audio.LoadBank("main", bank.Encode(), false), AudioResult::Ok);
  }

  SoundInstance Start(const std::string& name) {
    const auto [result, instance] = audio.CreateInstance("event:/" + name);
    EXPECT_EQ(result, AudioResult::Ok);
    instance.Start();
    return instance;
  }

  AudioSystem& audio = AudioSystem::Get();
};

TEST_F(AudioSystemTest, AnEventIsHeardAtItsVolumeUntilItEnds) {
  EXPECT_LT(Listen().Both(), kSilence);
  const SoundInstance beep = Start("beep");
  EXPECT_EQ(beep.GetState(), PlaybackState::Playing);
  const float full = Listen().Both();
  EXPECT_GT(full, 0.1f);

  // Volumes above 1 amplify. A negative one is stored and read back as given but is heard as
  // silence.
  for (const float volume : {0.25f, 1.5f, -0.5f}) {
    beep.SetVolume(volume);
    EXPECT_EQ(beep.GetVolume(), volume);
    EXPECT_NEAR(Listen().Both() / full, std::max(volume, 0.0f), 0.01f);
  }

  beep.SetVolume(1.0f);
  EXPECT_LT(Listen(0.4f).Both(), kSilence);
  EXPECT_EQ(beep.GetState(), PlaybackState::Stopped);
  // Reaching the end does not free the instance: the handle stays valid because nobody released
  // it.
  EXPECT_TRUE(beep.IsValid());
}

TEST_F(AudioSystemTest, APositionedEventPansAndFadesWithTheListenersPose) {
  const auto ear = Make<SpatialListener>();
  const SoundInstance fire = Start("fire");

  fire.SetPosition({2, 0, 0});
  const Loudness right = Listen();
  EXPECT_GT(right.right, 3 * right.left);

  fire.SetPosition({12, 0, 0});
  // Loudness falls in a straight line from distance 2 to 22, so at 12 it is (22 - 12) / (22 - 2) =
  // 0.5 of the full level measured at distance 2.
  EXPECT_NEAR(Listen().right / right.right, 0.5f, 0.01f);

  // Facing +x, the world's +z is to the left.
  ear->GetTransform().SetEulerAngles({0, 90, 0});
  fire.SetPosition({0, 0, 2});
  const Loudness left = Listen();
  EXPECT_GT(left.left, 3 * left.right);

  // The listener made last takes over. From its place the sound is 28 away, beyond the maximum of
  // 22, and destroying it hands hearing back to the first.
  const auto farEar = Make<SpatialListener>();
  farEar->GetTransform().SetPosition({0, 0, 30});
  EXPECT_LT(Listen().Both(), kSilence);
  DestroyImmediate(farEar);
  EXPECT_NEAR(Listen().left, left.left, 0.01f);
}

TEST_F(AudioSystemTest, AFlatEventIgnoresPositions) {
  // Listener and sound are 1000 apart, yet hum is not a 3D event, so it must be heard equally on
  // both sides.
  Make<SpatialListener>()->GetTransform().SetPosition({500, 0, 0});
  Start("hum").SetPosition({-500, 0, 0});
  const Loudness heard = Listen();
  EXPECT_GT(heard.left, 0.1f);
  EXPECT_NEAR(heard.left, heard.right, 0.001f);
}

TEST_F(AudioSystemTest, AReleasedEventFadesOutEvenInFrozenTime) {
  // Game time stands still for the whole test, so the fade below has to run on the time of the
  // sound itself.
  Time::SetScale(0.0f);
  const SoundInstance hum = Start("hum");
  const float full = Listen(0.3f).Both();

  hum.Stop(StopMode::AllowFadeOut);
  EXPECT_EQ(hum.GetState(), PlaybackState::Stopping);
  // Release ends the handle at once, but the instance lives on until its fade is over. That is why
  // SetVolume fails while sound is still heard.
  hum.Release();
  EXPECT_EQ(hum.SetVolume(0.0f), AudioResult::InvalidHandle);

  // Half of the one-second fade has passed here. The next 0.6 seconds take it to 1.1, past the
  // end, and the instance is gone.
  EXPECT_NEAR(Listen(0.5f).Both() / full, 0.5f, 0.05f);
  EXPECT_LT(Listen(0.6f).Both(), kSilence);
  EXPECT_EQ(audio.CountInstances(), 0u);

  Start("beep");
  EXPECT_FALSE(hum.IsValid()) << "the old handle names the slot's new instance";
}

TEST_F(AudioSystemTest, APausedEventIsSilentButStillPlayingAndGoesOnWhereItWas) {
  const SoundInstance beep = Start("beep");
  // Uses up 0.3 of the beep's 0.5 seconds. The paused second that follows must not count.
  Listen(0.3f);
  beep.SetPaused(true);
  EXPECT_LT(Listen(1.0f).Both(), kSilence);
  EXPECT_EQ(beep.GetState(), PlaybackState::Playing);

  beep.SetPaused(false);
  EXPECT_GT(Listen(0.1f).Both(), 0.1f);
  // Together with the 0.1 before it this makes 0.56 seconds of playing, just past the end of the
  // beep.
  Listen(0.16f);
  EXPECT_EQ(beep.GetState(), PlaybackState::Stopped);
}

TEST_F(AudioSystemTest, MoreSoundsThanVoicesAllFinishAndGiveTheirVoicesBack) {
  // Released straight after starting, these instances must clean themselves up when they end, with
  // no handle left to do it.
  for (int i = 0; i < 300; ++i) Start("beep").Release();
  Listen(0.6f);
  EXPECT_EQ(audio.CountInstances(), 0u);

  // A voice that was never given back would leave this new sound unheard.
  Start("beep");
  EXPECT_GT(Listen(0.3f).Both(), 0.05f);
}

TEST_F(AudioSystemTest, BanksAreCountedAndInstancesOutlastThem) {
  // The name is a prefix of "event:/beep", so a lookup that accepts partial names would wrongly
  // succeed.
  EXPECT_EQ(audio.CreateInstance("event:/bee").result, AudioResult::EventNotFound);
  EXPECT_EQ(audio.RetainBank("other", false), AudioResult::BankNotFound);
  EXPECT_EQ(audio.RetainBank("main", true), AudioResult::Ok);

  // The fixture's load and the retain above make two uses. The first unload leaves one, so hum can
  // still be created; the second removes the bank, but the hum already playing goes on.
  audio.UnloadBank("main");
  Start("hum");
  audio.UnloadBank("main");
  EXPECT_EQ(audio.CreateInstance("event:/hum").result, AudioResult::EventNotFound);
  EXPECT_GT(Listen().Both(), 0.1f);
}

TEST_F(AudioSystemTest, RefusesDamagedBanksAndNumbersThatAreNone) {
  // A very short tone keeps the bank small, as the loop loads two damaged versions for each of its
  // bytes.
  const std::string bank = SoundBank{{ToneEvent("tick", 0.002f)}}.Encode();
  for (std::size_t i = 0; i < bank.size(); ++i) {
    std::string flipped = bank;
    flipped[i] ^= 0x10;
    EXPECT_EQ(audio.LoadBank("bad", flipped, true), AudioResult::DamagedBank) << i;
    EXPECT_EQ(audio.LoadBank("bad", bank.substr(0, i), true), AudioResult::DamagedBank) << i;
  }
  EXPECT_EQ(log.Take("The sound bank bad is damaged"), 2 * std::ssize(bank));

  // A sound bank whose checksum holds can still carry a sample that is no sound.
  audio.LoadBank("odd", SoundBank{{{"event:/odd", {}, {{"RIFF????", 0.1f}}}}}.Encode(), false);
  // Creating and starting still succeed. The bad sample shows up as a single logged message, not
  // as a failed result.
  const SoundInstance odd = Start("odd");
  EXPECT_EQ(log.Take("cannot be played"), 1);

  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(odd.SetVolume(kNaN), AudioResult::InvalidParameter);
  EXPECT_EQ(odd.SetPosition({kNaN, 0, 0}), AudioResult::InvalidParameter);
  Listen(0.2f);
  EXPECT_EQ(odd.GetState(), PlaybackState::Stopped);
}

TEST_F(AudioSystemTest, APlainSourcePlaysItsClipAndShowsItsOutput) {
  const auto source = Make<AudioSource>();
  source->clip = MakeAsset<SoundClip>();
  ASSERT_TRUE(source->clip->Load(ToneWav(1.0f)));
  source->volume = 0.5f;
  source->Play();
  EXPECT_GT(Listen().Both(), 0.05f);

  std::array<float, 64> output{};
  source->GetOutputData(output);
  // The output is taken after the volume: 0.5 times a tone that peaks at 0.5 gives 0.25.
  EXPECT_NEAR(std::ranges::max(output), 0.25f, 0.001f);

  source->GetObject().SetActive(false);
  // The buffer still holds the earlier samples, so a maximum of 0 proves that it was overwritten
  // with silence.
  source->GetOutputData(output);
  EXPECT_EQ(std::ranges::max(output), 0.0f);
  EXPECT_LT(Listen().Both(), kSilence);
  EXPECT_EQ(audio.CountInstances(), 0u);
}

class NoSoundDeviceTest : public WorldTest {};

TEST_F(NoSoundDeviceTest, TheGameRunsSilently) {
  // OpenAL Soft takes its list of drivers from this variable. It must be set before the output is
  // opened, and a name that matches no driver leaves it without a device.
  setenv("ALSOFT_DRIVERS", "none-at-all", 1);
  AudioSystem& audio = AudioSystem::Get();
  EXPECT_FALSE(audio.SetOutput(AudioOutput::Speakers));
  EXPECT_TRUE(log.Contains("running without sound"));

  audio.LoadBank("main", SoundBank{{ToneEvent("beep", 0.5f), ToneEvent("hum", 0.1f, {.loop = true})}}.Encode(), true);
  const SoundInstance beep = audio.CreateInstance("event:/beep").instance;
  const SoundInstance hum = audio.CreateInstance("event:/hum").instance;
  beep.Start();
  hum.Start();

  // States must follow time even with no device: after 0.46 seconds the 0.5-second beep still
  // plays, after 0.52 it has ended, and the looping hum goes on.
  StepSeconds(0.46f);
  EXPECT_EQ(beep.GetState(), PlaybackState::Playing);
  StepSeconds(0.06f);
  EXPECT_EQ(beep.GetState(), PlaybackState::Stopped);
  EXPECT_EQ(hum.GetState(), PlaybackState::Playing);
}

TEST_F(AudioSystemTest, ShuttingTheWorldDownForgetsBanksAndInstancesForGood) {
  const SoundInstance before = Start("hum");
  World::Shutdown();
  EXPECT_EQ(audio.CountInstances(), 0u);
  EXPECT_FALSE(before.IsValid());
  EXPECT_EQ(audio.CreateInstance("event:/hum").result, AudioResult::EventNotFound);
  EXPECT_EQ(audio.UnloadBank("main"), AudioResult::BankNotFound);

  // The bank and event have the same names as before, so nothing but the handle itself can tell
  // the old instance from the new.
  const SoundBank bank{{ToneEvent("hum", 0.1f, {.loop = true})}};
  ASSERT_EQ(audio.LoadBank("main", bank.Encode(), false), AudioResult::Ok);
  const SoundInstance after = Start("hum");
  EXPECT_TRUE(after.IsValid());
  EXPECT_FALSE(before.IsValid()) << "an old handle must not name the new instance";
}

}  // namespace
}  // namespace engine
