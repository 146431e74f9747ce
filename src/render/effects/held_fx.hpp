#pragma once

#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class SceneObject;
}

namespace quillmoor {

class ResourceOwner;

/// An effect instance that is kept in order to be stopped. Its owner may give it back to the pool first, and it may
/// then be showing somewhere else; so it counts as held only while that owner still lists it.
class HeldFX {
 public:
  /// Stops the one that was held before. With no owner, the instance is held for as long as it exists.
  void Hold(Ref<SceneObject> instance, Ref<ResourceOwner> owner);
  void Stop();

  /// False from `Hold` until `Stop`, whatever has become of the instance.
  bool empty() const { return instance_.Id() == 0; }
  Ref<SceneObject> instance() const;

 private:
  Ref<SceneObject> instance_;
  Ref<ResourceOwner> owner_;
};

}  // namespace quillmoor
