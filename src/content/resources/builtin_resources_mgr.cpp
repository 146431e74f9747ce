#include "content/resources/builtin_resources_mgr.hpp"

#include <unordered_map>

#include "engine/assets/built_in_resources.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/random.hpp"

namespace quillmoor {
namespace {

using Clips = std::vector<AssetRef<SoundClip>>;

struct Cache {
  std::unordered_map<std::string, AssetRef<Object>> m_Res;
  Clips m_aHitBallSound;
  Clips m_aTiaoJiao;
};

Cache& GetCache() {
  static Cache cache;
  return cache;
}

Clips LoadFolder(const std::string& folder) {
  Clips clips;
  for (const AssetRef<Object>& asset : BuiltInResources::LoadAll(folder)) {
    GetCache().m_Res[folder + "/" + asset->GetName()] = asset;
    clips.push_back(Cast<SoundClip>(asset));
  }
  return clips;
}

AssetRef<SoundClip> AnyOf(const Clips& clips) {
  return clips.empty() ? nullptr : clips[Random::Range(0, static_cast<int>(clips.size()))];
}

}  // namespace

AssetRef<Object> BuiltinResourcesMgr::LoadRes(const std::string& res) {
  auto& loaded = GetCache().m_Res;
  if (const auto found = loaded.find(res); found != loaded.end()) return found->second;

  const AssetRef<Object> asset = BuiltInResources::Load(res);
  if (!asset) {
    Log::Info("Can not find res {0}", res);
    return nullptr;
  }
  return loaded[res] = asset;
}

void BuiltinResourcesMgr::Init() {
  GetCache().m_aHitBallSound = LoadFolder("Audio/HitBall");
  GetCache().m_aTiaoJiao = LoadFolder("Audio/TiaoJiao");
}

AssetRef<SoundClip> BuiltinResourcesMgr::RandomHitBallSound() { return AnyOf(GetCache().m_aHitBallSound); }

AssetRef<SoundClip> BuiltinResourcesMgr::RandomTiaoJiaoSound() { return AnyOf(GetCache().m_aTiaoJiao); }

}  // namespace quillmoor
