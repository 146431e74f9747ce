#pragma once

#include "engine/core/asset.hpp"

namespace engine {

class Camera;
class RenderTexture;
class Shader;

/// One whole render of a camera and its overlays, into its target or the screen's picture.
void RenderCamera(Camera& camera, const Shader* replacement = nullptr);

/// The innermost camera that is rendering; null when none is.
Camera* RenderingCamera();

/// Holds the screen's picture, a pooled texture. Image effects put their result here instead of copying it back.
AssetRef<RenderTexture>& ScreenPictureSlot();

}  // namespace engine
