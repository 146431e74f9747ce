/*
 * Broadcasts eventName through the messenger after the base entry, after the base finish, or both,
 * as the two flags say. With both set, a state that runs to its finish sends the same event twice.
 */
#include "statemachine/states/send_event_state.hpp"

#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"

namespace quillmoor {

ENGINE_TYPE(SendEventState, AnimationBasedState) {
  type.Field("eventName", &SendEventState::eventName)
      .Field("sendOnInit", &SendEventState::sendOnInit)
      .Field("sendOnEnd", &SendEventState::sendOnEnd);
}

void SendEventState::Init(AIBehaviors& fsm, const InitParam* param) {
  AnimationBasedState::Init(fsm, param);
  if (sendOnInit) Messenger::Broadcast(eventName);
}

void SendEventState::OnStateFinished(AIBehaviors& fsm) {
  AnimationBasedState::OnStateFinished(fsm);
  if (sendOnEnd) Messenger::Broadcast(eventName);
}

}  // namespace quillmoor
