/*
 * Hands recorded lightmap data back to renderers when the object is created. The scene's lightmap
 * list is replaced as a whole, which is why the recorded indices are written without any shift.
 */
#include "render/scene/prefab_lightmap_data.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/render_settings.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/graphics/texture.hpp"

namespace quillmoor {

ENGINE_RECORD(PrefabLightmapData::RendererInfo) {
  using Self = PrefabLightmapData::RendererInfo;
  type.Field("renderer", &Self::renderer)
      .Field("lightmapIndex", &Self::lightmapIndex)
      .Field("lightmapOffsetScale", &Self::lightmapOffsetScale);
}

ENGINE_TYPE(PrefabLightmapData, Component) {
  type.Field("m_Lightmaps", &PrefabLightmapData::m_Lightmaps)
      .Field("m_RendererInfo", &PrefabLightmapData::m_RendererInfo)
      .Field("initFirstMap", &PrefabLightmapData::initFirstMap);
}

void PrefabLightmapData::Created() {
  // When this is off, the renderers below still get their indices, which then refer to whatever
  // list the scene has until `UseLightMap` is called.
  if (initFirstMap) UseLightMap();
  for (const RendererInfo& info : m_RendererInfo) {
    if (!info.renderer) continue;
    info.renderer->lightmapIndex = info.lightmapIndex;
    info.renderer->lightmapScaleOffset = info.lightmapOffsetScale;
  }
}

void PrefabLightmapData::UseLightMap() const {
  if (!m_Lightmaps.empty()) RenderSettings::Current().lightmaps = m_Lightmaps;
}

Vector4 PrefabLightmapData::GetOffsetScale(int index) const {
  // `std::ssize` is signed, so it compares cleanly with an `int`. With three records, 0 to 2 find
  // one, while -1 and 3 give all ones.
  return index >= 0 && index < std::ssize(m_RendererInfo) ? m_RendererInfo[index].lightmapOffsetScale : Vector4::one;
}

}  // namespace quillmoor
