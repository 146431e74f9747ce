#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/render_feature.hpp"
#include "render/post/post_steps.hpp"

namespace quillmoor {

class BloomGlowRenderPass;
class PostProcessingController;

/// Bloom, and a glow around chosen transparent objects, laid over the named camera's picture in one pass. The glow
/// only shows together with the bloom.
class BloomGlowRenderFeature : public RenderFeature {
 public:
  struct Settings {
    RenderPassEvent renderPassEvent = RenderPassEvent::BeforeRendering;
    AssetRef<Material> postProcessingMaterial;  ///< The controller's.
    AssetRef<Material> glowBlurMaterial;
    std::vector<std::string> glowRenderShaderTags;  ///< The shader passes that are drawn into the glow.
    LayerMask glowRenderLayerMask;
    std::string profileTag;
    std::string cameraName;
  };

  void Create() override;
  void AddRenderPasses(RenderContext& context) override;
  void Destroyed() override;

  Settings settings;

 private:
  std::unique_ptr<BloomGlowRenderPass> bloomGlowRenderPass_;
};

class BloomGlowRenderPass : public RenderPass {
 public:
  explicit BloomGlowRenderPass(const BloomGlowRenderFeature::Settings& settings);

  void Execute(RenderContext& context) override;
  void FrameCleanup(RenderContext& context) override;

 private:
  void RenderBloom(RenderContext& context, const PostProcessingController& controller);
  void RenderGlow(RenderContext& context, const PostProcessingController& controller);
  void Composite(RenderContext& context, bool bloom, bool glow) const;

  const BloomGlowRenderFeature::Settings& settings_;
  std::vector<ShaderName> shaderTagIDs_;
  DrawSettings glowFilteringSettings_;
  KeptTexture bloomTex_{"_BloomRT"};
  KeptTexture glowRT_{"_GlowRT"};
  KeptTexture glowRT2_{"_GlowRT2"};
};

}  // namespace quillmoor
