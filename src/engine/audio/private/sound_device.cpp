/*
 * Wraps OpenAL: one context, a pool of sources made on opening, and the buffers that were
 * uploaded. `Acquire` takes a voice from the idle list and sets it up for a buffer, `SetPlaying`
 * starts it, and `Release` detaches the buffer and puts the voice back. Closing goes from sources
 * to buffers to context, since each depends on the next.
 */
#include "engine/audio/private/sound_device.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr int kMaxVoices = 128;
// Set on each source as well, because OpenAL otherwise caps the gain at 1.
constexpr float kMaxGain = 16.0f;

/// The mixer's space is right-handed, ours is not.
std::array<float, 3> ToMixerSpace(Vector3 v) { return {v.x, v.y, -v.z}; }

ALuint NameOf(auto id) { return static_cast<ALuint>(id); }

/// Runs a call and tells whether the mixer accepted it.
bool Succeeds(auto call) {
  // Clears an error left by earlier calls, so that the answer is about this call alone.
  alGetError();
  call();
  return alGetError() == AL_NO_ERROR;
}

}  // namespace

// Owns the OpenAL device and its context, and makes the context current for the calls that follow.
struct SoundDevice::Context {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;

  static std::unique_ptr<Context> Create(ALCdevice* device, const ALCint* attributes) {
    if (!device) return nullptr;
    auto result = std::make_unique<Context>();
    result->device = device;
    result->context = alcCreateContext(device, attributes);
    // Returning null destroys `result`, whose destructor closes the device again.
    if (!result->context || !alcMakeContextCurrent(result->context)) return nullptr;
    return result;
  }

  ~Context() {
    // A context must not be current when it is destroyed, and a device closes only after its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
  }
};

std::unique_ptr<SoundDevice> SoundDevice::OpenSpeakers() {
  auto context = Context::Create(alcOpenDevice(nullptr), nullptr);
  return std::unique_ptr<SoundDevice>(context ? new SoundDevice(std::move(context)) : nullptr);
}

std::unique_ptr<SoundDevice> SoundDevice::OpenLoopback() {
  // Pairs of attribute and value, ended by 0. Stereo floats match the span that `Render` fills.
  constexpr ALCint kFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,  //
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_FLOAT_SOFT,  //
                                ALC_FREQUENCY,
                                kLoopbackRate,
                                0};
  auto context = Context::Create(alcLoopbackOpenDeviceSOFT(nullptr), kFormat);
  return std::unique_ptr<SoundDevice>(context ? new SoundDevice(std::move(context)) : nullptr);
}

SoundDevice::SoundDevice(std::unique_ptr<Context> context) : context_(std::move(context)) {
  // Without this OpenAL uses one distance model for the whole context and ignores the one that
  // `Acquire` sets per source.
  alEnable(AL_SOURCE_DISTANCE_MODEL);
  // Stops at the limit or at the first refusal, so a mixer with fewer sources just gives a smaller
  // pool.
  for (ALuint source = 0; allVoices_.size() < kMaxVoices && Succeeds([&] { alGenSources(1, &source); });) {
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
    allVoices_.push_back(Voice{source});
  }
  idleVoices_ = allVoices_;
}

SoundDevice::~SoundDevice() {
  // Sources go first because OpenAL refuses to delete a buffer that is still attached to one.
  for (const Voice voice : allVoices_) {
    const ALuint source = NameOf(voice);
    alDeleteSources(1, &source);
  }
  while (!buffers_.empty()) Free(buffers_.back());
}

void SoundDevice::Render(std::span<float> frames) {
  // OpenAL counts stereo frames, not floats: a span of 960 holds 480 frames, or 10 ms at 48,000
  // Hz.
  alcRenderSamplesSOFT(context_->device, frames.data(), static_cast<ALCsizei>(frames.size() / 2));
}

std::optional<SoundDevice::Buffer> SoundDevice::Upload(const Pcm& pcm) {
  ALuint buffer = 0;
  if (!Succeeds([&] { alGenBuffers(1, &buffer); })) return std::nullopt;
  // Recorded before it is filled, so that `Free` handles the failure below like any other buffer.
  buffers_.push_back(Buffer{buffer});

  const ALenum format = pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  // In bytes: 48,000 stereo frames of 16 bits make 192,000.
  const auto size = static_cast<ALsizei>(std::span(pcm.samples).size_bytes());
  if (Succeeds([&] { alBufferData(buffer, format, pcm.samples.data(), size, pcm.sampleRate); })) return Buffer{buffer};
  Free(Buffer{buffer});
  return std::nullopt;
}

void SoundDevice::Free(Buffer buffer) {
  const ALuint name = NameOf(buffer);
  alDeleteBuffers(1, &name);
  // The destructor loops until this list is empty and relies on the removal.
  std::erase(buffers_, buffer);
}

std::optional<SoundDevice::Voice> SoundDevice::Acquire(Buffer buffer, const SoundTraits& traits) {
  if (idleVoices_.empty()) return std::nullopt;
  // The voice given back last goes out first.
  const Voice voice = idleVoices_.back();
  idleVoices_.pop_back();

  const ALuint source = NameOf(voice);
  const ALint model = traits.rolloff == SoundRolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, traits.loop);
  // A sound without a place is relative to the listener; at position zero and with no distance
  // model it plays unattenuated.
  alSourcei(source, AL_SOURCE_RELATIVE, !traits.is3D);
  alSourcei(source, AL_DISTANCE_MODEL, traits.is3D ? model : AL_NONE);
  alSourcef(source, AL_REFERENCE_DISTANCE, traits.minDistance);
  alSourcef(source, AL_MAX_DISTANCE, traits.maxDistance);
  // The source may still have the position of its last use, and `Playback` sets none for sounds
  // that are not 3D.
  SetPosition(voice, Vector3::zero);
  return voice;
}

void SoundDevice::Release(Voice voice) {
  // Rewinding stops the source, as a playing one cannot change its buffer, and leaves it in the
  // initial state from which `SetPlaying` starts it.
  alSourceRewind(NameOf(voice));
  alSourcei(NameOf(voice), AL_BUFFER, 0);
  idleVoices_.push_back(voice);
}

void SoundDevice::SetPlaying(Voice voice, bool playing) {
  if (!playing) return alSourcePause(NameOf(voice));

  // Playing a voice that runs or has ended would start it over.
  ALint state = 0;
  alGetSourcei(NameOf(voice), AL_SOURCE_STATE, &state);
  if (state == AL_INITIAL || state == AL_PAUSED) alSourcePlay(NameOf(voice));
}

void SoundDevice::SetGain(Voice voice, float gain) {
  // Negative values and NaN fail the comparison and become 0; 40 becomes 16.
  alSourcef(NameOf(voice), AL_GAIN, gain > 0.0f ? std::min(gain, kMaxGain) : 0.0f);
}

void SoundDevice::SetPosition(Voice voice, Vector3 position) {
  alSourcefv(NameOf(voice), AL_POSITION, ToMixerSpace(position).data());
}

bool SoundDevice::HasEnded(Voice voice) const {
  ALint state = 0;
  alGetSourcei(NameOf(voice), AL_SOURCE_STATE, &state);
  // A voice that is paused or has not started is in another state, so it does not count as ended.
  return state == AL_STOPPED;
}

void SoundDevice::SetListener(Vector3 position, Vector3 forward, Vector3 up) {
  const auto at = ToMixerSpace(forward);
  const auto top = ToMixerSpace(up);
  // OpenAL expects six floats, the forward vector and then the up vector.
  const float orientation[] = {at[0], at[1], at[2], top[0], top[1], top[2]};
  alListenerfv(AL_POSITION, ToMixerSpace(position).data());
  alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine
