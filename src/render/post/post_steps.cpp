/*
 * Supplies the building blocks of the effects: picture sizes, a texture made once, a two-way blur,
 * and checks around materials. BlurredCopy joins several of them, drawing a source into a smaller
 * pooled texture and blurring it there.
 */
#include "render/post/post_steps.hpp"

#include <algorithm>

#include "engine/graphics/graphics.hpp"
#include "render/post/post_shader.hpp"

namespace quillmoor {

PictureSize PictureSize::Downsampled(int divisor) const {
  divisor = std::max(divisor, 1);
  // Integer division drops the remainder: 1921 by 2 gives 960.
  return {width / divisor, height / divisor};
}

PictureSize PictureSize::Scaled(float rate) const {
  return {Math::CeilToInt(rate * static_cast<float>(width)), Math::CeilToInt(rate * static_cast<float>(height))};
}

RenderTexture& KeptTexture::Get(PictureSize firstSize) {
  if (!texture_) {
    texture_ = MakeAsset<RenderTexture>(firstSize.width, firstSize.height);
    texture_->SetName(name_);
  }
  return *texture_;
}

void Blur(RenderTexture& picture, RenderTexture& scratch, Material& material, BlurRounds rounds) {
  for (int round = 0; round < rounds.count; ++round) {
    // With a firstNumber of 0 and a spread of 0.5, three rounds use 1, 1.5 and 2.
    material.SetFloat(PostShader::kBlurSize, static_cast<float>(rounds.firstNumber + round) * rounds.spread + 1.0f);
    // The second blit returns the result to the picture, so any number of rounds ends there, and a
    // count of 0 leaves it as it was.
    Graphics::Blit(picture, scratch, material, PostShader::kVerticalBlurPass);
    Graphics::Blit(scratch, picture, material, PostShader::kHorizontalBlurPass);
  }
}

TemporaryTexture BlurredCopy(const RenderTexture& source, int downsample, Material& material, int pass,
                             BlurRounds rounds, int depthBits) {
  const PictureSize size = PictureSize::Of(source).Downsampled(downsample);
  TemporaryTexture copy(size, depthBits);
  Graphics::Blit(source, *copy, material, pass);
  // The scratch texture is a temporary object that lives to the end of this statement, so it is
  // back in the pool before the copy is returned.
  Blur(*copy, *TemporaryTexture(size), material, rounds);
  return copy;
}

void SetShaderFloat(Material& material, ShaderName valueName, float value, float& preValue) {
  // The remembered value must belong to one material and one name; shared between two, it would
  // suppress a write that the second still needs.
  if (std::exchange(preValue, value) != value) material.SetFloat(valueName, value);
}

bool CanBlit(Ref<Material> material, int pass) {
  return material && material->shader && material->shader->IsSupported() && pass >= Graphics::kAllPasses &&
         pass < material->PassCount();
}

}  // namespace quillmoor
