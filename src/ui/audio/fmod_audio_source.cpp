/*
 * Keeps two lists: the instances that were started here and the requests that wait for the banks.
 * `Play` starts an instance at once or queues it, and the first `Tick` that finds the banks loaded
 * starts the queue. `Tick` also moves the instances along with the object and stops those that
 * have finished. An instance points back to its source through `audioSource`, which lets `Add`
 * take it off the source that had it before.
 */
#include "ui/audio/fmod_audio_source.hpp"

#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/util/component_util.hpp"
#include "ui/audio/bank_loader.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {
namespace {

bool IsMusic(const AudioInstancePtr& instance) { return instance->type == FmodAudioType::Music; }

void Erase(std::vector<AudioInstancePtr>& list, const FmodAudioInstance& instance) {
  // Compares addresses; an instance that is not listed changes nothing.
  std::erase_if(list, [&](const AudioInstancePtr& listed) { return listed.get() == &instance; });
}

}  // namespace

ENGINE_TYPE(FmodAudioSource, Component) {}

Ref<FmodAudioSource> FmodAudioSource::On(SceneObject& object) {
  return CommonExtern::AddComponentSafe<FmodAudioSource>(object);
}

AudioInstancePtr FmodAudioSource::Play(const FmodAudioClip& clip, FmodAudioType type, float volume, float fadeInStep,
                                       float fadeOutStep) {
  if (SoundManager::ignoreAudio) return nullptr;
  AudioInstancePtr instance = FmodAudioInstance::Create(clip, type, volume, fadeInStep, fadeOutStep);
  // With FMOD off the caller still gets an instance, but it is neither started nor queued.
  if (!SoundManager::enableFmod) return instance;

  if (BankLoader::Helper::banksLoaded) {
    instance->LoadAndPlay(*this);
  } else {
    // Set directly, because `Add` would list the instance among the started ones.
    instance->audioSource = this;
    pendingAudioInstances_.push_back(instance);
  }
  return instance;
}

AudioInstancePtr FmodAudioSource::PlayOneShot(const FmodAudioClip& clip, float volume) {
  return Play(clip, FmodAudioType::Sound, volume);
}

void FmodAudioSource::Tick() {
  // Backwards, because a finished instance takes itself off the list.
  for (std::size_t i = audioInstances_.size(); i-- > 0;) {
    FmodAudioInstance& instance = *audioInstances_[i];
    UpdateAudioInstance3DAttributes(instance);
    if (instance.isValid() && !instance.isPlaying()) instance.StopAtOnce(true);
  }

  if (!BankLoader::Helper::banksLoaded) return;
  // The queue is emptied before anything starts, so changes to the member cannot disturb this
  // loop.
  for (const AudioInstancePtr& instance : std::exchange(pendingAudioInstances_, {})) instance->LoadAndPlay(*this);
}

void FmodAudioSource::Add(AudioInstancePtr instance) {
  if (!instance) return;
  // The parameter holds the instance, so it outlives its removal from the old list. Adding it to
  // the source it is already on just moves it to the end.
  if (instance->audioSource) instance->audioSource->Remove(*instance);
  instance->audioSource = this;
  audioInstances_.push_back(std::move(instance));
}

void FmodAudioSource::Remove(const FmodAudioInstance& instance) { Erase(audioInstances_, instance); }

void FmodAudioSource::DropPending(const FmodAudioInstance& instance) { Erase(pendingAudioInstances_, instance); }

void FmodAudioSource::StopInstance(std::string_view eventName, bool) {
  const auto matches = [&](const AudioInstancePtr& instance) { return instance->clipName() == eventName; };
  std::erase_if(pendingAudioInstances_, matches);

  for (std::size_t i = audioInstances_.size(); i-- > 0;) {
    // A copy, which keeps the instance alive while it is stopped and taken off the list.
    const AudioInstancePtr instance = audioInstances_[i];
    if (!matches(instance)) continue;
    instance->Stop(false);
    Remove(*instance);
  }
}

void FmodAudioSource::StopAllInstance(bool remove) {
  pendingAudioInstances_.clear();
  StopListed();
  if (remove) audioInstances_.clear();
}

void FmodAudioSource::StopAllButPendingMusic() {
  // Waiting music survives, and `Tick` starts it once the banks are loaded.
  std::erase_if(pendingAudioInstances_, std::not_fn(&IsMusic));
  StopListed();
}

void FmodAudioSource::StopListed() {
  for (std::size_t i = audioInstances_.size(); i-- > 0;) audioInstances_[i]->Stop(false);
}

void FmodAudioSource::PauseAllInstance(bool pause) {
  for (const AudioInstancePtr& instance : audioInstances_) instance->Pause(pause);
}

void FmodAudioSource::SetVolume(float volume, FmodAudioType type) {
  // Waiting requests get the volume too, so that they do not start at an outdated one.
  for (const auto* list : {&audioInstances_, &pendingAudioInstances_}) {
    for (const AudioInstancePtr& instance : *list) {
      if (instance->type == type) instance->SetVolume(volume);
    }
  }
}

void FmodAudioSource::CopyBgmTo(FmodAudioSource& target) {
  std::vector<AudioInstancePtr> music;
  // Gathered in a list of its own, because `Add` removes each instance from the one being read
  // here.
  std::ranges::copy_if(audioInstances_, std::back_inserter(music), &IsMusic);
  for (const AudioInstancePtr& instance : music) target.Add(instance);
}

void FmodAudioSource::UpdateAudioInstance3DAttributes(FmodAudioInstance& instance) const {
  instance.UpdatePosition(GetTransform().GetPosition());
}

}  // namespace quillmoor
