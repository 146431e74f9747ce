#pragma once

#include <vector>

#include "engine/graphics/private/gpu.hpp"
#include "engine/graphics/render_feature.hpp"

namespace engine {

class Projector;

/// What one camera sees, from culling to drawing. It keeps its memory from one render to the next.
class VisibleSet {
 public:
  /// Finds the renderers in view, and tells their objects that they are about to be drawn.
  void Cull(Camera& camera);
  /// Asks those renderers for their draws and works out the light on them.
  void Collect(const Camera& camera, const gpu::View& view);

  /// A `replacement` draws in place of each material's shader, by "RenderType".
  void Submit(RenderTexture& target, const DrawSettings& settings, const Shader* replacement);
  void SubmitProjector(RenderTexture& target, const Projector& projector);

 private:
  struct Seen {
    Ref<Renderer> renderer;
    Bounds bounds;
    int layer = 0;
    int sortingOrder = 0;
    float depth = 0;
    gpu::Lighting lighting;
  };

  struct Entry {
    const Draw* draw;
    const Seen* seen;
  };

  void SubmitEntry(RenderTexture& target, const Entry& entry, const DrawSettings& settings, const Shader* replacement);
  void SubmitPass(RenderTexture& target, const Draw& draw, const Seen& seen, const Shader& shader,
                  const ShaderPass& pass);

  gpu::View view_;
  std::vector<Seen> seen_;
  std::vector<Draw> draws_;
  std::vector<const Seen*> owners_;  ///< One for each draw.
  std::vector<Entry> selection_;
  ShaderValues projectorValues_;
};

}  // namespace engine
