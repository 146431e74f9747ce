#pragma once

#include <string_view>

#include "engine/core/delegate.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ClipPlayer;
class Material;
class SceneObject;
}  // namespace engine

/// Helpers for a model's materials and clips.
namespace quillmoor::CommonExtern {

/// Visits the materials of every renderer on the object and below it. They are each renderer's own copies.
void ForEachMaterial(const SceneObject& object, const Delegate<void(Material&)>& action);

/// The whole frames that the state has played; 0 when there is no such state.
int GetCurrentAnimationFrame(ClipPlayer& player, std::string_view clipName);

/// Adds the other player's clips, each under the clip's own name.
void Extend(ClipPlayer& player, ClipPlayer& other, bool syncDefaultClip);

}  // namespace quillmoor::CommonExtern
