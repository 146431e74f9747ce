/*
 * Turns the bytes of a WAV or Ogg Vorbis file into 16-bit samples. `DecodeSound` picks the decoder
 * by the first four bytes, and what the decoder yields must pass `IsPlayable` before a caller gets
 * it. The WAV path walks the chunks with a `ByteReader` and converts sample by sample, while
 * stb_vorbis decodes a whole Ogg file in one call. Damage comes out as an empty optional.
 */
#include "engine/audio/pcm.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "engine/audio/private/byte_reader.hpp"

namespace engine {
namespace {

using audio::ByteReader;

constexpr int kMaxSampleRate = 384'000;

struct WavFormat {
  static constexpr std::uint16_t kInteger = 1;
  static constexpr std::uint16_t kFloat = 3;
  static constexpr std::uint16_t kExtensible = 0xfffe;

  std::uint16_t encoding = 0;
  std::uint16_t channels = 0;
  std::int32_t sampleRate = 0;
  std::uint16_t bits = 0;

  // Also guards the arithmetic of the readers: with at least 8 bits, the bytes per sample are
  // never 0.
  bool IsSupported() const {
    if (encoding == kFloat) return bits == 32;
    return encoding == kInteger && bits >= 8 && bits <= 32 && bits % 8 == 0;
  }
};

WavFormat ReadWavFormat(ByteReader chunk) {
  WavFormat format;
  format.encoding = chunk.Read<std::uint16_t>();
  format.channels = chunk.Read<std::uint16_t>();
  format.sampleRate = chunk.Read<std::int32_t>();
  chunk.Bytes(6);  // Byte rate and block size follow from the rest.
  format.bits = chunk.Read<std::uint16_t>();
  if (format.encoding == WavFormat::kExtensible) {
    chunk.Bytes(8);  // Extension size, valid bits, speaker mask.
    // An extensible header keeps the real encoding in the first two bytes of its sub-format GUID.
    format.encoding = chunk.Read<std::uint16_t>();
  }
  return format;
}

std::int16_t ReadWavSample(ByteReader& data, const WavFormat& format) {
  if (format.encoding == WavFormat::kFloat) {
    const auto value = data.Read<float>();
    // Clamping lets NaN through, and casting NaN to an integer is undefined, so it becomes silence
    // here.
    return std::isnan(value) ? 0 : static_cast<std::int16_t>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  }
  // 8-bit WAV is unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
  // 32512.
  if (format.bits == 8) return static_cast<std::int16_t>((data.Read<std::uint8_t>() - 128) * 256);
  // Little-endian puts the low bytes first: 24 bits skip one byte, 32 skip two, 16 none.
  data.Bytes(format.bits / 8 - 2);  // Keep the two most significant bytes.
  return data.Read<std::int16_t>();
}

std::optional<Pcm> ReadWavData(ByteReader data, const WavFormat& format) {
  if (!format.IsSupported()) return std::nullopt;
  Pcm pcm{format.channels, format.sampleRate, std::vector<std::int16_t>(data.remaining() / (format.bits / 8))};
  for (std::int16_t& sample : pcm.samples) sample = ReadWavSample(data, format);
  return pcm;
}

std::optional<Pcm> DecodeWav(std::string_view file) {
  ByteReader reader(file);
  reader.Bytes(8);
  if (reader.Bytes(4) != "WAVE") return std::nullopt;

  WavFormat format;
  while (true) {
    const std::string_view name = reader.Bytes(4);
    const auto size = reader.Read<std::uint32_t>();
    const ByteReader chunk(reader.Bytes(size));
    // One check covers the name, the size and the body. It also ends the loop when the file has no
    // data chunk.
    if (reader.overrun()) return std::nullopt;

    // If no format chunk came before, the encoding is still 0 and `ReadWavData` refuses it.
    if (name == "data") return ReadWavData(chunk, format);
    if (name == "fmt ") format = ReadWavFormat(chunk);
    // Chunks are padded to an even length, and the padding is not part of the size.
    reader.Bytes(size % 2);
  }
}

std::optional<Pcm> DecodeVorbis(std::string_view file) {
  if (file.size() > INT_MAX) return std::nullopt;
  Pcm pcm;
  short* decoded = nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  const int frames =
      stb_vorbis_decode_memory(bytes, static_cast<int>(file.size()), &pcm.channels, &pcm.sampleRate, &decoded);
  if (frames < 0) return std::nullopt;

  // stb_vorbis allocates with malloc. The owner exists before the copy, so the memory is freed
  // even if the copy throws.
  const std::unique_ptr<short, decltype(&std::free)> owner(decoded, &std::free);
  pcm.samples.assign(decoded, decoded + static_cast<std::size_t>(frames) * pcm.channels);
  return pcm;
}

bool IsPlayable(const Pcm& pcm) {
  // The channel test comes first, so the remainder below never divides by 0.
  return (pcm.channels == 1 || pcm.channels == 2) && pcm.sampleRate > 0 && pcm.sampleRate <= kMaxSampleRate &&
         !pcm.samples.empty() && pcm.samples.size() % pcm.channels == 0;
}

}  // namespace

void Pcm::MixDownToMono() {
  if (channels == 1) return;
  const std::size_t frames = FrameCount();
  for (std::size_t i = 0; i < frames; ++i) {
    // Works in place because index i never passes 2 * i. The sum is an int and cannot overflow:
    // 1000 and -500 give 250.
    samples[i] = static_cast<std::int16_t>((samples[2 * i] + samples[2 * i + 1]) / 2);
  }
  samples.resize(frames);
  channels = 1;
}

std::optional<Pcm> DecodeSound(std::string_view file) {
  const std::string_view signature = ByteReader(file).Bytes(4);
  std::optional<Pcm> pcm;
  if (signature == "RIFF") pcm = DecodeWav(file);
  if (signature == "OggS") pcm = DecodeVorbis(file);
  return pcm && IsPlayable(*pcm) ? std::move(pcm) : std::nullopt;
}

}  // namespace engine
