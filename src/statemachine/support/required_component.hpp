#pragma once

#include "engine/core/log.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/type_name.hpp"

namespace quillmoor {

/// Logs that a state or trigger, the `user`, cannot work without a `T` beside its machine.
template <class T>
void LogMissingComponent(const Component& fsm, const Component& user) {
  Log::Error("{0} is needed for {1} of game object [{2}]", TypeName(typeid(T)), TypeName(typeid(user)), fsm.GetName());
}

/// The same, for the states that do not name their object.
template <class T>
void LogMissingComponent(const Component& user) {
  Log::Error("{0} is needed for {1}", TypeName(typeid(T)), TypeName(typeid(user)));
}

/// Fills `component` from the machine's object, unless it is set already. False when there is none.
template <class T>
bool FindOnce(Ref<T>& component, const Component& fsm) {
  return UtilEx::GetComponentAndAssignOnce(fsm.GetObject(), component);
}

/// The same, with an error when there is none.
template <class T>
bool FindRequired(Ref<T>& component, const Component& fsm, const Component& user) {
  if (FindOnce(component, fsm)) return true;
  LogMissingComponent<T>(fsm, user);
  return false;
}

}  // namespace quillmoor
