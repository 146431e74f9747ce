/*
 * Starts an effect through UIUtils and tracks it in a Playback record that the load callback
 * shares. The life-cycle methods pass their moment to Check, which compares it with the two
 * conditions; Play and Stop can also be called directly. A new play replaces last_, so Stop and
 * fxInstance deal with the latest record.
 */
#include "ui/effects/ui_play_fx.hpp"

#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "ui/ui_utils.hpp"

namespace quillmoor {

struct UIPlayFX::Playback {
  void Arrive(Ref<SceneObject> loaded) {
    instance = loaded;
    if (stopped) UIUtils::StopUIFX(instance);
  }

  /// Only once: afterwards the pool may have lent the instance to someone else.
  void Stop() {
    if (!std::exchange(stopped, true)) UIUtils::StopUIFX(instance);
  }

  Ref<SceneObject> instance;
  bool stopped = false;
};

ENGINE_TYPE(UIPlayFX, Component) {
  type.Field("fxName", &UIPlayFX::fxName)
      .Field("fxDepth", &UIPlayFX::fxDepth)
      .Field("uiObject", &UIPlayFX::uiObject)
      .Field("follow", &UIPlayFX::follow)
      .Field("startCondition", &UIPlayFX::startCondition)
      .Field("stopCondition", &UIPlayFX::stopCondition)
      .Field("eventName", &UIPlayFX::eventName);
}

void UIPlayFX::Created() {
  if (!uiObject) uiObject = GetObject();
  // Computed once, so a later change of fxDepth does not move the plays.
  fxPlane_ = UIUtils::PlaneAtDepth(fxDepth);
  if (startCondition == Conditon::OnEvent) Messenger::AddListener(eventName, this, &UIPlayFX::Play);
}

void UIPlayFX::Destroyed() {
  if (startCondition == Conditon::OnEvent) Messenger::RemoveListener(eventName, this, &UIPlayFX::Play);
  Check(Conditon::WhenDestroyed);
}

void UIPlayFX::Check(Conditon con) {
  // Taken before Play replaces last_. When both conditions name the same moment, the old effect
  // stops and the new one runs on.
  const std::shared_ptr<Playback> previous = last_;
  if (con == startCondition) Play();
  if (con == stopCondition && previous) previous->Stop();
}

void UIPlayFX::Play() {
  if (fxName.empty()) return;
  // With a record for each play, a late load reports to its own play even if another has begun
  // since.
  last_ = std::make_shared<Playback>();
  UIUtils::PlayUIFX(fxName, fxPlane_, uiObject, follow,
                    [playback = last_](Ref<SceneObject> instance) { playback->Arrive(instance); });
}

void UIPlayFX::Stop() {
  if (last_) last_->Stop();
}

Ref<SceneObject> UIPlayFX::fxInstance() const { return last_ ? last_->instance : nullptr; }

}  // namespace quillmoor
