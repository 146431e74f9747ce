#pragma once

#include "engine/core/asset.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Merges a shared set of states, and their clips, into the character's machine when the character is created.
/// A state of the character's own wins over a common one of the same name.
class CharacterCommonStates : public Component {
 public:
  /// Adds a component of the same class with the same saved fields; its references still point where the source's do.
  static Ref<Component> CopyComponent(const Component& original, SceneObject& destination);

  void Created() override;

  AssetRef<SceneObject> commonStatesPrefab;  ///< Holds a machine with the states and a clip player with their clips.
  Ref<SceneObject> commonStates;             ///< Its instance.

 private:
  void MergeClips() const;
  void MergeStates() const;
};

}  // namespace quillmoor
