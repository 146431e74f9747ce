/*
 * Tests music, sound and voice through the manager, from C++ and from Lua, and the loading of the
 * banks behind them. Music and untargeted sounds land on the listener's source, so `Flat` shows
 * them together. Two numbers recur: the music preference starts at 0.6, so music asked for at 1
 * settles there, and the usual fade step is 0.01 a frame, or 0.5 a second at 50 frames.
 * `AudioTest` begins with the banks loaded, `EarlyAudioTest` while they are still loading, and
 * `BankLoaderTest` with a package of its own.
 */
#include "engine/host/folders.hpp"
#include "engine/host/platform.hpp"
#include "engine/io/file.hpp"
#include "engine/script/interpreter.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "ui/audio/audio_test.hpp"

namespace quillmoor {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

TEST_F(AudioTest, MusicCrossFadesAtHalfAVolumePerSecond) {
  manager->PlayMusic(title);
  const AudioInstancePtr first = manager->currentMusic();
  // 0.6 seconds at 0.5 a second reach 0.3, half of the final 0.6.
  const float halfWay = Listen(0.6f).Both();
  const float full = Listen(1.0f).Both();
  EXPECT_FLOAT_EQ(first->volume(), 0.6f);
  EXPECT_NEAR(halfWay / full, 0.5f, 0.05f);

  // Asking for the clip that is already on changes neither its instance nor its volume: the fade
  // below still starts from 0.6, not from 0.1.
  manager->PlayMusic(title, 0.1f);
  EXPECT_EQ(manager->currentMusic(), first);

  manager->PlayMusic(battle, 0.5f);
  Listen(0.4f);
  // Both fades move by 0.2 in 0.4 seconds: the old music from 0.6 to 0.4, the new from 0 to 0.2.
  // The tolerance allows for one frame's step of 0.01.
  EXPECT_NEAR(first->volume(), 0.4f, 0.011f);
  EXPECT_NEAR(MusicVolume(), 0.2f, 0.011f);

  // The new music settles at 0.5 times 0.6, which is half as loud as the first was.
  EXPECT_NEAR(Listen(1.0f).Both() / full, 0.5f, 0.01f);
  EXPECT_FALSE(first->isValid());
  EXPECT_THAT(Flat(), SizeIs(1));
}

TEST_F(AudioTest, EachChannelFollowsOnlyItsOwnPreference) {
  manager->PlayMusic(title, 1.0f, 1.0f);
  manager->PlaySound(hum, 0.5f);
  manager->PlayVoice(battle, 0.5f);
  // The source lists its instances in the order they were started: music, sound, voice.
  const auto volumes = [&] { return std::array{Flat()[0]->volume(), Flat()[1]->volume(), Flat()[2]->volume()}; };
  Listen();
  EXPECT_EQ(volumes(), (std::array{0.6f, 0.5f, 0.5f}));

  GameSettings::SetVoiceFactor(0.25f);
  // A changed preference replaces the volume of what is playing instead of scaling it. The voice
  // was asked for at 0.5, yet gets 0.25 and not 0.125. The sound likewise comes back at 1 below,
  // not at 0.5.
  EXPECT_EQ(volumes(), (std::array{0.6f, 0.5f, 0.25f}));
  GameSettings::SetMusic(false);
  GameSettings::SetSound(false);
  EXPECT_EQ(volumes(), (std::array{0.0f, 0.0f, 0.25f}));
  EXPECT_EQ(WidgetTools::GetSoundVolume(), 0.0f);
  // Only the voice is heard here, at 0.25. The later ratios use it as their unit: music at 0.6 is
  // 2.4 times as loud, the sound at 1 four times.
  const float voiceAlone = Listen().Both();

  manager->ForceVoiceVolume(0.0f);
  EXPECT_LT(Listen().Both(), kSilence);
  GameSettings::SetMusic(true);
  EXPECT_NEAR(Listen().Both() / voiceAlone, 0.6f / 0.25f, 0.01f);
  GameSettings::SetMusic(false);
  GameSettings::SetSound(true);
  EXPECT_NEAR(Listen().Both() / voiceAlone, 1.0f / 0.25f, 0.01f);

  // Brings back the preference of 0.25, not the volume that the voice was first played with.
  manager->RestoreVoiceVolume();
  EXPECT_EQ(volumes(), (std::array{0.0f, 1.0f, 0.25f}));
}

TEST_F(AudioTest, MusicSwitchedOffInItsFadeInStaysSilent) {
  manager->PlayMusic(title);
  // Well inside the fade-in, which takes 1.2 seconds. A fade that kept its old target would go on
  // climbing after the switch.
  Listen(0.3f);
  GameSettings::SetMusic(false);
  EXPECT_LT(Listen(1.0f).Both(), kSilence);
}

TEST_F(AudioTest, FadingInAgainKeepsTheTargetAndSilentMusicTakesTheUsersVolume) {
  manager->PlayMusic(title, 0.5f);
  StepSeconds(0.2f);
  // The volume is at 0.1 by now. Ten frames at a step of 0.1 could add 1, so the 0.3 below shows
  // that the fade stops at its target of 0.5 times 0.6.
  manager->FadeInMusic(0.1f);
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.3f);

  manager->ForceMusicVolume(0.0f);
  // Forcing the volume to 0 has wiped out the target of 0.3, so this fade goes up to the full
  // preference of 0.6.
  manager->FadeInMusic(0.1f);
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
}

TEST_F(AudioTest, MusicOfNoEventFadesTheLastOneOutToSilence) {
  manager->PlayMusic(title);
  StepSeconds(2.0f);
  // At a step of 0.1 the old music is gone after six frames, within the ten that follow. The usual
  // step would have taken only 0.1 off it.
  manager->PlayMusic(FmodAudioClip{}, 1.0f, 0.0f, 0.1f);
  const AudioInstancePtr silence = manager->currentMusic();
  EXPECT_EQ(silence->clipName(), "");
  StepSeconds(0.2f);
  EXPECT_THAT(Flat(), IsEmpty());
  EXPECT_LT(Listen().Both(), kSilence);

  // Asking for no event twice keeps the same silent instance, just as repeating a real clip does.
  manager->PlayMusic(FmodAudioClip{});
  EXPECT_EQ(manager->currentMusic(), silence);
  manager->PlayMusic(title);
  EXPECT_GT(Listen(1.0f).Both(), 0.01f);
}

TEST_F(AudioTest, MusicFadesOutInTheTimeAskedForOrPromised) {
  const auto secondsOfFade = [&](auto fadeOut) {
    // A fade-in step of 1 reaches 0.6 in one frame, so each measurement starts from full volume.
    manager->PlayMusic(title, 1.0f, 1.0f);
    Step(2);
    const float start = Time::Now();
    fadeOut();
    EXPECT_TRUE(StepUntil([&] { return !manager->currentHasMusic(); }));
    return Time::Now() - start;
  };

  // Nothing is playing yet, so there is nothing to fade.
  EXPECT_FALSE(manager->FadeOutMusicByTime(1.0f));
  EXPECT_NEAR(secondsOfFade([&] { manager->FadeOutMusicByTime(2.0f); }), 2.0f, 1.5f * kStep);
  // A time of 0 still takes one frame.
  EXPECT_NEAR(secondsOfFade([&] { manager->FadeOutMusicByTime(0.0f); }), kStep, 0.001f);
  // The promised time is the volume over the speed: 0.6 / 0.5 = 1.2 seconds.
  EXPECT_NEAR(secondsOfFade([&] { EXPECT_FLOAT_EQ(manager->FadeOutMusicAndReturnTime(), 1.2f); }), 1.2f, 1.5f * kStep);
  EXPECT_NEAR(secondsOfFade([&] {
                // This clip is not the one playing, so the call does nothing. The 2 seconds pass
                // at full volume and the real fade adds its 1.2.
                manager->FadeOutMusic(battle);
                StepSeconds(2.0f);
                manager->FadeOutMusic(title);
              }),
              3.2f, 1.5f * kStep);
  EXPECT_THAT(Flat(), IsEmpty());
}

TEST_F(AudioTest, ARequestThatCannotPlayLeavesTheMusicAlone) {
  manager->PlayMusic(title, 1.0f, 1.0f);
  SoundManager::ignoreAudio = true;
  manager->PlayMusic(battle);
  manager->PlaySound(hum);
  // The flag is static and would silence later tests in the same process if it stayed set.
  SoundManager::ignoreAudio = false;

  manager->PlayMusic(nullptr, battle, 1.0f, 0.0f, 0.0f);
  EXPECT_FALSE(manager->PlaySound(FmodAudioClip{}));
  EXPECT_FALSE(manager->PlaySound(Ref<SceneObject>(), hum));
  // Longer than a whole cross-fade of 1.2 seconds, so a request that had slipped through would
  // show in the count or the volume.
  StepSeconds(2.0f);
  EXPECT_THAT(Flat(), SizeIs(1));
  EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);

  // No other listener is there to take over, so new requests have nowhere to play, and the title
  // stays the current music.
  listener->SetEnabled(false);
  manager->PlayMusic(battle);
  EXPECT_FALSE(manager->PlaySound(hum));
  EXPECT_EQ(manager->currentMusic()->clipName(), "title");
}

TEST_F(AudioTest, ScriptsPlayOnEveryKindOfTarget) {
  const Ref<SceneObject> torch = SceneObject::Create("Torch");
  Interpreter lua;
  lua.RegisterBindings();
  lua.Globals().Set("torch", torch);
  lua.DoString(R"(
    local sound, hum = SoundManager.Instance, FmodAudioClip.New()
    hum.eventName = "hum"
    sound.globalSoundVolume = 0.5
    local source = sound:PlaySound(torch, hum, 0.5, 0, 0)
    assert(sound:PlayAudio(source, FmodAudioClip("fire"), FmodAudioType.Voice, 0.7, 0, 0) == source)
    assert(sound:PlayVoice(nil, hum, 1, 0, 0) == nil)
    sound:StopAudio(sound:PlaySound(hum, 1, 0, 0), "hum", true)
    sound:PlayMusic(FmodAudioClip("title"), 1, 0, 0)
    assert(sound.currentHasMusic)
    sound:FadeOutMusic(FmodAudioClip("title")))");

  const auto& playing = torch->GetComponent<FmodAudioSource>()->audioInstances();
  ASSERT_THAT(playing, SizeIs(2));
  // The request for 0.5 times the global sound volume of 0.5. The voice after it is not scaled by
  // that and keeps its 0.7.
  EXPECT_EQ(playing[0]->volume(), 0.25f);
  EXPECT_EQ(playing[1]->volume(), 0.7f);
  // No frame has been stepped since the script ran, so the stopped hum and the faded music must
  // have left the listener's source at once.
  EXPECT_THAT(Flat(), IsEmpty());
}

TEST_F(AudioTest, AScriptThatPassesNoClipPlaysNothingAndGoesOn) {
  Interpreter lua;
  lua.RegisterBindings();
  // A nil clip must not raise an error, as that would end the script. The last two calls must not
  // touch the title either, which is why it is still the one instance at the end.
  lua.DoString(R"(
    local sound = SoundManager.Instance
    sound:PlayMusic(FmodAudioClip("title"))
    assert(sound:PlaySound(nil) == nil and sound:PlayVoice(nil, 1, 0, 0) == nil)
    assert(sound:PlayAudio(nil, FmodAudioType.Sound, 1, 0, 0) == nil and WidgetTools.PlaySound(nil) == nil)
    sound:PlayMusic(nil, nil, 1, 0, 0)
    sound:FadeOutMusic(nil))");
  Step(2);
  EXPECT_THAT(Flat(), SizeIs(1));
  EXPECT_EQ(manager->currentMusic()->clipName(), "title");
  EXPECT_TRUE(manager->currentMusic()->isPlaying());
}

TEST_F(AudioTest, ScreensPlayAndStopEventsByName) {
  Interpreter lua;
  lua.RegisterBindings();
  lua.DoString("source = UILuaHelper.PlaySound('hum'); UILuaHelper.PlayVoice('event:/fire', 0.5, 0, 0)");
  ASSERT_THAT(Flat(), SizeIs(2));
  EXPECT_EQ(Flat()[0]->type, FmodAudioType::Sound);
  EXPECT_EQ(Flat()[1]->type, FmodAudioType::Voice);
  EXPECT_EQ(Flat()[1]->volume(), 0.5f);

  lua.DoString("UILuaHelper.StopSound(source, 'hum', true)");
  EXPECT_THAT(Flat(), SizeIs(1));
  lua.DoString("UILuaHelper.StopAllSound(source, true); UILuaHelper.PlayMusic('title', 0.5, 1, 0)");
  Step(2);
  EXPECT_THAT(Flat(), SizeIs(1));
  // 0.5 times the preference of 0.6, reached within the two frames because the fade-in step is 1.
  EXPECT_FLOAT_EQ(MusicVolume(), 0.3f);
  lua.DoString("UILuaHelper.FadeOutMusic(1)");
  Step(2);
  EXPECT_FALSE(manager->currentHasMusic());
}

TEST_F(EarlyAudioTest, SoundsAskedForBeforeTheBanksStartAfterwards) {
  // The caller gets its instance before the event can be found, and the same instance starts once
  // the banks are in.
  const AudioInstancePtr early = listener->audio()->PlayOneShot(hum, 1.0f);
  ASSERT_TRUE(early);
  EXPECT_FALSE(early->isPlaying());

  AwaitBanks();
  Step();
  EXPECT_TRUE(early->isPlaying());
  EXPECT_GT(Listen().Both(), 0.1f);
  // The strings bank, the master bank and the music bank.
  EXPECT_EQ(log.Take("[FMOD]bank loaded:"), 3);
}

TEST_F(EarlyAudioTest, EarlyMusicFadesInTenTimesSlowerTowardsTheLatestPreference) {
  manager->PlayMusic(title);
  GameSettings::SetMusicFactor(0.5f);
  AwaitBanks();
  StepSeconds(2.0f);
  // 100 frames give 0.1, so the step is 0.001 instead of 0.01. The target is 0.6 times the new
  // factor of 0.5, and the 350 frames of both waits are enough to reach 0.3.
  EXPECT_NEAR(MusicVolume(), 0.1f, 0.003f);
  StepSeconds(5.0f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.3f);
}

TEST_F(EarlyAudioTest, WhatIsStoppedBeforeTheBanksNeverStarts) {
  const auto byName = Make<FmodAudioSource>();
  const auto all = Make<FmodAudioSource>();
  // Four ways to stop a pending instance follow: by name, with its whole source, on the instance
  // itself, and by fading out the music with a step of 0.
  byName->PlayOneShot(hum, 1.0f);
  byName->StopInstance("hum", false);
  all->PlayOneShot(hum, 1.0f);
  all->StopAllInstance(false);
  all->PlayOneShot(hum, 1.0f)->Stop(false);
  manager->PlayMusic(title);
  manager->FadeOutMusic(0.0f);

  AwaitBanks();
  EXPECT_LT(Listen(0.5f).Both(), kSilence);
  // Silence alone would not tell a sound that never started from one playing at volume 0.
  EXPECT_EQ(AudioSystem::Get().CountInstances(), 0u);
}

TEST_F(EarlyAudioTest, PendingMusicSurvivesAChangeOfListener) {
  manager->PlaySound(hum);
  manager->PlayMusic(title);
  Make<FmodAudioListener>();
  AwaitBanks();
  Step();
  EXPECT_TRUE(manager->currentMusic()->isPlaying());
  // The one instance is the music. The pending hum stayed behind with the old listener and never
  // started.
  EXPECT_EQ(AudioSystem::Get().CountInstances(), 1u);
}

using BankLoaderTest = BankTest;

TEST_F(BankLoaderTest, ADownloadedBankWinsAndUnreadableOnesAreSkipped) {
  // The two banks that cannot be read come first, so the last one loads only if the loader goes on
  // after an error.
  InstallPackage({{"resources/AudioSettings.audiosettings.yaml", "{banks: [Missing, Torn, Ui]}"},
                  {"fmodbank/ui.bank.yaml", "events: {old: tone.wav}"},
                  {"fmodbank/patched.bank.yaml", "events: {new: tone.wav}"},
                  {"fmodbank/tone.wav", ToneWav(0.1f)}});
  const std::string downloads = Folders::Writable() + "/android/";
  // Puts the bundle with the event "new" under the name of the "ui" bank, whose packaged bundle
  // holds "old". Which event exists afterwards tells which file was read.
  ReplaceFile(downloads + "fmodbank_ui.assetbundle",
              ReadFile(Folders::Package() + "/android/fmodbank_patched.assetbundle"));
  ReplaceFile(downloads + "fmodbank_torn.assetbundle", "not a bundle");

  Make<SoundManager>();
  ASSERT_TRUE(WaitUntil([] { return BankLoader::Helper::banksLoaded; }));
  EXPECT_EQ(log.Take("[FMOD]bank file loading error:"), 2);
  EXPECT_EQ(AudioSystem::Get().CreateInstance("event:/new").result, AudioResult::Ok);
  EXPECT_EQ(AudioSystem::Get().CreateInstance("event:/old").result, AudioResult::EventNotFound);

  Make<SoundManager>();  // As after a restart.
  // This message has not been taken before, so the single count covers both managers: the second
  // does not load the bank again.
  EXPECT_EQ(log.Take("[FMOD]loading bank: Ui"), 1);
}

TEST_F(BankLoaderTest, BundlePathsAreLocalUrlsOfThePlatform) {
  using Helper = BankLoader::Helper;
  // The folder is dropped, capitals become small letters and the space an underscore, while the
  // dot before "strings" stays.
  EXPECT_EQ(Helper::GetAssetPath("Desktop/Master Bank.strings"),
            "file://" + Folders::Package() + "/android/fmodbank_master_bank.strings.assetbundle");

  Platform::SetKind(PlatformKind::Android);
  // A path that already has a scheme gets no second one, only forward slashes. A Windows drive
  // path needs three slashes after "file:".
  EXPECT_EQ(Helper::CheckLocalPathAvailable("jar:file://a\\b"), "jar:file://a/b");
  Platform::SetKind(PlatformKind::Windows);
  EXPECT_EQ(Helper::CheckLocalPathAvailable("C:/a"), "file:///C:/a");
}

TEST_F(BankLoaderTest, ThePackerNamesTheLineOfABadEvent) {
  const auto errors = [](const std::string& event) {
    return PackErrors({{"fmodbank/ui.bank.yaml", "events:\n  click: " + event},
                       {"fmodbank/tone.wav", ToneWav(0.1f)},
                       {"fmodbank/notes.txt", "no sound"}});
  };
  // The sound event packs without errors, so the failures below come from the event's text and not
  // from the other files.
  EXPECT_EQ(errors("tone.wav"), "");
  // The text file exists, so it is refused for what it is and not for being absent.
  for (const char* event : {"notes.txt", "{samples: []}", "{samples: tone.wav, looping: true}",
                            "{samples: tone.wav, minDistance: 90}", "{samples: tone.wav, rolloff: Steep}"}) {
    EXPECT_THAT(errors(event), HasSubstr("ui.bank.yaml:2")) << event;
  }
  EXPECT_THAT(errors("absent.wav"), HasSubstr("absent.wav"));
}

}  // namespace
}  // namespace quillmoor
