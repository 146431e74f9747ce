#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A place of the stage that a hero who fights automatically may walk to.
class AIMoveTargetBase : public Component {
 public:
  virtual bool IsAvaiable() const { return GetObject().IsActiveInHierarchy(); }
};

}  // namespace quillmoor
