/*
 * Tests where sounds play and when they end: on an object, on the listener's source, from a
 * component in a template and from audio records. They check two things side by side, the
 * instances that a source lists and the loudness that `Listen` measures, because an instance can
 * leave the list while it is still heard. The fixture has already waited for the banks, so a sound
 * can start at once.
 */
#include "engine/audio/spatial_listener.hpp"
#include "engine/core/types/describe.hpp"
#include "ui/audio/audio_test.hpp"
#include "ui/audio/fmod_audio_player_3d.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Hero : public Component, public ISoundPlayer {
 public:
  Ref<FmodAudioSource> GetAudioSource() override { return FmodAudioSource::On(GetObject()); }
};

}  // namespace

ENGINE_TYPE(Hero, Component) { type.Name("SoundTestHero"); }

namespace {

TEST_F(AudioTest, APositionedSoundFollowsItsObjectAndEndsWithIt) {
  const Ref<SceneObject> torch = SceneObject::Create("Torch");
  torch->GetTransform().SetPosition({-5, 0, 0});
  manager->PlaySound(torch, fire);
  const Loudness left = Listen();
  EXPECT_GT(left.left, 3 * left.right);

  torch->GetTransform().SetPosition({5, 0, 0});
  const Loudness right = Listen();
  EXPECT_GT(right.right, 3 * right.left);

  DestroyImmediate(torch);
  EXPECT_LT(Listen().Both(), kSilence);
}

TEST_F(AudioTest, AFinishedSoundLeavesAtOnceEvenWithAFadeStepInFrozenTime) {
  // With game time stopped, a fade that ran on scaled time would never finish. The click lasts 0.2
  // seconds, so 0.3 seconds of listening takes it past its end.
  Time::SetScale(0.0f);
  manager->PlaySound(click, 1.0f, 0.0f, 0.01f);
  Listen(0.3f);
  EXPECT_THAT(Flat(), IsEmpty());
  EXPECT_EQ(AudioSystem::Get().CountInstances(), 0u);
}

TEST_F(AudioTest, StoppingAnEventTakesAllItsInstancesAndLetsFadingOnesFade) {
  const Ref<FmodAudioSource> source = listener->audio();
  // Played at volume 0, so that it stays on the source without adding to the loudness measured
  // below.
  const auto other = source->PlayOneShot(title, 0.0f);
  const auto plain = source->PlayOneShot(hum, 1.0f);
  const auto fading = source->Play(hum, FmodAudioType::Sound, 1.0f, 0.0f, 0.02f);

  source->StopInstance("hum", false);
  // The fading instance leaves the list at once, though it is still heard after 0.4 seconds. It
  // becomes invalid only when its fade is over.
  EXPECT_THAT(Flat(), ElementsAre(other));
  EXPECT_FALSE(plain->isValid());
  EXPECT_GT(Listen(0.4f).Both(), 0.01f);
  EXPECT_LT(Listen(0.2f).Both(), kSilence);
  EXPECT_FALSE(fading->isValid());

  source->StopAllInstance(false);
  EXPECT_THAT(Flat(), ElementsAre(other));
  EXPECT_FALSE(other->isPlaying());
}

TEST_F(AudioTest, NoLoopOutlivesTheManagerThatWasFadingIt) {
  const auto source = Make<FmodAudioSource>();
  // The tiny fade step keeps the loop far from silent when its manager is destroyed. The second
  // loop is stopped only afterwards, when no manager is left to run its fade.
  source->Play(hum, FmodAudioType::Sound, 1.0f, 0.0f, 0.001f);
  source->Play(title, FmodAudioType::Sound, 1.0f, 0.0f, 0.001f);
  source->StopInstance("hum", true);
  DestroyImmediate(manager->GetObject());
  source->StopInstance("title", true);
  EXPECT_LT(Listen().Both(), kSilence);
}

TEST_F(AudioTest, AnUnknownEventIsAWarningAndNeverPlays) {
  // Even an unknown event gives an instance that can be asked for its state, but the source does
  // not keep it.
  EXPECT_FALSE(listener->audio()->PlayOneShot({"nope"}, 1.0f)->isPlaying());
  EXPECT_EQ(log.Take("AUDIO: event:/nope not found"), 1);
  EXPECT_THAT(Flat(), IsEmpty());
}

TEST_F(AudioTest, AWarmHitSoundAllocatesNothing) {
  const FmodAudioClip hit{"event:/combat/hit/sword_on_armor"};
  AudioSystem::Get().LoadBank("hits", SoundBank{{ToneEvent("combat/hit/sword_on_armor", 0.05f)}}.Encode(), true);
  AudioSystem::Get().SetOutput(AudioOutput::None);
  const Ref<SceneObject> victim = SceneObject::Create("Victim");
  const auto hitTwice = [&] {
    manager->PlaySound(victim, hit);
    manager->PlaySound(victim, hit, 1.0f, 0.5f, 0.5f);
    // Ten frames are 0.2 seconds, longer than the 0.05 of the tone, so the end of each sound falls
    // inside the counted round too.
    Step(10);
  };

  // The first round may allocate what later ones reuse. Only the second is counted.
  hitTwice();
  EXPECT_EQ(CountAllocations(hitTwice), 0u);
}

TEST_F(AudioTest, MusicFollowsTheListenerThereAndBackAmongThree) {
  manager->PlayMusic(title, 1.0f, 1.0f);
  const AudioInstancePtr music = manager->currentMusic();
  const auto sound = listener->audio()->PlayOneShot(hum, 1.0f);
  const auto expectOnly = [&](Ref<FmodAudioListener> expected) {
    Step();
    EXPECT_EQ(FmodAudioListener::instance(), expected);
    // The same instance moves to the new listener's source and goes on playing, rather than being
    // started again there.
    EXPECT_EQ(music->audioSource, expected->audio());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_THAT(SceneObject::GetComponentsInScenes<SpatialListener>(),
                ElementsAre(expected->GetComponent<SpatialListener>()));
  };

  const auto second = Make<FmodAudioListener>();
  expectOnly(second);
  // Only music moves along. A plain sound ends with the change of listener.
  EXPECT_FALSE(sound->isPlaying());
  const auto third = Make<FmodAudioListener>();
  expectOnly(third);

  third->GetObject().SetActive(false);
  expectOnly(second);
  third->GetObject().SetActive(true);
  expectOnly(third);

  // The second listener goes while the third is in charge. It must also drop out of the line of
  // successors, or the next step back would land on it instead of the first.
  DestroyImmediate(second->GetObject());
  DestroyImmediate(third->GetObject());
  expectOnly(listener);
}

TEST_F(AudioTest, APlayerComponentPlaysAfterItsDelayAndStopsWhenDisabled) {
  const auto torch = MakeObject("{FmodAudioPlayer3D: {audioClip: fire, volume: 0.5, delay: 0.5}}");
  // 0.4 seconds fall short of the delay of 0.5, and the next 0.3 go past it.
  EXPECT_LT(Listen(0.4f).Both(), kSilence);
  EXPECT_GT(Listen(0.3f).Both(), 0.01f);
  torch->SetActive(false);
  EXPECT_LT(Listen().Both(), kSilence);
}

TEST_F(AudioTest, RecordsChooseTheirSourceAndChannel) {
  const auto hero = Make<Hero>();
  GameSettings::SetVoiceFactor(0.5f);

  AudioInfo shout;
  const BaseAudioInfo& record = shout;
  // A record without a clip gives no source.
  EXPECT_FALSE(record.Play(hero->GetObject()));

  shout.audioClip = hum;
  shout.audioVolume = 0.5f;
  shout.isVoice = true;
  shout.audioSource = record.Play(hero->GetObject());
  ASSERT_EQ(shout.audioSource, hero->GetAudioSource());
  // The record's 0.5 times the voice factor of 0.5.
  EXPECT_EQ(shout.audioSource->audioInstances()[0]->volume(), 0.25f);

  BaseAudioInfo steps;
  steps.audioClip = fire;
  // Both records now share the hero's source, which is why pausing one silences the other as well.
  EXPECT_EQ(steps.Play(*hero), shout.audioSource);
  shout.Pause(true);
  EXPECT_LT(Listen().Both(), kSilence) << "the pause takes in the whole source";

  shout.Stop();
  // Unlike the pause, the stop takes only the record's own clip and leaves the fire.
  EXPECT_THAT(shout.audioSource->audioInstances(), SizeIs(1));
  // A 2D record ignores the object it is given and plays on the listener's source.
  steps.is2D = true;
  EXPECT_EQ(steps.Play(hero->GetObject()), listener->audio());
}

}  // namespace
}  // namespace quillmoor
