#pragma once

#include "engine/core/delegate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/task.hpp"

namespace engine {

class Camera;
class Collider;

/// The hooks that cost something to offer, and are therefore called only on classes that override them.
enum class Hook { Tick, LateTick, PhysicsTick, DebugGui, AboutToBeDrawn, Trigger, TransformChanged, ParentChanged };

/// A piece of behaviour on a scene object. Each subclass needs an `ENGINE_TYPE` line in its source file.
/// The engine calls the hooks, logging any exception; an override calls its base class's when that has one.
class Component : public Object {
 public:
  SceneObject& GetObject() const { return *object_; }
  Transform& GetTransform() const { return object_->GetTransform(); }
  const std::string& GetName() const final { return object_->GetName(); }

  /// The component's own flag.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// True from just before `Enabled` until just before `Disabled`.
  bool IsActiveAndEnabled() const { return on_; }
  /// True once `Created` has been called.
  bool IsCreated() const { return created_; }

  template <class T>
  Ref<T> GetComponent() const {
    return object_->GetComponent<T>();
  }
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return object_->GetComponentInChildren<T>(inactive);
  }
  template <class T>
  Ref<T> GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return object_->GetComponents<T>();
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return object_->GetComponentsInChildren<T>(inactive);
  }

  /// Runs the task up to its first wait. It ends with the object's deactivation or the component's destruction, not
  /// with `SetEnabled(false)`. On an inactive object nothing runs.
  template <class T>
  TaskHandle StartTask(Task<T> task) {
    if (!task) ThrowNullReference();
    const auto frame = std::exchange(task.frame_, nullptr);
    return StartFrame(frame, frame.promise());
  }
  void StopAllTasks();

  /// Calls back after `delay` and then every `period` of game time (once only for a period of 0 or less), also while
  /// the object is inactive, until the calls are cancelled or the component is destroyed.
  void CallRepeatedly(float delay, float period, Delegate<void()> callback);
  void CancelRepeatedCalls();

  /// The saved fields and references of the whole copy or scene are set. Runs on inactive objects too.
  virtual void AfterLoad() {}
  /// The object is active for the first time. Runs whether or not the component is enabled.
  virtual void Created() {}
  virtual void Enabled() {}
  /// Once, before the first `Tick`; later than the call that created the component, which can set fields in between.
  virtual void FirstTick() {}
  virtual void PhysicsTick() {}
  virtual void Tick() {}
  virtual void LateTick() {}
  virtual void Disabled() {}
  /// Runs if `Created` has. The object's other components are still alive.
  virtual void Destroyed() {}

  /// A spawn pool has handed the instance out, or is about to take it back. The object is active.
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}

  virtual void FocusChanged(bool focused) {}
  virtual void PauseChanged(bool paused) {}
  virtual void Quitting() {}

  virtual void TriggerEntered(Collider& other) {}
  virtual void TriggerStayed(Collider& other) {}
  virtual void TriggerExited(Collider& other) {}

  virtual void AboutToBeDrawn(Camera& camera) {}
  virtual void DebugGui() {}

  /// The world pose has changed since it was last read. Only take a note here: the hierarchy is in mid-change.
  virtual void TransformChanged() {}
  /// The object, or one above it, has a new parent.
  virtual void ParentChanged() {}
  virtual void LayerChanged() {}

  bool Overrides(Hook hook) const { return (hooks_ >> static_cast<unsigned>(hook)) & 1u; }

  /// One bit for each `Hook`. A hook that `T` has made private or overloaded counts as overridden.
  template <class T>
  static constexpr unsigned OverriddenHooks() {
#define ENGINE_HOOK_BIT(hook, method)                                                             \
  (requires { requires std::is_same_v<decltype(&T::method), decltype(&Component::method)>; } ? 0u \
                                                                                             : 1u << int(Hook::hook))
    return ENGINE_HOOK_BIT(Tick, Tick) | ENGINE_HOOK_BIT(LateTick, LateTick) |
           ENGINE_HOOK_BIT(PhysicsTick, PhysicsTick) | ENGINE_HOOK_BIT(DebugGui, DebugGui) |
           ENGINE_HOOK_BIT(AboutToBeDrawn, AboutToBeDrawn) | ENGINE_HOOK_BIT(Trigger, TriggerEntered) |
           ENGINE_HOOK_BIT(Trigger, TriggerStayed) | ENGINE_HOOK_BIT(Trigger, TriggerExited) |
           ENGINE_HOOK_BIT(TransformChanged, TransformChanged) | ENGINE_HOOK_BIT(ParentChanged, ParentChanged);
#undef ENGINE_HOOK_BIT
  }

 protected:
  Component() = default;

 private:
  friend class Schedule;
  friend class SceneObject;

  /// The hooks up to `Hook::DebugGui` have a list each; one more holds the components that await `FirstTick`.
  static constexpr int kListCount = static_cast<int>(Hook::DebugGui) + 2;

  TaskHandle StartFrame(std::coroutine_handle<> frame, detail::PromiseBase& promise);
  /// Runs whichever of `Created`, `Enabled` and `Disabled` the flags now call for.
  void Refresh();
  void RunDestroyed();
  void Dismantle() final;

  SceneObject* object_ = nullptr;
  detail::RunningTask* tasks_ = nullptr;
  std::uint32_t listPlaces_[kListCount] = {};  ///< Index plus one in each of the schedule's lists; 0 when not in it.
  unsigned hooks_ = 0;
  bool enabled_ = true;
  bool on_ = false;
  bool created_ = false;
  bool creating_ = false;
  bool ticked_ = false;
  bool dismantling_ = false;
};

}  // namespace engine
