/*
 * Publishes timer functions, queue helpers and one component to scripts. The strings are the names
 * that scripts use, so changing one breaks its callers, while a C++ member can be renamed along
 * with its pointer here.
 */
#include "engine/script/binding.hpp"
#include "foundation/collections/custom_queue.hpp"
#include "foundation/components/small_components.hpp"
#include "foundation/flow/time_info_manager.hpp"

namespace quillmoor {

SCRIPT_TABLE(TimeInfoManager) {
  // Both overloads share one script name. Overload selects each by its parameter types, because a
  // bare member address would be ambiguous.
  type.Function("StartTimer", Overload<int, int, Delegate<void()>>(&TimeInfoManager::StartTimer))
      .Function("StartTimer", Overload<int, Delegate<void()>>(&TimeInfoManager::StartTimer))
      .Function("StopTimer", &TimeInfoManager::StopTimer)
      .Function("PauseTimer", &TimeInfoManager::PauseTimer)
      .Function("NextTick", &TimeInfoManager::NextTick)
      .Function("WithTimeout", &TimeInfoManager::WithTimeout)
      .Function("Clear", &TimeInfoManager::Clear);
}

SCRIPT_TABLE(QueueHelper) {
  type.Function("Create", &QueueHelper::Create)
      .Function("Enqueue", &QueueHelper::Enqueue)
      .Function("Dequeue", &QueueHelper::Dequeue);
}

SCRIPT_CLASS(AutoDeactive) { type.Function("Reset", &AutoDeactive::Reset).Field("delay", &AutoDeactive::delay); }

}  // namespace quillmoor
