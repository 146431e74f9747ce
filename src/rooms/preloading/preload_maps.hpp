#pragma once

#include "engine/core/asset.hpp"
#include "foundation/collections/keyed_list.hpp"

namespace engine {
class SceneObject;
}

namespace quillmoor {

class Character;

/// What a room gathers effects and puppets from, by template name.
using PreloadCharacters = KeyedList<Ref<Character>>;
using PreloadRewardTemplates = KeyedList<AssetRef<SceneObject>>;

}  // namespace quillmoor
