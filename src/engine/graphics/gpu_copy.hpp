#pragma once

#include <memory>

namespace engine {

/// What the graphics driver holds of an asset. It is made when the asset is first drawn, so never when headless.
class GpuCopy {
 public:
  virtual ~GpuCopy() = default;
};

/// An asset's place for its copy.
struct GpuSlot {
  std::unique_ptr<GpuCopy> copy;
  bool stale = true;  ///< The asset has changed since the copy was filled.
};

}  // namespace engine
