/*
 * Holds two linked tables: players with an expiry time and the names they use, and resources by
 * name with a count of those uses. Registering raises the counts and unregistering lowers them,
 * but an entry at 0 stays available until ClearInvalidCaches sweeps it.
 */
#include "characters/appearance/player_resource_cache.hpp"

#include <map>

#include "engine/core/time.hpp"
#include "foundation/settings/game_global_settings.hpp"

namespace quillmoor::PlayerResourceCache {
namespace {

struct ResourceCache {
  AssetRef<Object> prefab;
  int refCount = 0;
};

struct PlayerCache {
  float lifetime = 0.0f;           ///< The game time until which it is kept.
  std::vector<std::string> parts;  ///< Each counts once in the entry of that name.
};

struct Caches {
  std::map<int, PlayerCache> players;
  std::map<std::string, ResourceCache, std::less<>> resources;
};

Caches& GetCaches() {
  // Allocated and never deleted, so code that runs during program shutdown can still reach it.
  static auto& caches = *new Caches;
  return caches;
}

/// An entry that is there already keeps its template, for as long as that exists.
void BuildResourceCache(PlayerCache& owner, const std::string& resName, const AssetRef<Object>& prefab) {
  if (resName.empty() || !prefab) return;
  ResourceCache& entry = GetCaches().resources[resName];
  if (!entry.prefab) entry.prefab = prefab;
  // The count and the name list must change together, since UnregisterCache lowers the count once
  // for each listed name.
  ++entry.refCount;
  owner.parts.push_back(resName);
}

void BuildCache(PlayerCache& cache, const CustomizationData& data) {
  // When the game ends, the settings may go before the heroes do.
  const Ref<GameGlobalSettings> settings = GameGlobalSettings::Instance;
  // Without settings the lifetime is the present moment, so the cache expires as soon as the clock
  // moves on.
  cache.lifetime = Time::Now() + (settings ? settings->resourceOptions.resourceCacheLifetimeInSec : 0.0f);
  for (const ResInfo* part : {&data.head, &data.body, &data.ornament, &data.pet}) {
    BuildResourceCache(cache, part->resName, part->prefab);
  }
  BuildResourceCache(cache, data.weapon.resName, data.weapon.prefab);
}

}  // namespace

void RegisterCache(int playerID, const CustomizationData& data) {
  // Must come first: BuildCache appends to the player's list, so the old names would otherwise
  // stay and hold their counts.
  UnregisterCache(playerID);
  BuildCache(GetCaches().players[playerID], data);
}

void UnregisterCache(int playerID) {
  const auto removed = GetCaches().players.extract(playerID);
  if (!removed) return;
  // at() relies on every listed name having an entry, which holds because the sweep spares counts
  // above 0.
  for (const std::string& resName : removed.mapped().parts) --GetCaches().resources.at(resName).refCount;
}

AssetRef<Object> GetResourcePrefab(std::string_view resName) {
  const auto found = GetCaches().resources.find(resName);
  return found != GetCaches().resources.end() ? found->second.prefab : nullptr;
}

void ClearInvalidCaches() {
  // Collected first, because UnregisterCache removes entries from the map that the loop is
  // walking.
  std::vector<int> expired;
  for (const auto& [playerID, cache] : GetCaches().players) {
    if (Time::Now() > cache.lifetime) expired.push_back(playerID);
  }
  std::ranges::for_each(expired, &UnregisterCache);
  std::erase_if(GetCaches().resources, [](const auto& entry) { return entry.second.refCount <= 0; });
}

void ClearAll() {
  for (const auto& [resName, entry] : GetCaches().resources) Destroy(entry.prefab);
  GetCaches() = {};
}

}  // namespace quillmoor::PlayerResourceCache
