#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/sound_instance.hpp"
#include "engine/core/math/vector.hpp"

namespace engine {

class LoadedEvent;
class SoundDevice;

enum class AudioOutput {
  None,      ///< Everything plays for its proper time, unheard.
  Speakers,  ///< The machine's default sound device.
  Loopback,  ///< Mixed into memory by `Render`.
};

/// Keeps the loaded banks and plays their events. It starts with no output. Main thread only.
class AudioSystem {
 public:
  static constexpr int kLoopbackRate = 48'000;

  static AudioSystem& Get();

  /// False, with a logged warning, when there is no such device; the game then runs silently.
  /// What was playing on the previous output finishes unheard.
  bool SetOutput(AudioOutput output);

  /// Mixes the next frames of the loopback output, left and right interleaved. Silence on any other output.
  void Render(std::span<float> frames);

  /// Loads a bank, or counts one more use of the bank that has this name. With `loadSamples` its sounds are decoded
  /// now instead of when they first play. Banks may come in any order; of two events with one path the older plays.
  AudioResult LoadBank(std::string_view name, std::string_view bytes, bool loadSamples);

  /// Counts one more use of a loaded bank; `BankNotFound` when it has to be loaded.
  AudioResult RetainBank(std::string_view name, bool loadSamples);

  /// Counts one use less and forgets the bank after the last. Instances of its events play on.
  AudioResult UnloadBank(std::string_view name);

  struct Creation {
    AudioResult result;
    SoundInstance instance;
  };

  /// Makes a stopped instance of "event:/name", which its owner must release. Allocates nothing once warm.
  Creation CreateInstance(std::string_view path);
  SoundInstance CreateInstance(std::shared_ptr<LoadedEvent> event);

  /// Instances that have not been released, and released ones that still sound.
  std::size_t CountInstances() const;

  void SetListener(Vector3 position, Vector3 forward, Vector3 up);

  /// Runs fade-outs and notices ends. The frame loop calls it with unscaled time.
  void Update(float seconds);

  /// Forgets every bank and instance, as at the start; a handle of before is then invalid. The world's shutdown calls
  /// it once nothing is left that plays.
  void Reset();

 private:
  friend class SoundInstance;
  struct State;

  AudioSystem();
  ~AudioSystem();

  Playback* Find(SoundInstance instance);
  const std::shared_ptr<SoundDevice>& Device() const;

  std::unique_ptr<State> state_;
};

}  // namespace engine
