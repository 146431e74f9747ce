#pragma once

#include "statemachine/runner/base_trigger.hpp"

namespace quillmoor {

/// The first trigger of the list that `test` accepts, or null. It skips empty slots and destroyed triggers, and walks
/// by index, because a trigger may cause its own list to be rebuilt.
template <class Test>
BaseTrigger* FindTrigger(const std::vector<Ref<BaseTrigger>>& triggers, Test test) {
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    if (BaseTrigger* trigger = triggers[i].Get(); trigger && test(*trigger)) return trigger;
  }
  return nullptr;
}

template <class Action>
void ForEachTrigger(const std::vector<Ref<BaseTrigger>>& triggers, Action action) {
  FindTrigger(triggers, [&](BaseTrigger& trigger) {
    action(trigger);
    return false;
  });
}

}  // namespace quillmoor
