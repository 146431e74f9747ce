/*
 * Publishes cameras, images, textures, materials, renderers and particle systems to scripts. The
 * blocks tie names that scripts use to C++ functions, so changing a string breaks scripts while
 * renaming a function does not. A property with one function can only be read; a second one sets
 * it. Pixels reach scripts as an Image, from CaptureScreen or ReadPixels, which they can then
 * inspect or encode.
 */
#include "engine/graphics/camera.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/graphics/renderers/particle_system.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/io/file.hpp"
#include "engine/script/binding.hpp"

namespace engine {

SCRIPT_ENUM(ClearMode);
SCRIPT_ENUM(CameraRenderType);

SCRIPT_CLASS(Camera) {
  type.DescribedFields()
      .Property("main", &Camera::Main)
      .Property("aspect", &Camera::GetAspect, &Camera::SetAspect)
      .Property("pixelWidth", &Camera::PixelWidth)
      .Property("pixelHeight", &Camera::PixelHeight)
      .Function("Render", &Camera::Render)
      .Function("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .Function("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      .Function("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .Function("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
      .Function("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
      .Function("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
      .Function("ScreenPointToRay", &Camera::ScreenPointToRay);
}

SCRIPT_CLASS(Image) {
  // The 75 repeats the default of EncodeJpeg, since a pointer to a member function carries no
  // default arguments. SavePng exists only here: it encodes first and then hands the whole file to
  // ReplaceFile.
  type.Property("width", &Image::Width)
      .Property("height", &Image::Height)
      .Function("GetPixel", &Image::GetPixel)
      .Function("EncodePng", &Image::EncodePng)
      .Function("EncodeJpeg", &Image::EncodeJpeg, 75)
      .Function("SavePng", [](const Image& image, const std::string& path) { ReplaceFile(path, image.EncodePng()); });
}

SCRIPT_TABLE(Graphics) {
  // drawCalls passes on a copy of the count, so scripts cannot change the statistics, which
  // Statistics() returns by reference.
  type.Function("CaptureScreen", &Graphics::CaptureScreen)
      .Property("isAvailable", &Graphics::IsAvailable)
      .Property("drawCalls", [] { return Graphics::Statistics().drawCalls; });
}

SCRIPT_CLASS(Texture) { type.Property("width", &Texture::Width).Property("height", &Texture::Height); }
SCRIPT_CLASS(RenderTexture) { type.Function("ReadPixels", &RenderTexture::ReadPixels); }

SCRIPT_CLASS(Material) {
  // color and mainTexture are shortcuts for the values "_Color" and "_MainTex", so setting color
  // and calling SetColor with "_Color" change the same value. The lambdas let scripts give a
  // value's name as plain text.
  type.Property("color", &Material::GetMainColor, &Material::SetMainColor)
      .Property("mainTexture", &Material::GetMainTexture, &Material::SetMainTexture)
      .Function("GetFloat", [](const Material& self, std::string_view name) { return self.GetFloat(name); })
      .Function("SetFloat", [](Material& self, std::string_view name, float value) { self.SetFloat(name, value); })
      .Function("GetColor", [](const Material& self, std::string_view name) { return self.GetColor(name); })
      .Function("SetColor", [](Material& self, std::string_view name, Color value) { self.SetColor(name, value); });
}

SCRIPT_CLASS(Renderer) {
  type.Property("material", &Renderer::GetMaterial, &Renderer::SetMaterial)
      .Property("sharedMaterial", &Renderer::GetSharedMaterial, &Renderer::SetSharedMaterial)
      .Property("bounds", &Renderer::GetBounds)
      .Property("isVisible", &Renderer::IsVisible);
}

SCRIPT_CLASS(ParticleSystem) {
  type.Function("Play", &ParticleSystem::Play, true)
      .Function("Pause", &ParticleSystem::Pause, true)
      .Function("Stop", &ParticleSystem::Stop, true)
      .Property("isPlaying", &ParticleSystem::IsPlaying)
      .Property("particleCount", &ParticleSystem::ParticleCount);
}

}  // namespace engine
