#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/audio/pcm.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/audio/sound_instance.hpp"
#include "engine/core/asset.hpp"

namespace engine {

class LoadedEvent;

/// A single sound file as an asset, for a plain `AudioSource`. The game's own sounds are events in banks.
class SoundClip : public Asset {
 public:
  /// False, leaving the clip as it was, when the file does not decode.
  bool Load(std::string file);

  /// Seconds; 0 for a clip that has no sound yet.
  float GetLength() const { return sample_.duration; }

  /// A stopped instance that its owner must release; invalid for a clip that has no sound yet.
  SoundInstance CreateInstance(const SoundTraits& traits);

  /// The first channel from `time` on, in [-1, 1]. Past the end come zeros, or with `loop` the beginning.
  void ReadSamples(float time, bool loop, std::span<float> samples) const;

 private:
  SoundSample sample_;
  Pcm pcm_;
  std::shared_ptr<LoadedEvent> lastEvent_;  ///< Saves decoding again while the traits stay the same.
};

}  // namespace engine
