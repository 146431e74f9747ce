/*
 * Runs a component's life from its flags. SetEnabled and RunDestroyed change a flag and call
 * Refresh, which compares the state wanted with the one reached and calls the hooks in between.
 * Flags change before their hooks run, so a nested call sees the new state.
 */
#include "engine/scene/component.hpp"

#include "engine/core/contain.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/private/running_task.hpp"
#include "engine/scene/private/schedule.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

ENGINE_TYPE(Component, Object) {}

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled && created_) Refresh();
}

void Component::StopAllTasks() { detail::RunningTask::StopAll(tasks_); }

void Component::CallRepeatedly(float delay, float period, Delegate<void()> callback) {
  Schedule::Instance().AddRepeatedCall(*this, delay, period, std::move(callback));
}

void Component::CancelRepeatedCalls() { Schedule::Instance().CancelRepeatedCalls(*this); }

TaskHandle Component::StartFrame(std::coroutine_handle<> frame, detail::PromiseBase& promise) {
  if (object_->IsActiveInHierarchy() && !dismantling_) return detail::RunningTask::Start(frame, promise, tasks_);
  // StartTask has already given up the frame, so a refused one must be destroyed here.
  frame.destroy();
  return detail::RunningTask::Refused();
}

void Component::Refresh() {
  const auto present = [this] { return object_->IsActiveInHierarchy() && !dismantling_; };
  if (!present() && tasks_) StopAllTasks();
  // A nested call during `Created` stops here; the outer one reads the flags afterwards, so a
  // component that disables itself there gets no `Enabled`.
  if (creating_) return;

  if (present() && !created_) {
    created_ = creating_ = true;
    Contain([this] { Created(); });
    creating_ = false;
  }

  const bool on = enabled_ && present();
  if (std::exchange(on_, on) == on) return;
  if (on) {
    Schedule::Instance().Join(*this);
    Contain([this] { Enabled(); });
  } else {
    Schedule::Instance().Leave(*this);
    Contain([this] { Disabled(); });
  }
}

void Component::RunDestroyed() {
  if (std::exchange(dismantling_, true)) return;
  // With `dismantling_` set the component counts as absent, so `Disabled` comes before
  // `Destroyed`.
  Refresh();
  if (created_) Contain([this] { Destroyed(); });
}

void Component::Dismantle() {
  if (this == &GetTransform()) return Log::Error("The transform of {0} can only go with its object", GetName());
  if (dismantling_) return;
  RunDestroyed();
  std::erase(object_->components_, this);
  ++SceneObject::treeRevision_;
  Retire();
}

}  // namespace engine
