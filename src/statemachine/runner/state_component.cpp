/*
 * Turns lists of effect and sound records into running instances and back. Callers pass the
 * current frame or time repeatedly; due records go through a `Start` helper that ignores those
 * already playing, and leaving goes through a `Stop` helper that decides what plays on. Effects
 * arrive by callback, so their record can change between request and arrival, while a sound's
 * source is returned directly.
 */
#include "statemachine/runner/state_component.hpp"

#include "engine/scene/scene_object.hpp"
#include "render/effects/fx_manager.hpp"

namespace quillmoor::StateComponent {
namespace {

template <class Record>
bool IsDue(const Record& record, int curFrame, float curTime) {
  // A start time of 0 or less means that the frame counts. With time 0.5 and frame 10, the record
  // waits for 0.5 seconds and frame 10 is ignored.
  return record.startTime > 0.0f ? curTime >= record.startTime : curFrame >= record.startFrame;
}

template <class Record>
bool OutlivesItsState(const Record& record, int curFrame) {
  // With `keepAfterFrame` 12, leaving at frame 11 ends the record and leaving at 12 lets it play
  // on.
  return record.keepOnEnd && curFrame >= record.keepAfterFrame;
}

/// The instance may come frames later, when the record has been stopped, played again or destroyed.
void OnInstanceArrived(Ref<BaseFX> fx, bool keepOnEnd, Ref<SceneObject> instance) {
  const bool wanted = fx && fx->isPlaying;
  // A wanted instance takes its place in the record and pushes out the earlier one, which is then
  // the unwanted one. Otherwise the newcomer itself is unwanted. With `keepOnEnd` neither is
  // stopped here.
  const Ref<SceneObject> unwanted = wanted ? std::exchange(fx->fxInstance, instance) : instance;
  if (!keepOnEnd) FXManager::Instance().Stop(unwanted);
}

void Start(SceneObject& owner, BaseFX& fx, bool keepOnEnd) {
  // The mark is set before the request, so an instance that arrives during `Play` itself still
  // finds its record playing.
  if (std::exchange(fx.isPlaying, true)) return;
  const auto arrived = [record = Ref<BaseFX>(fx), keepOnEnd](Ref<SceneObject> instance) {
    OnInstanceArrived(record, keepOnEnd, instance);
  };
  FXManager::Instance().Play(fx.ExportFXInfo(owner, false), arrived);
}

void Stop(BaseFX& fx, bool keep) {
  // The instance is stopped before the reset, while the record still refers to it.
  if (!keep) FXManager::Instance().Stop(fx.fxInstance);
  fx.Reset();
}

void Start(SceneObject& owner, BaseAudioInfo& sound) {
  if (sound.isPlaying) return;
  sound.audioSource = sound.Play(owner);
  // Marked even when no source came back, so a sound that failed to start is not tried again on
  // every call.
  sound.isPlaying = true;
}

void Stop(BaseAudioInfo& sound, bool keep) {
  if (sound.audioSource && !keep) sound.Stop();
  sound.Reset();
}

}  // namespace

void PlayFX(SceneObject& owner, std::span<BaseFX> fxs) {
  for (BaseFX& fx : fxs) Start(owner, fx, false);
}

void PlayFXOnce(SceneObject& owner, std::span<const BaseFX> fxs) {
  // No callback is passed, so the instance is not kept here and cannot be stopped through the
  // record.
  for (const BaseFX& fx : fxs) FXManager::Instance().Play(fx.ExportFXInfo(owner, false));
}

void PlayFX(SceneObject& owner, int curFrame, float curTime, std::span<StateFX> fxs) {
  for (StateFX& fx : fxs) {
    if (IsDue(fx, curFrame, curTime)) Start(owner, fx, fx.keepOnEnd);
  }
}

void PlayFX(SceneObject& owner, float curTime, std::span<ProjectileFX> fxs) {
  for (ProjectileFX& fx : fxs) {
    if (curTime >= fx.startTime) Start(owner, fx, fx.keepOnEnd);
  }
}

void StopFX(std::span<BaseFX> fxs) {
  for (BaseFX& fx : fxs) Stop(fx, false);
}

void StopFX(std::span<StateFX> fxs, int curFrame) {
  // Only the frame decides this, also for records that were started by time.
  for (StateFX& fx : fxs) Stop(fx, OutlivesItsState(fx, curFrame));
}

void StopFX(std::span<ProjectileFX> fxs) {
  for (ProjectileFX& fx : fxs) Stop(fx, fx.keepOnEnd);
}

void PlayAudio(SceneObject& owner, std::span<BaseAudioInfo> audioInfos) {
  for (BaseAudioInfo& sound : audioInfos) Start(owner, sound);
}

void PlayAudioOnce(SceneObject& owner, std::span<BaseAudioInfo> audioInfos) {
  for (BaseAudioInfo& sound : audioInfos) sound.Play(owner);
}

void PlayAudioOnce(ISoundPlayer& player, std::span<BaseAudioInfo> audioInfos) {
  for (BaseAudioInfo& sound : audioInfos) sound.Play(player);
}

void PlayAudio(SceneObject& owner, int curFrame, float curTime, std::span<AudioInfo> audioInfos) {
  for (AudioInfo& sound : audioInfos) {
    if (IsDue(sound, curFrame, curTime)) Start(owner, sound);
  }
}

void PlayAudio(SceneObject& owner, float curTime, std::span<ProjectileAudioInfo> audioInfos) {
  for (ProjectileAudioInfo& sound : audioInfos) {
    if (curTime >= sound.startTime) Start(owner, sound);
  }
}

void StopAudio(std::span<BaseAudioInfo> audioInfos) {
  for (BaseAudioInfo& sound : audioInfos) Stop(sound, false);
}

void StopAudio(std::span<AudioInfo> audioInfos, int curFrame) {
  for (AudioInfo& sound : audioInfos) Stop(sound, OutlivesItsState(sound, curFrame));
}

void StopAudio(std::span<ProjectileAudioInfo> audioInfos) {
  for (ProjectileAudioInfo& sound : audioInfos) Stop(sound, sound.keepOnEnd);
}

void PauseAudio(BaseAudioInfo& info, bool paused) { info.Pause(paused); }

}  // namespace quillmoor::StateComponent
