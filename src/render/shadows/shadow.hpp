#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class Character;

/// The blob under a character. It stays on the ground and shrinks as the character rises.
class Shadow : public Component {
 public:
  /// `offset` is along the blob's own axes. The size also grows with the owner's body radius.
  void Setup(Character& owner, Vector3 offset, float baseScale);
  void ScaleShadow(float scale);
  void ResetPosition(Vector3 pos);

  void Tick() override;

  float minScaleOnFloat = 0.1f;
  float scaleBaseOnFloat = 8.0f;  ///< The height at which the blob would have shrunk to nothing.

 private:
  Ref<Character> owner_;
  Vector3 offset_;
  Vector3 initScale_;
};

}  // namespace quillmoor
