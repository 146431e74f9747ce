#include "statemachine/stock/timer_trigger.hpp"

#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_TYPE(TimerTrigger, BaseTrigger) {
  type.Field("duration", &TimerTrigger::duration).Field("plusOrMinusDuration", &TimerTrigger::plusOrMinusDuration);
}

float TimerTrigger::GetDuration() const {
  const float more = Random::Unit();
  const float less = Random::Unit();
  return duration + (more - less) * plusOrMinusDuration;
}

void TimerTrigger::Init(AIBehaviors& fsm) { ResetTimer(Time::Now(), GetDuration()); }

bool TimerTrigger::Evaluate(AIBehaviors& fsm) { return DidTimeExpire(Time::Now()); }

}  // namespace quillmoor
