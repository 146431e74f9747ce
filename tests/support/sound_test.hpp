#pragma once

#include <string>

#include "engine/audio/sound_bank.hpp"
#include "support/world_test.hpp"

namespace engine {

/// A 16-bit mono WAV file of a 500 Hz tone at half of full scale.
std::string ToneWav(float seconds);

/// An event of one such tone; `name` has no "event:/".
SoundEvent ToneEvent(const std::string& name, float seconds, SoundTraits traits = {});

/// A world whose sound goes to the loopback device.
class SoundTest : public WorldTest {
 protected:
  /// The root mean square of each ear's samples.
  struct Loudness {
    float left = 0.0f;
    float right = 0.0f;

    float Both() const { return (left + right) / 2.0f; }
  };

  SoundTest();
  ~SoundTest() override;

  /// Steps for that long, mixing in time with the frames, and gives the loudness of the last frame.
  Loudness Listen(float seconds = 0.06f);
};

}  // namespace engine
