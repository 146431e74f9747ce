#include "engine/io/thread_priority.hpp"

#include <sys/resource.h>
#include <unistd.h>

namespace engine {

void RaiseThreadPriority() {
  // Linux keeps a nice value for each thread, and refuses those below the user's limit.
  constexpr int kLeastNice = -20;
  const auto thread = static_cast<id_t>(gettid());
  const int current = getpriority(PRIO_PROCESS, thread);
  for (int nice = kLeastNice; nice < current; ++nice) {
    if (setpriority(PRIO_PROCESS, thread, nice) == 0) return;
  }
}

}  // namespace engine
