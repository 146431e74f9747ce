/*
 * Passes the component's own enabling and disabling on to a list of target objects, skipping
 * references that are empty.
 */
#include "replication/visibility_synchronizer.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(VisibilitySynchronizer, Component) { type.Field("targets", &VisibilitySynchronizer::targets); }

void VisibilitySynchronizer::SetTargetsActive(bool active) const {
  for (const Ref<SceneObject>& target : targets) {
    if (target) target->SetActive(active);
  }
}

}  // namespace quillmoor
