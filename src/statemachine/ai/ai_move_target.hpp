#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A place of a stage that automatic fighting may walk to.
class AIMoveTargetBase : public Component {
 public:
  virtual bool IsAvaiable() { return GetObject().IsActiveInHierarchy(); }
};

/// One that is done with once the user's own hero has touched it.
class AIMoveTarget : public AIMoveTargetBase {
 public:
  bool IsAvaiable() override { return AIMoveTargetBase::IsAvaiable() && !isFinished; }

  void Created() override;
  void TriggerEntered(Collider& other) override;

  bool isFinished = false;
};

}  // namespace quillmoor
