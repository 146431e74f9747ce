#pragma once

namespace engine {

/// Gives the calling thread the highest ordinary scheduling priority that the process is allowed, which may be the
/// one it already has.
void RaiseThreadPriority();

}  // namespace engine
