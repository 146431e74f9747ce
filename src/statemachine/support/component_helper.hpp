#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::ComponentHelper {

/// Looks the class up inside the namespace first and then outside it. None, without a message, for an unknown class.
inline Ref<Component> AddComponentByName(SceneObject& targetObject, const std::string& componentName,
                                         const std::string& namespaceName = "") {
  const TypeInfo* type = TypeInfo::Find(namespaceName + "." + componentName);
  if (!type) type = TypeInfo::Find(componentName);
  return type && type->IsA(TypeOf<Component>()) ? targetObject.AddComponent(*type) : nullptr;
}

}  // namespace quillmoor::ComponentHelper
