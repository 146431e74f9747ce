/*
 * Adds a draw of filtered scene objects to each render that the feature is asked about, whatever
 * the camera. Create turns the settings into a pass holding a ready filter, AddRenderPasses
 * enqueues it, and Execute adds the override material and draws. Create must therefore come first,
 * and later changes to the settings take effect when it runs again.
 */
#include "render/post/render_object_ex_feature.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"

namespace quillmoor {

ENGINE_RECORD(RenderObjectExRenderFeature::FilterSettings) {
  using Self = RenderObjectExRenderFeature::FilterSettings;
  type.Field("LayerMask", &Self::LayerMask)
      .Field("PassNames", &Self::PassNames)
      .Field("renderQueueMin", &Self::renderQueueMin)
      .Field("renderQueueMax", &Self::renderQueueMax);
}

ENGINE_RECORD(RenderObjectExRenderFeature::RenderObjectsSettings) {
  using Self = RenderObjectExRenderFeature::RenderObjectsSettings;
  type.Field("passTag", &Self::passTag)
      .Field("Event", &Self::Event)
      .Field("filterSettings", &Self::filterSettings)
      .Field("overrideMaterial", &Self::overrideMaterial)
      .Field("overrideMaterialPassIndex", &Self::overrideMaterialPassIndex);
}

ENGINE_TYPE(RenderObjectExRenderFeature, RenderFeature) {
  type.Field("settings", &RenderObjectExRenderFeature::settings);
}

void RenderObjectExRenderFeature::Create() {
  // The raised event is written back to the settings, so they show the value in use.
  settings.Event = std::max(settings.Event, RenderPassEvent::BeforePrepasses);
  renderObjectsPass_ =
      std::make_unique<RenderObjectExRenderPass>(settings.passTag, settings.Event, settings.filterSettings);
  // The constructor does not take these two, so they are handed over here before the pass can be
  // enqueued.
  renderObjectsPass_->overrideMaterial = settings.overrideMaterial;
  renderObjectsPass_->overrideMaterialPassIndex = settings.overrideMaterialPassIndex;
}

void RenderObjectExRenderFeature::AddRenderPasses(RenderContext& context) { context.EnqueuePass(*renderObjectsPass_); }

// The objects are drawn from back to front. The queue limits are used as given: left at their
// defaults of 0 and 0, they admit queue 0 alone.
RenderObjectExRenderPass::RenderObjectExRenderPass(std::string profilerTag, RenderPassEvent event,
                                                   const RenderObjectExRenderFeature::FilterSettings& filter)
    : profilerTag(std::move(profilerTag)),
      shaderTagIdList_(filter.PassNames.begin(), filter.PassNames.end()),
      filteringSettings_{.minQueue = filter.renderQueueMin,
                         .maxQueue = filter.renderQueueMax,
                         .layerMask = filter.LayerMask,
                         .order = DrawOrder::BackToFront} {
  renderPassEvent = event;
  // With no names given, the tags keep the default of DrawSettings instead of becoming an empty
  // list.
  if (!shaderTagIdList_.empty()) filteringSettings_.passTags = shaderTagIdList_;
}

void RenderObjectExRenderPass::Execute(RenderContext& context) {
  // Works on a copy, so the stored filter stays as the constructor left it and the override is
  // read afresh at each render.
  DrawSettings drawing = filteringSettings_;
  drawing.overrideMaterial = overrideMaterial.Get();
  drawing.overridePass = overrideMaterialPassIndex;
  context.DrawRenderers(drawing);
}

}  // namespace quillmoor
