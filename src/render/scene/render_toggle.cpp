/*
 * Saves the global fog flag as it sets its own before a camera renders, and restores it
 * afterwards, so the two calls must come in pairs.
 */
#include "render/scene/render_toggle.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/render_settings.hpp"

namespace quillmoor {

ENGINE_TYPE(RenderToggle, Component) { type.Field("enableFog", &RenderToggle::enableFog); }

void RenderToggle::BeforeRender(Camera&) {
  previousFogState_ = std::exchange(RenderSettings::Current().fog, enableFog);
}

void RenderToggle::AfterRender(Camera&) { RenderSettings::Current().fog = previousFogState_; }

}  // namespace quillmoor
