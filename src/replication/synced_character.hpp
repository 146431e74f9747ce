#pragma once

#include <string>
#include <string_view>

#include "engine/core/delegate.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Transform;
}

namespace quillmoor {

class BaseState;

/// Told the name of the state that a character has just entered.
using SyncedCharacterEventOnCurrentStateChanged = Delegate<void(const std::string&)>;

/// What a networked character offers the agent that replicates it. The agent reaches its character only through this.
class ISyncedCharacter {
 public:
  virtual void AddOnCurrentStateChangedEvent(SyncedCharacterEventOnCurrentStateChanged handler) = 0;
  virtual void RemoveOnCurrentStateChangedEvent(const SyncedCharacterEventOnCurrentStateChanged& handler) = 0;
  virtual Transform& cachedTransform() const = 0;
  virtual const std::string& name() const = 0;
  /// 0 for none.
  virtual int networkID() const = 0;
  virtual void SetNetworkID(int id) = 0;
  /// The master's state has arrived: the character takes it with `param`, though a replica refuses any other change.
  virtual void SyncRemoteState(std::string_view stateName, const JsonObject* param) = 0;
  /// None when the character has no state.
  virtual Ref<BaseState> GetCurrentState() const = 0;
  /// None when the character has no state of that name.
  virtual Ref<BaseState> GetStateByName(std::string_view stateName) const = 0;

 protected:
  ~ISyncedCharacter() = default;
};

}  // namespace quillmoor
