#pragma once

#include <memory>
#include <span>

#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Transform;
}

namespace quillmoor {

/// Handed down from a machine to its states and triggers, each of which keeps its own only if that uses custom tags.
/// The game finds its targets by faction, so this finder knows of no objects.
class TaggedObjectFinder {
 public:
  virtual ~TaggedObjectFinder() = default;

  virtual std::span<const Ref<Transform>> GetTransforms() { return {}; }
  virtual void CacheTransforms() {}

  bool useCustomTags = false;
};

using ObjectFinderPtr = std::shared_ptr<TaggedObjectFinder>;

}  // namespace quillmoor
