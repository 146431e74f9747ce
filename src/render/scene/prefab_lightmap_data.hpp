#pragma once

#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

namespace quillmoor {

/// The lightmaps of a piece of scenery that is stored as a template, and which part of them each renderer uses.
class PrefabLightmapData : public Component {
 public:
  struct RendererInfo {
    Ref<Renderer> renderer;
    int lightmapIndex = 0;
    Vector4 lightmapOffsetScale;
  };

  /// Makes these the scene's only lightmaps. A piece that has none leaves the scene's alone.
  void UseLightMap() const;
  /// All ones for an index without a record.
  Vector4 GetOffsetScale(int index) const;

  void Created() override;

  std::vector<AssetRef<Texture>> m_Lightmaps;
  std::vector<RendererInfo> m_RendererInfo;
  bool initFirstMap = true;  ///< Uses the lightmaps on creation.
};

}  // namespace quillmoor
