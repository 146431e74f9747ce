/*
 * Blurs a camera's picture with the bloom shader: Created makes one material from it, and
 * RenderImage uses that material to blur a copy of the source and then to draw the copy to the
 * destination.
 */
#include "render/image_effects/camera_blur.hpp"

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/graphics.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "render/post/post_shader.hpp"
#include "render/post/post_steps.hpp"

namespace quillmoor {

ENGINE_TYPE(CameraBlur, PostEffectsBase) {
  type.Field("blurPower", &CameraBlur::blurPower)
      .Field("downSample", &CameraBlur::downSample)
      .Field("iterations", &CameraBlur::iterations);
}

void CameraBlur::Created() {
  const AssetRef<Shader> bloomShader = Shader::Find(PostShader::kNewBloom);
  const std::string path = UIUtils::GetFullPath(GetObject());
  if (!bloomShader) return Log::Error("[{0}] can't find bloomShader to blur the Camera", path);

  blurMaterial_ = CheckShaderAndCreateMaterial(bloomShader, blurMaterial_);
  if (!blurMaterial_) Log::Error("[{0}] can't create material to blur the Camera", path);
}

void CameraBlur::RenderImage(RenderTexture& source, RenderTexture& destination) {
  if (!blurMaterial_) return;
  // With the shader's defaults the bloom's extraction is a plain copy.
  constexpr int kCopyPass = PostShader::kBloomExtractPass;
  // The copy pass serves twice, to fill the blurred texture and to bring it to the destination;
  // the named variable keeps the texture until that second blit is done.
  const TemporaryTexture blurred = BlurredCopy(source, downSample, *blurMaterial_, kCopyPass, {iterations, blurPower});
  Graphics::Blit(*blurred, destination, *blurMaterial_, kCopyPass);
}

// The material was made by this component, which therefore has to destroy it.
void CameraBlur::Destroyed() { DestroyImmediate(blurMaterial_); }

}  // namespace quillmoor
