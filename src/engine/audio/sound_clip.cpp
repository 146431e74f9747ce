/*
 * Keeps a sound file both encoded and decoded. Playing wraps the encoded file in an event with a
 * single sample, which `AudioSystem` plays like one from a bank, while `ReadSamples` reads the
 * decoded samples directly.
 */
#include "engine/audio/sound_clip.hpp"

#include <algorithm>

#include "engine/assets/asset_loader.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/private/playback.hpp"
#include "engine/core/math/math.hpp"

namespace engine {

ENGINE_TYPE(SoundClip, Asset) {}

ENGINE_ASSET_LOADER(SoundClip) {
  if (!asset.Load(std::string(input.Bytes()))) input.Data().Fail("not a mono or stereo WAV or Ogg Vorbis sound");
}

bool SoundClip::Load(std::string file) {
  auto pcm = DecodeSound(file);
  if (!pcm) return false;
  pcm_ = std::move(*pcm);
  sample_ = {std::move(file), pcm_.Duration()};
  // The cached event holds the old file. Its playbacks share it and can finish.
  lastEvent_.reset();
  return true;
}

SoundInstance SoundClip::CreateInstance(const SoundTraits& traits) {
  if (pcm_.samples.empty()) return {};
  if (!lastEvent_ || lastEvent_->event().traits != traits) {
    lastEvent_ = std::make_shared<LoadedEvent>(SoundEvent{GetName(), traits, {sample_}});
  }
  return AudioSystem::Get().CreateInstance(lastEvent_);
}

void SoundClip::ReadSamples(float time, bool loop, std::span<float> samples) const {
  const std::size_t frames = pcm_.FrameCount();
  // Half a second at 44,100 Hz is frame 22,050.
  auto frame = Math::Truncate<std::size_t>(double{time} * pcm_.sampleRate);
  for (float& sample : samples) {
    // An empty clip has no frames to wrap around, and a remainder by 0 is undefined.
    if (loop && frames > 0) frame %= frames;
    sample = frame < frames ? pcm_.samples[frame * pcm_.channels] / 32768.0f : 0.0f;
    ++frame;
  }
}

}  // namespace engine
