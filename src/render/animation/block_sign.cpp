/*
 * Writes the time at which a sign is enabled into its renderer's shared material, and registers
 * two components without behaviour.
 */
#include "render/animation/block_sign.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "foundation/util/hierarchy_util.hpp"

namespace quillmoor {

ENGINE_TYPE(BlockSign, Component) {}
ENGINE_TYPE(BlockBox, Component) {}
ENGINE_TYPE(CGGameLayer, Component) {}

void BlockSign::Created() {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  if (!renderer) return Log::Error("{0}: have no render", UIUtils::GetFullPath(GetObject()));
  mat_ = renderer->GetSharedMaterial();
  if (!mat_) Log::Error("{0}: have no Material", UIUtils::GetFullPath(GetObject()));
}

void BlockSign::Enabled() {
  // Written at every enabling, so the latest one counts, also for other signs that share the
  // material.
  if (mat_) mat_->SetFloat("_StartTime", Time::SinceSceneLoad());
}

}  // namespace quillmoor
