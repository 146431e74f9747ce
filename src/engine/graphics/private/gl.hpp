#pragma once

#include <GLES3/gl3.h>

#include "engine/graphics/gpu_copy.hpp"

namespace engine::gl {

/// Counts the contexts that have been opened; 0 while none is.
extern int currentContext;

/// A copy that knows its context. Assets can outlive the context, which then has taken the driver's objects with it.
class Copy : public GpuCopy {
 public:
  bool IsCurrent() const { return context_ == currentContext; }

 private:
  int context_ = currentContext;
};

/// The copy in the slot; a new one, and the slot marked stale, when it has none for this context.
template <class T>
T& CopyIn(GpuSlot& slot) {
  if (!slot.copy || !static_cast<Copy&>(*slot.copy).IsCurrent()) slot = {std::make_unique<T>(), true};
  return static_cast<T&>(*slot.copy);
}

}  // namespace engine::gl
