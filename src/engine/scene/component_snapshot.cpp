#include "engine/scene/component_snapshot.hpp"

#include "engine/scene/transform.hpp"

namespace engine {

void ComponentSnapshot::Add(const SceneObject& object) {
  // The transform has no hooks and takes no messages.
  const auto components = object.Components().subspan(object.Components().empty() ? 0 : 1);
  // One by one, which for so few is quicker than inserting the range.
  for (Component* component : components) Stack().push_back(component);
}

void ComponentSnapshot::AddTree(const SceneObject& root, Inactive inactive) {
  Add(root);
  for (const Transform* child : root.GetTransform().Children()) {
    if (inactive == Inactive::Include || child->GetObject().IsActiveSelf()) AddTree(child->GetObject(), inactive);
  }
}

std::vector<Component*>& ComponentSnapshot::Stack() {
  static auto& stack = *new std::vector<Component*>;
  return stack;
}

}  // namespace engine
