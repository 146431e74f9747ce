#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/render_feature.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class RenderObjectExRenderPass;

/// Draws the objects that pass a filter once more in every camera's render, with their own materials or with another:
/// to show a hero through walls, for example.
class RenderObjectExRenderFeature : public RenderFeature {
 public:
  struct FilterSettings {
    engine::LayerMask LayerMask;
    std::vector<std::string> PassNames;  ///< None stands for the passes that cameras draw.
    int renderQueueMin = 0;
    int renderQueueMax = 0;  ///< Included.
  };

  struct RenderObjectsSettings {
    std::string passTag = "RenderObjectsFeature";
    RenderPassEvent Event = RenderPassEvent::AfterOpaques;  ///< Raised to `BeforePrepasses` if earlier.
    FilterSettings filterSettings;
    AssetRef<Material> overrideMaterial;
    int overrideMaterialPassIndex = 0;
  };

  void Create() override;
  void AddRenderPasses(RenderContext& context) override;

  RenderObjectsSettings settings;

 private:
  std::unique_ptr<RenderObjectExRenderPass> renderObjectsPass_;
};

class RenderObjectExRenderPass : public RenderPass {
 public:
  RenderObjectExRenderPass(std::string profilerTag, RenderPassEvent event,
                           const RenderObjectExRenderFeature::FilterSettings& filter);

  void Execute(RenderContext& context) override;

  std::string profilerTag;
  AssetRef<Material> overrideMaterial;
  int overrideMaterialPassIndex = 0;

 private:
  std::vector<ShaderName> shaderTagIdList_;
  DrawSettings filteringSettings_;
};

}  // namespace quillmoor
