/*
 * Supplies the ending constants and a path lookup that lower-cases keys both when storing and when
 * finding, so "Hero" and "HERO" meet.
 */
#include "content/resources/resource_records.hpp"

#include "engine/assets/scene_loader.hpp"
#include "engine/core/log.hpp"
#include "foundation/util/text_util.hpp"

namespace quillmoor {

// Initialised at compile time, so static initialisers in other files can read them in any order.
constinit const std::string_view ResExt::Scene = SceneLoader::kSceneEnding;
constinit const std::string_view ResExt::Template = SceneLoader::kTemplateEnding;

void ResPathInfo::AddPath(std::string_view key, std::string value) {
  paths_.try_emplace(ToLower(key), std::move(value));
}

std::optional<std::string> ResPathInfo::GetPath(std::string_view key) const {
  const std::string lowerKey = ToLower(key);
  if (const auto found = paths_.find(lowerKey); found != paths_.end()) return found->second;
  Log::Error("[Resource] No path for key: {0}", lowerKey);
  return std::nullopt;
}

}  // namespace quillmoor
