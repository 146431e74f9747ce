/*
 * Fades a renderer's alpha in, holds it and fades it out again. Begin activates the object and
 * starts the clock, Tick turns the elapsed time into a strength, and End clears the alpha and
 * deactivates the object.
 */
#include "render/camera/camera_shade.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"

namespace quillmoor {

ENGINE_TYPE(CameraShade, Component) {
  type.Field("targetValue", &CameraShade::targetValue)
      .Field("fadeInTime", &CameraShade::fadeInTime)
      .Field("fadeOutTime", &CameraShade::fadeOutTime);
}

void CameraShade::Created() {
  Renderer& renderer = *GetComponent<Renderer>();
  // The shared material is cloned so that alpha changes stay on this renderer; Destroyed releases
  // the clone.
  mat_ = renderer.GetSharedMaterial()->Clone();
  mat_->SetName(mat_->GetName() + "(Clone)");
  renderer.SetMaterial(mat_);
  SetValue(startValue);
}

void CameraShade::FirstTick() {
  // An object that was saved inactive gets here only through its first Begin.
  if (!isRunning_) GetObject().SetActive(false);
}

void CameraShade::Begin(float duration) {
  // The flag is set before activation, so a FirstTick that follows leaves the object active.
  if (std::exchange(isRunning_, true)) return;
  GetObject().SetActive(true);
  duration_ = duration;
  time_ = 0.0f;
}

void CameraShade::End() {
  if (!std::exchange(isRunning_, false)) return;
  SetValue(startValue);
  GetObject().SetActive(false);
}

void CameraShade::SetValue(float v) {
  static const ShaderName kAlpha = "_Alpha";
  if (mat_) mat_->SetFloat(kAlpha, targetValue * v);
}

void CameraShade::Tick() {
  if (!isRunning_) return;
  time_ += Time::Delta();
  time_ < duration_ ? SetValue(Strength()) : End();
}

float CameraShade::Strength() const {
  if (time_ < fadeInTime) return time_ / fadeInTime;
  // With duration 1 and fadeOutTime 0.1, time 0.95 gives 0.5. Tick calls this only before the end,
  // so a zero fadeOutTime never divides.
  return time_ > duration_ - fadeOutTime ? (duration_ - time_) / fadeOutTime : 1.0f;
}

void CameraShade::Destroyed() { DestroyImmediate(mat_); }

}  // namespace quillmoor
