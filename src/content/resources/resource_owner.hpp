#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Base of the gameplay objects. It remembers the effects that were started for its object, so that they show and hide
/// with it and stop when it goes.
class ResourceOwner : public Component {
 public:
  /// An instance is listed once, however often it is added.
  void AddFX(Ref<SceneObject> fx);
  void RemoveFX(Ref<SceneObject> fx);
  /// Stops and forgets every listed effect.
  void ClearFXs();
  void EnableFxs(bool enabled);

  const std::vector<Ref<SceneObject>>& fxList() const { return fxList_; }
  /// False while the component is disabled or the object's rendering is switched off.
  bool fxEnabled() const { return fxEnabled_; }

  void Destroyed() override { ClearFXs(); }
  void Enabled() override { fxEnabled_ = true; }
  void Disabled() override { fxEnabled_ = false; }

 private:
  std::vector<Ref<SceneObject>> fxList_;
  bool fxEnabled_ = true;
};

}  // namespace quillmoor
