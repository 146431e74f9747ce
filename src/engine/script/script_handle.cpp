/*
 * Guards each use of a handle: an empty one throws, a closed interpreter yields null. IsExpired
 * tests for emptiness first and so never reaches the throw.
 */
#include "engine/script/script_handle.hpp"

#include "engine/script/private/script_state.hpp"

namespace engine {

bool ScriptHandle::IsExpired() const { return reference_ && !Open(); }

const ScriptReference* ScriptHandle::Open() const {
  if (!reference_) throw NullReference("Null reference: the script table or function is missing");
  const auto* reference = static_cast<const ScriptReference*>(reference_.get());
  return reference->state->IsClosed() ? nullptr : reference;
}

}  // namespace engine
