#pragma once

#include "engine/graphics/private/gl.hpp"

namespace engine {
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::gl {

/// Binds to the active texture unit, uploading what has changed.
void BindTexture(const Texture& texture);

/// Made on first use, which changes the bound framebuffer and the active unit's texture.
GLuint FramebufferOf(const RenderTexture& texture);
/// Whether the driver really gave the texture floating-point channels.
bool HoldsFloats(const RenderTexture& texture);

}  // namespace engine::gl
