#pragma once

#include <string>

#include "engine/core/math/vector.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace quillmoor {

class FXRequest;

/// What an effect follows, its owner or one of the owner's bones, and for how long. "Once" only places it;
/// "RotateOnce" keeps following the position but takes the rotation only at the start.
enum class FXBindType { Actor, ActorOnce, Bone, BoneOnce, ActorRotateOnce, BoneRotateOnce };
ENGINE_ENUM(FXBindType, Actor, ActorOnce, Bone, BoneOnce, ActorRotateOnce, BoneRotateOnce)

/// A visual effect as designers describe it, with the instance that is being shown for it.
struct BaseFX : Tracked {
  bool IsValid() const { return !stateFXName.empty(); }

  /// The request that plays this effect on `owner`, enlarged by a character's own effect scale unless that is ignored.
  FXRequest ExportFXInfo(Ref<SceneObject> owner, bool ignoreFXScale) const;
  /// What the effect follows on `owner`. A bone that is named but missing is logged and gives none.
  Ref<Transform> GetRoot(Ref<SceneObject> owner) const;

  void Reset() {
    fxInstance = nullptr;
    isPlaying = false;
  }

  std::string stateFXName;  ///< Empty for no effect.
  FXBindType bindType = FXBindType::Actor;
  bool bindRotation = false;
  Ref<Transform> bindBone;    ///< Used when bindBoneName is empty.
  std::string bindBoneName;   ///< A name or a path below the owner.
  std::string bindBoneName2;  ///< Tried when the first name finds nothing.
  Vector3 translate;          ///< Along the effect's own axes.
  Vector3 rotation;           ///< Euler degrees.
  Vector3 scale = Vector3::one;

  // Kept by whoever carries the record. Templates load late, so an effect can be wanted before it has an instance.
  Ref<SceneObject> fxInstance;
  bool isPlaying = false;
};

/// An effect that a state starts part-way through.
struct StateFX : BaseFX {
  int startFrame = 0;
  float startTime = 0.0f;  ///< Seconds; when above 0 it is used instead of startFrame.
  bool keepOnEnd = false;  ///< Outlives the state, provided that the state reached keepAfterFrame.
  int keepAfterFrame = 0;
};

/// An effect of a projectile's state.
struct ProjectileFX : BaseFX {
  float startTime = 0.0f;  ///< Seconds into the state.
  bool keepOnEnd = false;
};

}  // namespace quillmoor
