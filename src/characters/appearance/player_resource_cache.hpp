#pragma once

#include "content/tables/character_records.hpp"

/// Keeps the templates that players who have just left were wearing, so that one who comes back soon is dressed without
/// a load. A template stays for as long as some player's cache refers to it.
namespace quillmoor::PlayerResourceCache {

/// Replaces the player's earlier cache.
void RegisterCache(int playerID, const CustomizationData& data);
void UnregisterCache(int playerID);

/// None when it is not cached.
AssetRef<Object> GetResourcePrefab(std::string_view resName);

/// Drops the players whose time is up, and then the templates that no player refers to.
void ClearInvalidCaches();
/// Destroys the templates too.
void ClearAll();

}  // namespace quillmoor::PlayerResourceCache
