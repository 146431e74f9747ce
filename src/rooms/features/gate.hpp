#pragma once

#include <string_view>

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class AIBehaviors;
struct CustomRoomMessage;

/// A gate that is in the same state on every client. Its machine has the states "Closed", "Opening", "Opened" and
/// "Closing". Commands find it by its object's name, which must therefore be unique in the room.
class Gate : public Component {
 public:
  /// Only the host's call counts, and every client's gate moves when the command reaches it.
  void Open();
  void Close();
  bool IsInOpenStates() const;
  bool IsInCloseStates() const;

  void Enabled() override;
  void Disabled() override;
  /// The local hero running into the trigger plays the push effect.
  void TriggerEntered(Collider& other) override;
  void TriggerStayed(Collider& other) override;

 private:
  bool IsInState(std::string_view stateName) const;
  void SendCommand(std::string_view stateName) const;
  void OnCustomRoomMessage(const CustomRoomMessage& message);

  float nextTriggerTime_ = 0.0f;  ///< Seconds of pushing until the effect plays again.
  Vector3 lastHitPos_;            ///< Where the hero stood when it last did.
  Ref<AIBehaviors> fsm_;
};

}  // namespace quillmoor
