#include "content/resources/resource_owner.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "render/effects/fx_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(ResourceOwner, Component) {}

void ResourceOwner::AddFX(Ref<SceneObject> fx) {
  // Most effects end by destroying themselves, and tell nobody.
  std::erase(fxList_, nullptr);
  if (std::ranges::find(fxList_, fx) == fxList_.end()) fxList_.push_back(fx);
}

void ResourceOwner::RemoveFX(Ref<SceneObject> fx) { std::erase(fxList_, fx); }

void ResourceOwner::ClearFXs() {
  // Stopping an effect calls RemoveFX, which then finds nothing.
  std::vector<Ref<SceneObject>> stopping = std::exchange(fxList_, {});
  for (const Ref<SceneObject>& fx : stopping) FXManager::Instance().Stop(fx);

  // A pooled object keeps its list's memory for its next life.
  stopping.clear();
  if (fxList_.empty()) fxList_ = std::move(stopping);
}

void ResourceOwner::EnableFxs(bool enabled) {
  fxEnabled_ = enabled;
  // An effect's hooks may stop it, and so take it off the list.
  for (const Ref<SceneObject>& fx : std::vector(fxList_)) {
    if (fx) fx->SetActive(enabled);
  }
}

}  // namespace quillmoor
