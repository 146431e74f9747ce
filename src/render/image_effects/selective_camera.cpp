/*
 * Draws chosen layers of a camera's view into a temporary picture, using a second camera that
 * copies the first and is then adjusted for the shot. The second camera is kept between shots.
 */
#include "render/image_effects/selective_camera.hpp"

#include "engine/graphics/graphics.hpp"

namespace quillmoor {

SceneObject& SelectiveCamera::GetObject() {
  if (!object_) {
    object_ = SceneObject::Create(objectName_);
    // Disabled, so it draws only when `Render` tells it to.
    object_->AddComponent<Camera>()->SetEnabled(false);
  }
  return *object_;
}

// Empties the handle as well, so `Exists` turns false and the next `GetObject` makes a new object.
void SelectiveCamera::DestroyObject() { Destroy(std::exchange(object_, nullptr)); }

TemporaryTexture SelectiveCamera::Render(const Camera& source, const Shot& shot) {
  TemporaryTexture picture(PictureSize{source.PixelWidth(), source.PixelHeight()}.Downsampled(shot.downsample));
  if (!shot.shader || !shot.shader->IsSupported()) {
    Graphics::Clear(*picture, shot.background);
    return picture;
  }

  Camera& camera = *GetObject().GetComponent<Camera>();
  // Has to come first: it would overwrite the settings below.
  camera.CopyFrom(source);
  camera.SetAspect(source.GetAspect());  // That of the downsampled picture is rounded.
  camera.depth = source.depth + depthOffset_;
  camera.depthTexture = false;
  camera.targetTexture = picture.Get();
  camera.clearMode = ClearMode::Color;
  camera.backgroundColor = shot.background;
  camera.rect = shot.viewport.value_or(source.rect);
  camera.cullingMask = shot.layers;
  camera.RenderWithShader(*shot.shader);
  return picture;
}

}  // namespace quillmoor
