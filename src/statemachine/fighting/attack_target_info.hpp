#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/core/ref.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class JsonObject;
}

namespace quillmoor {

class FightableCharacter;

/// Whom an attack is aimed at. A master writes its choice into the state's entry parameters, so that every peer aims
/// alike.
struct AttackTargetInfo {
  /// What a peer has left out, or sent as another kind, reads as none, zero or up.
  static AttackTargetInfo Read(const JsonObject& param);
  void Write(JsonObject& param) const;
  /// Without the axis.
  void WriteTarget(JsonObject& param) const;

  Ref<FightableCharacter> target;
  Vector3 targetInitialPos;            ///< Where the target stood when it was chosen.
  Vector3 rotationAxis = Vector3::up;  ///< Up or down: the way that a spinning attack turns.
};

}  // namespace quillmoor
