#pragma once

#include <span>

#include "foundation/vocabulary/audio_records.hpp"
#include "foundation/vocabulary/effect_records.hpp"

namespace quillmoor {
class ISoundPlayer;
}

/// Starts and stops the timed effects and sounds of states, projectiles and global actions. A record starts at most
/// once until it is stopped. Stopping resets every record, and ends its effect or sound unless that is meant to
/// outlive its state. The `Once` forms fire and forget, and leave the records untouched.
namespace quillmoor::StateComponent {

void PlayFX(SceneObject& owner, std::span<BaseFX> fxs);
void PlayFXOnce(SceneObject& owner, std::span<const BaseFX> fxs);
/// A record with a start time goes by that, any other by its start frame.
void PlayFX(SceneObject& owner, int curFrame, float curTime, std::span<StateFX> fxs);
void PlayFX(SceneObject& owner, float curTime, std::span<ProjectileFX> fxs);

void StopFX(std::span<BaseFX> fxs);
void StopFX(std::span<StateFX> fxs, int curFrame);
void StopFX(std::span<ProjectileFX> fxs);

void PlayAudio(SceneObject& owner, std::span<BaseAudioInfo> audioInfos);
void PlayAudioOnce(SceneObject& owner, std::span<BaseAudioInfo> audioInfos);
void PlayAudioOnce(ISoundPlayer& player, std::span<BaseAudioInfo> audioInfos);
void PlayAudio(SceneObject& owner, int curFrame, float curTime, std::span<AudioInfo> audioInfos);
void PlayAudio(SceneObject& owner, float curTime, std::span<ProjectileAudioInfo> audioInfos);

void StopAudio(std::span<BaseAudioInfo> audioInfos);
void StopAudio(std::span<AudioInfo> audioInfos, int curFrame);
void StopAudio(std::span<ProjectileAudioInfo> audioInfos);
void PauseAudio(BaseAudioInfo& info, bool paused);

}  // namespace quillmoor::StateComponent
