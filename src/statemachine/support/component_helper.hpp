#pragma once

#include "engine/core/types/type.hpp"
#include "engine/core/value.hpp"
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

/// Sends a message to this one component. A missing receiver or method is no error.
inline void InvokeByName(Ref<Component> receiver, std::string_view methodName, const Value& argument) {
  if (const MessageInfo* message = receiver ? receiver->GetType().FindMessage(methodName) : nullptr) {
    message->deliver(*receiver, message->method, argument);
  }
}

}  // namespace quillmoor::ComponentHelper
