/*
 * Turns a list of sound events into bytes and back. `WriteEvent` and `ReadEvent` must go through
 * the same fields in the same order and widths, because nothing in the data names them. `Decode`
 * compares the checksum before it looks at a field, then checks the signature and the events, and
 * gives a bank only if the content is used up exactly.
 */
#include "engine/audio/sound_bank.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/audio/pcm.hpp"
#include "engine/audio/private/byte_reader.hpp"

// A bank is its signature, a counted list of events, and the CRC-32 of all that. Counts and lengths have 32 bits.

namespace engine {
namespace {

using audio::ByteReader;

constexpr std::string_view kSignature = "SBK1";

// Collects the bytes of a bank. They begin with the signature, so the checksum covers that too.
class BankWriter {
 public:
  template <class T>
  void Write(T value) {
    // Copies the value as it lies in memory; the little-endian assertion in the byte reader fixes
    // the order.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }

  void WriteCount(std::size_t count) { Write(static_cast<std::uint32_t>(count)); }

  // The length goes first, so the text may hold any byte, zeros included, as sound files do.
  void WriteCounted(std::string_view text) {
    WriteCount(text.size());
    bytes += text;
  }

  std::string bytes{kSignature};
};

std::uint32_t Checksum(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

void WriteEvent(BankWriter& writer, const SoundEvent& event) {
  const SoundTraits& traits = event.traits;
  writer.WriteCounted(event.path);
  writer.Write(traits.loop);
  writer.Write(traits.is3D);
  writer.Write(traits.rolloff);
  for (const float value : {traits.volume, traits.fadeOut, traits.minDistance, traits.maxDistance}) writer.Write(value);

  writer.WriteCount(event.samples.size());
  for (const SoundSample& sample : event.samples) {
    writer.Write(sample.duration);
    writer.WriteCounted(sample.file);
  }
}

std::optional<SoundEvent> ReadEvent(ByteReader& reader) {
  SoundEvent event;
  SoundTraits& traits = event.traits;
  event.path = reader.Bytes(reader.Read<std::uint32_t>());
  // Read as a number, since copying a byte other than 0 or 1 into a bool is undefined.
  traits.loop = reader.Read<std::uint8_t>() != 0;
  traits.is3D = reader.Read<std::uint8_t>() != 0;
  // May hold a value that is no enumerator; `IsValid` below rejects it.
  traits.rolloff = reader.Read<SoundRolloff>();
  for (float* value : {&traits.volume, &traits.fadeOut, &traits.minDistance, &traits.maxDistance}) {
    *value = reader.Read<float>();
  }

  for (auto count = reader.Read<std::uint32_t>(); count > 0; --count) {
    const auto duration = reader.Read<float>();
    const auto file = reader.Bytes(reader.Read<std::uint32_t>());
    // Checked in the loop, so a count far beyond the data ends at the first missing sample.
    if (reader.overrun() || !std::isfinite(duration) || duration <= 0.0f) return std::nullopt;
    event.samples.push_back({std::string(file), duration});
  }
  // `NextSample` divides by the number of samples, so there must be one. An event cut off before
  // its count reads 0 and fails here too.
  if (event.samples.empty() || !traits.IsValid()) return std::nullopt;
  return event;
}

}  // namespace

std::optional<SoundSample> SoundSample::FromFile(std::string file) {
  // Decoded just to learn the duration; the sample keeps the file as it was.
  const auto pcm = DecodeSound(file);
  if (!pcm) return std::nullopt;
  return SoundSample{std::move(file), pcm->Duration()};
}

bool SoundTraits::IsValid() const {
  // Infinity would pass the comparison alone.
  const auto isAmount = [](float value) { return std::isfinite(value) && value >= 0.0f; };
  return std::ranges::all_of(std::array{volume, fadeOut, minDistance, maxDistance}, isAmount) &&
         minDistance < maxDistance && rolloff <= SoundRolloff::Linear;
}

std::string SoundBank::Encode() const {
  BankWriter writer;
  writer.WriteCount(events.size());
  for (const SoundEvent& event : events) WriteEvent(writer, event);
  // The checksum is computed before `Write` appends it, so it covers what comes before and not
  // itself.
  writer.Write(Checksum(writer.bytes));
  // A member of a local is not moved on return by itself; this saves copying the bank.
  return std::move(writer.bytes);
}

std::optional<SoundBank> SoundBank::Decode(std::string_view bytes) {
  constexpr std::size_t kChecksumSize = sizeof(std::uint32_t);
  if (bytes.size() < kChecksumSize) return std::nullopt;
  // An empty bank has 12 bytes: 4 of signature, 4 of count and 4 of checksum, so 8 are content.
  const auto content = bytes.substr(0, bytes.size() - kChecksumSize);
  if (ByteReader(bytes.substr(content.size())).Read<std::uint32_t>() != Checksum(content)) return std::nullopt;

  ByteReader reader(content);
  if (reader.Bytes(kSignature.size()) != kSignature) return std::nullopt;

  SoundBank bank;
  for (auto count = reader.Read<std::uint32_t>(); count > 0; --count) {
    auto event = ReadEvent(reader);
    if (!event) return std::nullopt;
    bank.events.push_back(std::move(*event));
  }
  // A missing count reads as 0 and skips the loop, so the overrun has to be checked here as well
  // as leftover bytes.
  if (reader.overrun() || reader.remaining() > 0) return std::nullopt;
  return bank;
}

}  // namespace engine
