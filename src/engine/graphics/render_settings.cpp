/*
 * Creates the one shared set of render settings on first use and never frees it.
 */
#include "engine/graphics/render_settings.hpp"

#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"

namespace engine {

RenderSettings& RenderSettings::Current() {
  static auto* settings = new RenderSettings;
  return *settings;
}

}  // namespace engine
