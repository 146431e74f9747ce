#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types/enum.hpp"

namespace engine {

/// How a positioned sound gets quieter between its two distances.
enum class SoundRolloff : std::uint8_t { Logarithmic, Linear };
ENGINE_ENUM(SoundRolloff, Logarithmic, Linear);

/// A sound file as it was authored, decoded only when a device has to play it.
struct SoundSample {
  std::string file;
  float duration = 0.0f;  ///< Seconds.

  /// None when the file does not decode.
  static std::optional<SoundSample> FromFile(std::string file);
};

/// How an event plays its samples.
struct SoundTraits {
  bool loop = false;
  bool is3D = false;
  float volume = 1.0f;
  float fadeOut = 0.0f;       ///< Seconds that the sound takes to die away when it is stopped.
  float minDistance = 10.0f;  ///< Full volume up to here.
  float maxDistance = 60.0f;  ///< No quieter from here on; silent with linear roll-off.
  SoundRolloff rolloff = SoundRolloff::Linear;

  bool IsValid() const;
  bool operator==(const SoundTraits&) const = default;
};

struct SoundEvent {
  std::string path;  ///< "event:/name".
  SoundTraits traits;
  std::vector<SoundSample> samples;  ///< At least one. Variations: each start takes the next in turn.
};

/// The events that are shipped and loaded together. A bank may be empty.
struct SoundBank {
  std::vector<SoundEvent> events;

  std::string Encode() const;

  /// None for damaged bytes: a checksum covers the whole bank, so no decoder ever sees a damaged sample.
  static std::optional<SoundBank> Decode(std::string_view bytes);
};

}  // namespace engine
