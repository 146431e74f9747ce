/*
 * Builds a tone as a WAV file in memory and measures how loud the mix comes out. The fixture
 * switches the audio system to loopback while it lives, and Listen draws the mix from there, one
 * buffer for each world step.
 */
#include "support/sound_test.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_system.hpp"

namespace engine {

std::string ToneWav(float seconds) {
  constexpr std::uint32_t kRate = 8000;
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * kRate));

  std::string wav;
  const auto write = [&](auto... values) { (wav.append(reinterpret_cast<const char*>(&values), sizeof values), ...); };
  wav += "RIFF";
  // The RIFF size leaves out its first 8 bytes: 44 of header less 8 is 36, plus 2 for each sample.
  // Half a second has 4000 samples and gives 8036.
  write(36 + 2 * frames);
  wav += "WAVEfmt ";
  write(16u, std::uint16_t{1}, std::uint16_t{1}, kRate, 2 * kRate, std::uint16_t{2}, std::uint16_t{16});
  wav += "data";
  write(2 * frames);
  for (std::uint32_t i = 0; i < frames; ++i) {
    write(static_cast<std::int16_t>(16384 * std::sin(2 * std::numbers::pi * 500 * i / kRate)));
  }
  return wav;
}

SoundEvent ToneEvent(const std::string& name, float seconds, SoundTraits traits) {
  return {"event:/" + name, traits, {SoundSample::FromFile(ToneWav(seconds)).value()}};
}

SoundTest::SoundTest() { EXPECT_TRUE(AudioSystem::Get().SetOutput(AudioOutput::Loopback)); }

SoundTest::~SoundTest() { AudioSystem::Get().SetOutput(AudioOutput::None); }

SoundTest::Loudness SoundTest::Listen(float seconds) {
  const auto frames = static_cast<std::size_t>(std::lround(step * AudioSystem::kLoopbackRate));
  // Left and right samples alternate, hence two floats a frame and the stride of 2 below.
  std::vector<float> mix(2 * frames);
  for (long remaining = std::lround(seconds / step); remaining > 0; --remaining) {
    AudioSystem::Get().Render(mix);
    Step();
  }

  const auto loudness = [&](std::size_t ear) {
    float sum = 0.0f;
    for (std::size_t i = ear; i < mix.size(); i += 2) sum += mix[i] * mix[i];
    return std::sqrt(sum / static_cast<float>(frames));
  };
  return {loudness(0), loudness(1)};
}

}  // namespace engine
