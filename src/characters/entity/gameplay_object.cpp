/*
 * Switches the renderers and colliders beneath an object on and off, and keeps named actions and
 * marks for its states. The wanted visibility and collidability are stored apart from the
 * collected parts, so that a later collection can be given the same setting. Character marks
 * belong to the object, while world marks lie in one list that all objects share.
 */
#include "characters/entity/gameplay_object.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/physics/collider.hpp"
#include "statemachine/states/global_actions.hpp"

namespace quillmoor {
namespace {

std::vector<std::string> stateWorldMarks;

template <class Part>
void SetAllEnabled(const std::vector<Ref<Part>>& parts, bool enabled) {
  for (const Ref<Part>& part : parts) {
    if (part) part->SetEnabled(enabled);
  }
}

}  // namespace

ENGINE_TYPE(GameplayObject, ResourceOwner) {}

void GameplayObject::Created() {
  renderers_ = GetComponentsInChildren<Renderer>();
  colliders_ = GetComponentsInChildren<Collider>();
  visible_ = collidable_ = true;
}

void GameplayObject::EnableRender(bool enabled) {
  visible_ = enabled;
  SetAllEnabled(renderers_, enabled);
  EnableFxs(enabled);
}

void GameplayObject::EnableCollider(bool enabled) {
  collidable_ = enabled;
  SetAllEnabled(colliders_, enabled);
}

void GameplayObject::OnRendererUpdated() {
  renderers_ = GetComponentsInChildren<Renderer>();
  // Goes through the virtual method, so an override runs too and the effects are switched along
  // with the new renderers.
  EnableRender(visible_);
}

void GameplayObject::OnColliderUpdated() {
  colliders_ = GetComponentsInChildren<Collider>();
  EnableCollider(collidable_);
}

void GameplayObject::RegisterStateGlobalAction(std::shared_ptr<StartGlobalAction> action) {
  if (action->actionName.empty() || ContainsStateGlobalAction(action->actionName)) return;
  stateGlobalActions_.Set(action->actionName, action);
}

void GameplayObject::UnregisterStateGlobalAction(std::string_view actionName) {
  const auto* registered = stateGlobalActions_.Find(actionName);
  if (!registered) return;
  // The copy keeps the action alive once its entry is gone. Removing first means that the name is
  // already free while Stop runs.
  const std::shared_ptr<StartGlobalAction> action = *registered;
  stateGlobalActions_.Remove(actionName);
  action->Stop();
}

void GameplayObject::ClearStateGlobalAction() {
  // The list is emptied before the first Stop, so an action that registers or removes others as it
  // stops cannot disturb this loop.
  for (const auto& [actionName, action] : std::exchange(stateGlobalActions_, {})) action->Stop();
}

void GameplayObject::RemoveStateGlobalMark(std::string_view mark, MarkScope scope) {
  auto& marks = Marks(scope);
  if (const auto first = std::ranges::find(marks, mark); first != marks.end()) marks.erase(first);
}

bool GameplayObject::ContainsStateGlobalMark(std::string_view mark, MarkScope scope) {
  return std::ranges::count(Marks(scope), mark) > 0;
}

void GameplayObject::ClearWorldMarks() { stateWorldMarks.clear(); }

std::vector<std::string>& GameplayObject::Marks(MarkScope scope) {
  return scope == MarkScope::World ? stateWorldMarks : stateLocalMarks_;
}

}  // namespace quillmoor
