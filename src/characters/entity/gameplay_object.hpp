#pragma once

#include "content/resources/resource_owner.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/collections/keyed_list.hpp"

namespace engine {
class Renderer;
}

namespace quillmoor {

class StartGlobalAction;

/// What states act on: an object that can be hidden and made intangible, and that keeps the global actions and marks
/// which outlast a single state.
class GameplayObject : public ResourceOwner {
 public:
  enum class MarkScope { Character, World };

  bool visible() const { return visible_; }
  bool collidable() const { return collidable_; }
  /// Also switches the effects that the object owns.
  virtual void EnableRender(bool enabled);
  virtual void EnableCollider(bool enabled);
  /// For after parts have been added or removed: collects them again and brings them into line.
  void OnRendererUpdated();
  void OnColliderUpdated();

  /// Ignores an action without a name, or with the name of one that is running.
  void RegisterStateGlobalAction(std::shared_ptr<StartGlobalAction> action);
  /// These two stop what they remove.
  void UnregisterStateGlobalAction(std::string_view actionName);
  void ClearStateGlobalAction();
  bool ContainsStateGlobalAction(std::string_view actionName) { return stateGlobalActions_.Find(actionName); }

  /// A mark can be there several times; removing takes one.
  void AddStateGlobalMark(std::string_view mark, MarkScope scope) { Marks(scope).emplace_back(mark); }
  void RemoveStateGlobalMark(std::string_view mark, MarkScope scope);
  bool ContainsStateGlobalMark(std::string_view mark, MarkScope scope);
  static void ClearWorldMarks();

  void Created() override;

 private:
  std::vector<std::string>& Marks(MarkScope scope);

  bool visible_ = true;
  bool collidable_ = true;
  std::vector<Ref<Renderer>> renderers_;
  std::vector<Ref<Collider>> colliders_;
  KeyedList<std::shared_ptr<StartGlobalAction>> stateGlobalActions_;
  std::vector<std::string> stateLocalMarks_;
};
ENGINE_ENUM(GameplayObject::MarkScope, Character, World)

}  // namespace quillmoor
