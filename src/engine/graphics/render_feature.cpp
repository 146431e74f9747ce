/*
 * Keeps the enabled features in one list, which they join and leave through their Enabled and
 * Disabled hooks.
 */
#include "engine/graphics/render_feature.hpp"

#include "engine/core/types/describe.hpp"

namespace engine {
namespace {

std::vector<Ref<RenderFeature>> enabledFeatures;

}  // namespace

ENGINE_TYPE(RenderFeature, Component) {}

std::span<const ShaderName> DrawSettings::DefaultPassTags() {
  // Static, because the returned span does not own the tags and settings hold on to it.
  static const ShaderName kTags[] = {"Forward", "ForwardLegacy", "Unlit"};
  return kTags;
}

const std::vector<Ref<RenderFeature>>& RenderFeature::All() { return enabledFeatures; }
void RenderFeature::Enabled() { enabledFeatures.emplace_back(this); }
void RenderFeature::Disabled() { std::erase(enabledFeatures, this); }

}  // namespace engine
