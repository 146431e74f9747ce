/*
 * Moves the volume of an instance frame by frame until its fade is done. Starting a fade of either
 * kind first cancels a fade-in that is running on the same instance. A fade-in keeps its target in
 * `fadeInInfos_`, where `ForceVolume` can move it, and needs that entry for as long as it runs.
 */
#include <algorithm>

#include "engine/core/time.hpp"
#include "ui/audio/bank_loader.hpp"
#include "ui/audio/sound_manager.hpp"

namespace quillmoor {
namespace {

/// Music that was asked for before the banks arrived fades in this many times slower.
constexpr float kEarlyFadeSlowdown = 10.0f;

// With a step of 0.005, a frame of 0.02 seconds changes the volume by 0.02 * 0.005 / 0.01 = 0.01.
float ChangeThisFrame(float step) { return Time::Delta() * step / SoundManager::fadeDelay; }

}  // namespace

float SoundManager::ResolveStep(float given, float own) const {
  if (given > 0.0f) return given;
  return own > 0.0f ? own : fadeVolumeStep;
}

// The pointer is good only until the list changes.
SoundManager::FadeInInfo* SoundManager::FindFadeIn(const AudioInstancePtr& instance) {
  const auto found = std::ranges::find(fadeInInfos_, instance, &FadeInInfo::instance);
  return found == fadeInInfos_.end() ? nullptr : &*found;
}

void SoundManager::CancelFadeIn(const AudioInstancePtr& instance) {
  // Stopped before the entry goes, because `FadeIn` reads its target there without a null check.
  if (const FadeInInfo* fade = FindFadeIn(instance)) fade->task.Stop();
  ForgetFadeIn(instance);
}

void SoundManager::ForgetFadeIn(const AudioInstancePtr& instance) {
  std::erase_if(fadeInInfos_, [&](const FadeInInfo& fade) { return fade.instance == instance; });
}

void SoundManager::StartFadeIn(AudioInstancePtr instance, float step) {
  const FadeInInfo* running = FindFadeIn(instance);
  // Restarted at 0.1 on the way to 0.3, a fade still aims for 0.3.
  const float target = running ? running->target : instance->volume();
  CancelFadeIn(instance);

  // Listed before the task starts, which may look up its target right away.
  fadeInInfos_.push_back({instance, target});
  const TaskHandle task = StartTask(FadeIn(instance, ResolveStep(step, instance->fadeInStep)));
  // With the banks loaded and a target of 0 the task ends without waiting a frame, and there is no
  // entry left to hold its handle.
  if (!task.IsRunning()) return ForgetFadeIn(instance);
  FindFadeIn(instance)->task = task;
}

Task<> SoundManager::FadeIn(AudioInstancePtr instance, float step) {
  // Forcing the channel's volume moves the target while the fade runs.
  const auto target = [&] { return FindFadeIn(instance)->target; };

  instance->SetVolume(0.0f);
  LogDebug("[Audio] fade in {0}, step: {1} , start at: {2}", instance->clipName(), step, Time::Real());

  // Decided before the wait, as the banks are loaded after it. A step of 0.005 becomes 0.0005, so
  // rising to 0.6 takes 12 seconds instead of 1.2.
  if (!BankLoader::Helper::banksLoaded) step /= kEarlyFadeSlowdown;
  while (!BankLoader::Helper::banksLoaded) co_await NextFrame();

  while (instance->volume() < target()) {
    co_await NextFrame();
    instance->SetVolume(std::min(instance->volume() + ChangeThisFrame(step), target()));
  }

  instance->SetVolume(target());
  LogDebug("[Audio] fade in {0} end at: {1}", instance->clipName(), Time::Real());
  ForgetFadeIn(instance);
}

void SoundManager::StartFadeOut(AudioInstancePtr instance, float step, bool stop, float nextVolume) {
  CancelFadeIn(instance);
  StartTask(FadeOut(instance, ResolveStep(step, instance->fadeOutStep), stop, nextVolume));
}

Task<> SoundManager::FadeOut(AudioInstancePtr instance, float step, bool stop, float nextVolume) {
  LogDebug("[Audio] fade out {0}, step: {1}, start at: {2}", instance->clipName(), step, Time::Real());
  while (instance->volume() > 0.0f) {
    co_await NextFrame();
    instance->SetVolume(std::max(instance->volume() - ChangeThisFrame(step), 0.0f));
  }

  instance->SetVolume(nextVolume);
  LogDebug("[Audio] fade out {0} end at: {1}", instance->clipName(), Time::Real());
  if (!stop) co_return;

  // Other music may have become current during the fade, and must stay so.
  if (instance == currentMusic_) currentMusic_ = nullptr;
  instance->StopAtOnce(true);
}

}  // namespace quillmoor
