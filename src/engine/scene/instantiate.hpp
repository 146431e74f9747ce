#pragma once

#include "engine/core/asset.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

/// Deep-copies a template or a living object, with all below it, under `parent` or into the active scene. References
/// inside it point into the copy; assets and other templates are shared. The copy has the source's local pose and its
/// name with "(Clone)". `Created` and `Enabled` have run when this returns. Throws `NullReference` for no source.
Ref<SceneObject> Instantiate(Ref<SceneObject> source, Ref<Transform> parent = nullptr);
/// The same at a world pose, which the hooks already see.
Ref<SceneObject> Instantiate(Ref<SceneObject> source, Vector3 position, Quaternion rotation,
                             Ref<Transform> parent = nullptr);

namespace detail {
Handle SameComponentIn(Ref<SceneObject> copy, const Component& source);
}

/// Copies the component's whole object and gives the component's counterpart.
template <std::derived_from<Component> T, class... Placement>
Ref<T> Instantiate(const Ref<T>& source, Placement&&... placement) {
  const T& component = *source;
  return Ref<T>(detail::SameComponentIn(Instantiate(Ref(&component.GetObject()), placement...), component));
}

}  // namespace engine
