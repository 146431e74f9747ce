/*
 * Registers the feature's settings, and on Create publishes the feature and copies its settings
 * into force.
 */
#include "render/post/post_process_urp.hpp"

namespace quillmoor {

ENGINE_RECORD(PostProcessUrp::Settings) { PostProcessUrp::Settings::Describe(type); }
ENGINE_TYPE(PostProcessUrp, RenderFeature) { type.Field("settings", &PostProcessUrp::settings); }

void PostProcessUrp::Create() {
  Instance = this;
  activeSettings_ = settings;
}

}  // namespace quillmoor
