/*
 * Keeps the enabled lights in one list in the order of enabling, which VisibleSet walks for each
 * renderer it lights. That order decides between equally bright lights.
 */
#include "engine/graphics/renderers/light.hpp"

#include "engine/core/types/describe.hpp"

namespace engine {
namespace {

std::vector<Ref<Light>> enabledLights;

}  // namespace

ENGINE_TYPE(Light, Component) {
  type.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("cullingMask", &Light::cullingMask);
}

const std::vector<Ref<Light>>& Light::All() { return enabledLights; }
void Light::Enabled() { enabledLights.emplace_back(this); }
void Light::Disabled() { std::erase(enabledLights, this); }

}  // namespace engine
