/*
 * Builds small WAV files byte by byte and checks the 16-bit samples that DecodeSound makes of
 * them. An Ogg Vorbis file from the source folder covers the other format, and broken input must
 * give an empty result.
 */
#include "engine/audio/pcm.hpp"

#include "engine/io/file.hpp"
#include "support/sound_test.hpp"
#include "support/source_folder.hpp"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

/// A WAV file with an odd-sized chunk ahead of its samples.
std::string Wav(char encoding, char channels, char bits, const std::string& data) {
  // Fields are little-endian: 0x40, 0x1f is a sample rate of 8000. The zeros after it leave the
  // byte rate and block size unset.
  const std::string format = {encoding, 0, channels, 0, 0x40, 0x1f, 0, 0, 0, 0, 0, 0, 0, 0, bits, 0};
  const auto chunk = [](const std::string& name, const std::string& body) {
    // The size is written as one byte and three zeros, so a body must stay below 256 bytes. An odd
    // body gets a padding byte that the size does not count.
    return name + static_cast<char>(body.size()) + "\0\0\0"s + body + std::string(body.size() % 2, '\0');
  };
  return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("note", "abc") + chunk("data", data));
}

TEST(PcmTest, ReadsEveryWavSampleFormat) {
  // All three spell half of full scale, up and down. 8-bit samples are unsigned around 128, so
  // 0xc0 is (192 - 128) * 256 = 16384, and 24-bit samples lose their lowest byte. The s suffix
  // keeps the zero bytes inside the text.
  for (const std::string& wav :
       {Wav(1, 1, 8, "\xc0\x40"), Wav(1, 1, 16, "\x00\x40\x00\xc0"s), Wav(1, 1, 24, "\x11\x00\x40\x11\x00\xc0"s)}) {
    EXPECT_THAT(DecodeSound(wav).value().samples, ElementsAre(16384, -16384));
  }
  const std::string halfAndMinusTwo = "\x00\x00\x00\x3f\x00\x00\x00\xc0"s;
  Pcm stereo = DecodeSound(Wav(3, 2, 32, halfAndMinusTwo)).value();
  EXPECT_EQ(stereo.sampleRate, 8000);
  // 0.5 * 32767 is cut to 16383, and -2 is limited to -1 first. Their average is the -8192
  // expected after mixing down.
  EXPECT_THAT(stereo.samples, ElementsAre(16383, -32767));
  stereo.MixDownToMono();
  EXPECT_THAT(stereo.samples, ElementsAre(-8192));
}

TEST(PcmTest, ReadsOggVorbis) {
  // A quarter of a second of a stereo tone at half of full scale.
  const Pcm pcm = DecodeSound(ReadFile(SourceFolder() / "tests/engine/audio/tone.ogg")).value();
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_FLOAT_EQ(pcm.Duration(), 0.25f);
  // Vorbis is lossy, so the peak is merely close to half scale.
  EXPECT_NEAR(std::ranges::max(pcm.samples), 16384, 1500);
}

TEST(PcmTest, RefusesWhatItCannotPlay) {
  const std::string tone = ToneWav(0.1f);
  // In order: empty, a false Ogg, a WAV cut by one byte, no samples, no channels, three channels,
  // zero bits, and an encoding that is neither 1 nor 3.
  for (const std::string& file : {""s, "OggS and then nothing"s, tone.substr(0, tone.size() - 1), Wav(1, 1, 16, ""),
                                  Wav(1, 0, 16, "ab"), Wav(1, 3, 8, "abc"), Wav(1, 1, 0, "ab"), Wav(2, 1, 16, "ab")}) {
    EXPECT_FALSE(DecodeSound(file));
  }
}

}  // namespace
}  // namespace engine
