/*
 * Resolves a layer name to its index through the engine's layer table.
 */
#include "foundation/settings/game_layer.hpp"

#include "engine/scene/layers.hpp"

namespace quillmoor {

int GameLayer::ID::Of(std::string_view name) { return engine::Layers::Find(name); }

}  // namespace quillmoor
