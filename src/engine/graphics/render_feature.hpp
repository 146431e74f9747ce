#pragma once

#include <span>

#include "engine/core/types/enum.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/graphics/shaders/render_state.hpp"
#include "engine/graphics/shaders/shader_name.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/layers.hpp"

namespace engine {

class Camera;
class Material;
class RenderContext;

/// When in a camera's render a pass runs. Any number in between will do too.
enum class RenderPassEvent {
  BeforeRendering = 0,
  BeforePrepasses = 150,
  AfterPrepasses = 200,
  BeforeOpaques = 250,
  AfterOpaques = 300,
  BeforeSky = 350,
  AfterSky = 400,
  BeforeTransparents = 450,
  AfterTransparents = 500,
  BeforePostProcessing = 550,
  AfterPostProcessing = 600,
  AfterRendering = 1000,
};
ENGINE_ENUM(RenderPassEvent, BeforeRendering, BeforePrepasses, AfterPrepasses, BeforeOpaques, AfterOpaques, BeforeSky,
            AfterSky, BeforeTransparents, AfterTransparents, BeforePostProcessing, AfterPostProcessing, AfterRendering)

/// Both orders go by sorting order and queue first.
enum class DrawOrder { FrontToBack, BackToFront };

/// Which of a camera's culled renderers to draw, and how.
struct DrawSettings {
  /// "Forward", "ForwardLegacy" and "Unlit", the tag of a pass that names none: the passes that cameras draw.
  static std::span<const ShaderName> DefaultPassTags();

  std::span<const ShaderName> passTags = DefaultPassTags();  ///< Every pass with one of these tags is drawn.
  int minQueue = 0;
  int maxQueue = RenderQueue::kLast;  ///< Included.
  LayerMask layerMask = ~0;
  DrawOrder order = DrawOrder::FrontToBack;
  const Material* overrideMaterial = nullptr;  ///< Draws once in place of each material that has such a pass.
  int overridePass = 0;
};

/// Work that a feature adds to a camera's render.
class RenderPass : public Tracked {
 public:
  virtual ~RenderPass() = default;

  virtual void Execute(RenderContext& context) = 0;
  /// Comes when all passes of this render have run.
  virtual void FrameCleanup(RenderContext& context) {}

  RenderPassEvent renderPassEvent = RenderPassEvent::AfterOpaques;
};

/// One camera's render in progress, as features and their passes see it. They blit with `Graphics::Blit`.
class RenderContext {
 public:
  virtual Camera& GetCamera() const = 0;
  /// The picture so far, with depth and stencil. Its size is the camera's.
  virtual RenderTexture& ColorTarget() const = 0;

  /// For `AddRenderPasses`. Passes of one event run in the order in which they were added.
  virtual void EnqueuePass(RenderPass& pass) = 0;

  /// The pooled texture that goes by this name, which is also the global texture of that name, until it is released
  /// or the render ends. Asking again for a name replaces its texture.
  virtual RenderTexture& GetTemporary(ShaderName name, int width, int height, int depthBits = 0,
                                      FilterMode filterMode = FilterMode::Bilinear) = 0;
  /// Ignores a name that has no texture.
  virtual void ReleaseTemporary(ShaderName name) = 0;

  virtual void DrawRenderers(const DrawSettings& settings, RenderTexture& target) = 0;
  void DrawRenderers(const DrawSettings& settings) { DrawRenderers(settings, ColorTarget()); }

 protected:
  ~RenderContext() = default;
};

/// Adds passes to the renders of every camera for as long as it is enabled, wherever in the scene it is. Features take
/// their turns in the order in which they were enabled.
class RenderFeature : public Component {
 public:
  static const std::vector<Ref<RenderFeature>>& All();

  /// Makes the passes from the settings. Runs when the component is created; call it again after changing them.
  virtual void Create() {}
  virtual void AddRenderPasses(RenderContext& context) = 0;

  void Created() override { Create(); }
  void Enabled() override;
  void Disabled() override;
};

}  // namespace engine
