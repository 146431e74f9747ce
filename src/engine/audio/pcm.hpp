#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// Decoded sound: mono or interleaved stereo, never empty.
struct Pcm {
  int channels = 1;
  int sampleRate = 0;
  std::vector<std::int16_t> samples;

  std::size_t FrameCount() const { return samples.size() / channels; }
  float Duration() const { return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate); }
  void MixDownToMono();
};

/// Decodes a WAV (8 to 32-bit integers, or floats) or Ogg Vorbis file. None when it is damaged, empty or has more
/// than two channels.
std::optional<Pcm> DecodeSound(std::string_view file);

}  // namespace engine
