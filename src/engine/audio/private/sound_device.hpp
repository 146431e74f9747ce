#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/pcm.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/math/vector.hpp"

namespace engine {

/// The mixer and its output: buffers of decoded sound, and voices that play them. At most one is open at a time.
class SoundDevice {
 public:
  enum class Buffer : std::uint32_t {};
  enum class Voice : std::uint32_t {};

  static constexpr int kLoopbackRate = 48'000;

  /// Null when the machine has no sound device.
  static std::unique_ptr<SoundDevice> OpenSpeakers();
  /// A stereo device that mixes only when `Render` asks it to.
  static std::unique_ptr<SoundDevice> OpenLoopback();

  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  /// Loopback only: mixes the next frames, left and right interleaved.
  void Render(std::span<float> frames);

  std::optional<Buffer> Upload(const Pcm& pcm);
  /// No voice may hold the buffer any more.
  void Free(Buffer buffer);

  /// A voice that is ready to play the buffer; none when all voices are busy.
  std::optional<Voice> Acquire(Buffer buffer, const SoundTraits& traits);
  void Release(Voice voice);

  void SetPlaying(Voice voice, bool playing);
  void SetGain(Voice voice, float gain);
  void SetPosition(Voice voice, Vector3 position);
  bool HasEnded(Voice voice) const;

  void SetListener(Vector3 position, Vector3 forward, Vector3 up);

 private:
  struct Context;

  explicit SoundDevice(std::unique_ptr<Context> context);

  std::unique_ptr<Context> context_;
  std::vector<Voice> idleVoices_;
  std::vector<Voice> allVoices_;
  std::vector<Buffer> buffers_;
};

}  // namespace engine
