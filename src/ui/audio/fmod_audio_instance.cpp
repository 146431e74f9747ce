/*
 * Runs single playings of sound events, from a pooled object to the stop and back into the pool.
 * Create fills an idle instance and wraps it in a shared pointer whose deleter, Recycle, returns
 * it. LoadAndPlay binds it to a source, and Start loads the event if needed, registers with the
 * source and begins to play. Stop hands over to the manager's fade when it can, and otherwise
 * stops at once.
 */
#include "ui/audio/fmod_audio_instance.hpp"

#include <memory_resource>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "ui/audio/fmod_audio_source.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {
namespace {

constexpr std::string_view kEventPrefix = "event:/";

/// Idle instances keep the room for their event's name.
struct InstancePool {
  std::vector<std::unique_ptr<FmodAudioInstance>> idle;
  // Holds the control blocks of the shared pointers, so that freed blocks are used again. It is
  // not synchronized, so instances must be created and let go on one thread.
  std::pmr::unsynchronized_pool_resource counters;
};

InstancePool& Pool() {
  // Never destroyed: scripts and statics may give an instance back at any time.
  static auto& pool = *new InstancePool();
  return pool;
}

/// Good until the next call.
std::string_view EventPath(const FmodAudioClip& clip) {
  // A name that already has the prefix is used as it is; "Ambience/Rain" becomes
  // "event:/Ambience/Rain" in a buffer that the next such call overwrites.
  if (clip.eventName.starts_with(kEventPrefix)) return clip.eventName;
  static std::string path;
  return path.assign(kEventPrefix).append(clip.eventName);
}

void Check(AudioResult result) {
  if (result != AudioResult::Ok) Log::Error("[FMOD] error {0}", result);
}

}  // namespace

AudioInstancePtr FmodAudioInstance::Create(const FmodAudioClip& clip, FmodAudioType type, float volume,
                                           float fadeInStep, float fadeOutStep) {
  InstancePool& pool = Pool();
  if (pool.idle.empty()) pool.idle.push_back(std::make_unique<FmodAudioInstance>());
  // Ownership leaves the pool here, and the shared pointer below takes it up.
  FmodAudioInstance* idle = pool.idle.back().release();
  pool.idle.pop_back();

  AudioInstancePtr instance(idle, &Recycle, std::pmr::polymorphic_allocator<>(&pool.counters));
  // A pooled instance still has its last clip and settings, so each is overwritten. Recycle has
  // already cleared the handle and the source.
  instance->clip = clip;
  instance->type = type;
  instance->volume_ = volume;
  instance->fadeInStep = fadeInStep;
  instance->fadeOutStep = fadeOutStep;
  return instance;
}

// Runs when the last holder lets go. Emptying the handle keeps the next user from touching the old
// sound, and the pool owns the object again afterwards.
void FmodAudioInstance::Recycle(FmodAudioInstance* instance) {
  std::exchange(instance->handle_, {}).Release();
  instance->audioSource = nullptr;
  Pool().idle.emplace_back(instance);
}

void FmodAudioInstance::SetVolume(float volume) {
  volume_ = volume;
  if (handle_.IsValid()) Check(handle_.SetVolume(volume));
}

void FmodAudioInstance::Load() {
  if (!clip.IsValid()) return;
  const std::string_view path = EventPath(clip);
  const auto [result, created] = AudioSystem::Get().CreateInstance(path);
  std::exchange(handle_, created).Release();

  // A missing event gets only the warning below, not an error as well.
  if (result != AudioResult::EventNotFound) Check(result);
  if (!handle_.IsValid()) Log::Warning("AUDIO: {0} not found", path);
}

void FmodAudioInstance::Start() {
  if (!handle_.IsValid()) Load();
  if (!handle_.IsValid()) return;

  const AudioInstancePtr self = shared_from_this();
  // `audioSource` is used without a check, so it must be set before Start, as LoadAndPlay does.
  audioSource->Add(self);
  Check(handle_.SetVolume(volume_));
  audioSource->UpdateAudioInstance3DAttributes(*this);
  // The fade turns the volume down first, so that not even the first samples sound at full volume.
  if (fadeInStep > 0.0f && SoundManager::Instance) SoundManager::Instance->StartFadeIn(self, fadeInStep);
  Check(handle_.Start());
}

bool FmodAudioInstance::LoadAndPlay(FmodAudioSource& source) {
  // Leaving a source may drop the last other reference to this instance, so one is held until the
  // method ends.
  const AudioInstancePtr keepAlive = shared_from_this();
  if (isPlaying()) Stop(true);
  if (audioSource && audioSource != &source) audioSource->Remove(*this);
  audioSource = source;

  Start();
  SoundManager::LogDebug("[Audio] Play: {0}", clipName());
  return isPlaying();
}

void FmodAudioInstance::Stop(bool remove) {
  // The manager runs the fades, and it may be gone before the sources are.
  const Ref<SoundManager> manager = SoundManager::Instance;
  const bool canFade = manager && manager->GetObject().IsActiveInHierarchy();
  // A fade needs an active manager, a loaded sound, a step above 0 and some volume left to take
  // away. If one of these is lacking, the sound stops at once.
  if (canFade && handle_.IsValid() && fadeOutStep > 0.0f && volume() > 0.0f) {
    manager->StartFadeOut(shared_from_this(), fadeOutStep, true, 0.0f);
  } else {
    StopAtOnce(remove);
  }
}

void FmodAudioInstance::StopAtOnce(bool remove) {
  const AudioInstancePtr keepAlive = shared_from_this();
  // Comes before the handle check, because an instance that waits for the banks has no handle yet.
  if (audioSource) audioSource->DropPending(*this);
  if (!handle_.IsValid()) return;

  Check(handle_.Stop(StopMode::AllowFadeOut));
  // The handle is emptied before the source is told, so the instance is already invalid by then,
  // and a repeated stop ends at the check above.
  Check(std::exchange(handle_, {}).Release());
  if (remove && audioSource) audioSource->Remove(*this);
  SoundManager::LogDebug("[Audio] Stop: {0}", clipName());
}

void FmodAudioInstance::Pause(bool pause) {
  if (!isValid()) return;
  Check(handle_.SetPaused(pause));
  SoundManager::LogDebug("[Audio] Pause: {0}", clipName());
}

void FmodAudioInstance::UpdatePosition(Vector3 position) {
  if (handle_.IsValid()) Check(handle_.SetPosition(position));
}

}  // namespace quillmoor
