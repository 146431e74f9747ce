#pragma once

#include <memory>
#include <string>

#include "engine/graphics/render_feature.hpp"
#include "render/post/post_steps.hpp"

namespace quillmoor {

/// Whether this is a render of the camera of that name. An empty name stands for no camera.
bool IsRenderOf(const RenderContext& context, const std::string& cameraName);

/// Applies one pass of a material to the whole picture. Like its subclasses, it leaves the picture alone when the
/// material cannot draw.
class PostProcessingRenderPass : public RenderPass {
 public:
  PostProcessingRenderPass(RenderPassEvent event, Ref<Material> material, int passIdx, std::string profilerTag);

  void Execute(RenderContext& context) override;
  void FrameCleanup(RenderContext& context) override;

  AssetRef<Material> material;
  int passIdx;
  std::string profilerTag;

 protected:
  /// The pass's own temporary, until the end of the render.
  RenderTexture& GetTempRT(RenderContext& context, PictureSize size) const;
};

/// Post-processes the camera named in its settings. The subclasses take their values from `PostProcessingController`.
class PostProcessingRenderFeature : public RenderFeature {
 public:
  struct Settings {
    RenderPassEvent renderPassEvent = RenderPassEvent::BeforeRendering;
    AssetRef<Material> material;  ///< The controller's.
    int passIdx = 0;              ///< Only the base feature heeds it.
    std::string passName;
    std::string cameraName;
  };

  void Create() override { postProccessPass_ = CreateRenderPass(); }
  void AddRenderPasses(RenderContext& context) override;
  void Destroyed() override { postProccessPass_.reset(); }

  Settings settings;

 protected:
  virtual std::unique_ptr<PostProcessingRenderPass> CreateRenderPass() const;
  /// Whether this render gets the pass.
  virtual bool Validate(const RenderContext& context) const { return IsRenderOf(context, settings.cameraName); }

  template <class Pass>
  std::unique_ptr<Pass> MakePass() const {
    return std::make_unique<Pass>(settings.renderPassEvent, settings.material, settings.passIdx, settings.passName);
  }

 private:
  std::unique_ptr<PostProcessingRenderPass> postProccessPass_;
};

class BloomRenderPass : public PostProcessingRenderPass {
 public:
  using PostProcessingRenderPass::PostProcessingRenderPass;

  void Execute(RenderContext& context) override;
  void FrameCleanup(RenderContext& context) override;

 private:
  KeptTexture bloomTex_;
};

/// Lays a blurred copy of the picture over it.
class BloomRenderFeature : public PostProcessingRenderFeature {
 protected:
  std::unique_ptr<PostProcessingRenderPass> CreateRenderPass() const override { return MakePass<BloomRenderPass>(); }
};

class BlurRenderPass : public PostProcessingRenderPass {
 public:
  using PostProcessingRenderPass::PostProcessingRenderPass;

  void Execute(RenderContext& context) override;
  void FrameCleanup(RenderContext& context) override;
};

/// Blurs the whole picture while the main camera asks for it.
class BlurRenderFeature : public PostProcessingRenderFeature {
 public:
  static bool EnableBlur();

 protected:
  std::unique_ptr<PostProcessingRenderPass> CreateRenderPass() const override { return MakePass<BlurRenderPass>(); }
  bool Validate(const RenderContext& context) const override;
};

class MotionBlurRenderPass : public PostProcessingRenderPass {
 public:
  using PostProcessingRenderPass::PostProcessingRenderPass;

  void Execute(RenderContext& context) override;

 private:
  KeptTexture mbTex_;
};

/// Streaks the picture away from a point while the controller's motion blur shows.
class MotionBlurRenderFeature : public PostProcessingRenderFeature {
 public:
  static bool Playing();

 protected:
  std::unique_ptr<PostProcessingRenderPass> CreateRenderPass() const override {
    return MakePass<MotionBlurRenderPass>();
  }
  bool Validate(const RenderContext& context) const override;
};

}  // namespace quillmoor
