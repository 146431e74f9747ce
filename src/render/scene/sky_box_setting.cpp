/*
 * Sky materials reach cameras in two ways. A living setting pushes its own material when the main
 * camera changes or a win camera is announced, and other cameras pull the material of `current`
 * through `SetSkyBox` at their first tick.
 */
#include "render/scene/sky_box_setting.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "render/camera/game_main_camera.hpp"

namespace quillmoor {

ENGINE_TYPE(SkyBoxSetting, Component) { type.Field("material", &SkyBoxSetting::material); }

void SkyBoxSetting::SetSkyBox(Ref<Sky> sky) {
  if (sky && current) sky->material = current->material;
}

void SkyBoxSetting::Created() {
  // Replaces an earlier setting for `SetSkyBox` only; the handlers use their own instance's
  // material.
  current = this;
  GameMainCamera::Instance().onCameraChanged += {this, &SkyBoxSetting::ApplyTo};
  Messenger::AddListener(MessengerEvents::ON_PLAY_WIN_CAMERA, this, &SkyBoxSetting::OnPlayWinCamera);
}

void SkyBoxSetting::Destroyed() {
  // Both subscriptions made in `Created` are undone here, and the pairs must stay matched.
  GameMainCamera::Instance().onCameraChanged -= {this, &SkyBoxSetting::ApplyTo};
  Messenger::RemoveListener(MessengerEvents::ON_PLAY_WIN_CAMERA, this, &SkyBoxSetting::OnPlayWinCamera);
}

void SkyBoxSetting::ApplyTo(Ref<Camera> camera) {
  // A null camera, or one without a `Sky`, is passed over.
  if (const Ref<Sky> sky = camera ? camera->GetComponent<Sky>() : nullptr) sky->material = material;
}

void SkyBoxSetting::OnPlayWinCamera(Ref<Component> winCamera) {
  // The rig is still switched off when this is announced.
  if (winCamera) ApplyTo(winCamera->GetComponentInChildren<Camera>(Inactive::Include));
}

ENGINE_TYPE(SkyBoxSettingApply, Component) {}

// Runs once: without a current setting at that moment, the sky keeps its material.
void SkyBoxSettingApply::FirstTick() { SkyBoxSetting::SetSkyBox(GetComponent<Sky>()); }

}  // namespace quillmoor
