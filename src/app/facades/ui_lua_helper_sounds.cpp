/*
 * Passes script requests for sounds, voices, music and UI effects on to the managers that carry
 * them out. SoundManager may not exist yet, so the functions that use it test its instance first
 * and then do nothing or return null. Effects are played through UIUtils or loaded through
 * ResourceManager, and their callback receives the resulting object.
 */
#include "app/facades/ui_lua_helper.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/profiling_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "ui/audio/fmod_audio_source.hpp"
#include "ui/audio/sound_manager.hpp"
#include "ui/audio/ui_play_sound.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor::UILuaHelper {

// The returned source lets the caller control this one sound later; it is null without a
// SoundManager, so callers must test it.
Ref<FmodAudioSource> PlaySound(std::string eventName, float volume, float fadeInStep, float fadeOutStep) {
  if (!SoundManager::Instance) return nullptr;
  return SoundManager::Instance->PlaySound(FmodAudioClip{std::move(eventName)}, volume, fadeInStep, fadeOutStep);
}

Ref<FmodAudioSource> PlayVoice(std::string eventName, float volume, float fadeInStep, float fadeOutStep) {
  if (!SoundManager::Instance) return nullptr;
  return SoundManager::Instance->PlayVoice(FmodAudioClip{std::move(eventName)}, volume, fadeInStep, fadeOutStep);
}

// Returns no source, unlike PlaySound and PlayVoice; running music is steered through FadeInMusic
// and FadeOutMusic.
void PlayMusic(std::string eventName, float volume, float fadeInStep, float fadeOutStep) {
  if (!SoundManager::Instance) return;
  SoundManager::Instance->PlayMusic(FmodAudioClip{std::move(eventName)}, volume, fadeInStep, fadeOutStep);
}

// Stops what the node's own UIPlaySound plays, not the sources that PlaySound returned.
void StopSound(Node node) {
  if (const auto sound = UtilEx::GetComponentSafe<UIPlaySound>(node)) sound->Stop();
}

void FadeInMusic(float step) {
  if (SoundManager::Instance) SoundManager::Instance->FadeInMusic(step);
}

void FadeOutMusic(float step) {
  if (SoundManager::Instance) SoundManager::Instance->FadeOutMusic(step);
}

void PlayUIFX(std::string_view fxName, int depth, Node node, bool follow, Delegate<void(Ref<SceneObject>)> f) {
  // A null node is allowed and is passed on as a null object.
  UIUtils::PlayUIFX(fxName, depth, node ? &node->GetObject() : nullptr, follow, std::move(f));
}

void LoadFX(const std::string& fxName, Delegate<void(Ref<SceneObject>)> f) {
  const ResourceManager::ObjectCallback loaded =
      UtilEx::ProfiledCb("UIFx", [f = std::move(f)](Ref<SceneObject> source) {
        // The caller gets its own copy, so changing or destroying it leaves the loaded source as
        // it was. After a failed load f still runs, with null, so a waiting script isn't left
        // hanging.
        const Ref<SceneObject> copy = source ? Instantiate(source) : nullptr;
        CommonExtern::SafeCall(f, copy);
      });
  ResourceManager::Instance()->LoadEffect(fxName, loaded);
}

}  // namespace quillmoor::UILuaHelper
