#pragma once

#include "engine/audio/audio_system.hpp"
#include "foundation/settings/game_settings.hpp"
#include "support/content.hpp"
#include "support/sound_test.hpp"
#include "ui/audio/bank_loader.hpp"
#include "ui/audio/fmod_audio_listener.hpp"
#include "ui/audio/fmod_audio_source.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {

/// A world whose banks are still to be loaded, as in a new process.
class BankTest : public SoundTest {
 protected:
  BankTest() { BankLoader::Helper::banksLoaded = false; }
};

/// A manager and a listener whose banks, packed from real sources, have only just begun to load.
class EarlyAudioTest : public BankTest {
 protected:
  static constexpr float kSilence = 1e-4f;

  static Sources BankSources() {
    return {
        {"resources/AudioSettings.audiosettings.yaml", "{masterBanks: [Master Bank], banks: [Music]}"},
        {"fmodbank/master_bank.strings.bank.yaml", "events: {}"},
        {"fmodbank/master_bank.bank.yaml",
         "events: {click: short.wav, hum: {samples: short.wav, loop: true},"
         " fire: {samples: [short.wav], loop: true, is3D: true}}"},
        {"fmodbank/music.bank.yaml",
         "events: {title: {samples: short.wav, loop: true}, battle: {samples: short.wav, loop: true}}"},
        {"fmodbank/short.wav", ToneWav(0.2f)},
    };
  }

  EarlyAudioTest() {
    InstallPackage(BankSources());
    GameSettings::Init();
    listener = Make<FmodAudioListener>("Listener");
    manager = Make<SoundManager>("Managers");
  }

  void AwaitBanks() {
    ASSERT_TRUE(WaitUntil([] { return BankLoader::Helper::banksLoaded; }));
  }

  /// The instances on the listener's source.
  const std::vector<AudioInstancePtr>& Flat() const { return listener->audio()->audioInstances(); }
  float MusicVolume() const { return manager->currentMusic()->volume(); }

  const FmodAudioClip click{"click"};  ///< Lasts 0.2 seconds; the others loop.
  const FmodAudioClip hum{"hum"};
  const FmodAudioClip fire{"event:/fire"};
  const FmodAudioClip title{"title"};
  const FmodAudioClip battle{"battle"};

  Ref<FmodAudioListener> listener;
  Ref<SoundManager> manager;
};

/// The same once the banks are there.
class AudioTest : public EarlyAudioTest {
 protected:
  AudioTest() { AwaitBanks(); }
};

}  // namespace quillmoor
