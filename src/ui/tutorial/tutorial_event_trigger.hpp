#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Raises "TutorialEvent" when something happens to its object, with the id that is bound to that happening.
class TutorialEventTrigger : public Component {
 public:
  enum class Condition { OnAwake, OnEnable, OnDisable, OnStart, OnDestroy, OnClick, OnDragStart, OnDragEnd, OnPress };

  struct TriggerInfo {
    std::string eventID;
    Condition condition = Condition::OnClick;
  };

  /// Replaces the condition's id. An empty id is ignored.
  void AddTrigger(Condition condition, std::string_view eventID);
  void RemoveTrigger(Condition condition) { events_.erase(condition); }
  void TriggerIf(Condition condition) const;

  void Created() override;
  void Enabled() override { TriggerIf(Condition::OnEnable); }
  void FirstTick() override { TriggerIf(Condition::OnStart); }
  void Disabled() override { TriggerIf(Condition::OnDisable); }
  void Destroyed() override { TriggerIf(Condition::OnDestroy); }

  std::vector<TriggerInfo> triggers;  ///< Bound on creation.

 private:
  ENGINE_DESCRIBED(TutorialEventTrigger);

  template <Condition Happening>
  void On() {
    TriggerIf(Happening);
  }
  void OnPress(bool pressed);

  std::map<Condition, std::string> events_;
};
ENGINE_ENUM(TutorialEventTrigger::Condition, OnAwake, OnEnable, OnDisable, OnStart, OnDestroy, OnClick, OnDragStart,
            OnDragEnd, OnPress)

}  // namespace quillmoor
