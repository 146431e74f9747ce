/*
 * Walks the materials of a model's renderers, turns a clip's playing time into a frame number and
 * copies clips from one player to another. Empty material slots and states without a clip are
 * skipped.
 */
#include "foundation/util/model_util.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/renderer.hpp"

namespace quillmoor {

void CommonExtern::ForEachMaterial(const SceneObject& object, const Delegate<void(Material&)>& action) {
  for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
    // A copy, since the action may give the renderer other materials.
    const std::vector<AssetRef<Material>> materials = renderer->GetMaterials();
    for (const AssetRef<Material>& material : materials) {
      if (material) action(*material);
    }
  }
}

int CommonExtern::GetCurrentAnimationFrame(ClipPlayer& player, std::string_view clipName) {
  const Ref<ClipState> state = player.GetState(clipName);
  // At 30 frames a second, a time of 0.51 gives 15.3 and so frame 15.
  return state ? Math::FloorToInt(state->time * state->GetFrameRate()) : 0;
}

void CommonExtern::Extend(ClipPlayer& player, ClipPlayer& other, bool syncDefaultClip) {
  if (syncDefaultClip) player.SetDefaultClip(other.GetDefaultClip());
  for (const Ref<ClipState>& state : other.GetStates()) {
    // The clip's name is the key even if the other player's state is called something else, so
    // later lookups must use the clip's name.
    if (const Ref<AnimationClip> clip = state->GetClip()) player.AddClip(clip, clip->GetName());
  }
}

}  // namespace quillmoor
