/*
 * Loads animation clips by resource name and adds them to an existing clip player. A hero's career
 * ID is looked up in a list to find the resource, while a pet has a single name. Both paths end in
 * AddClips, called from the resource manager's callback. The callbacks hold the player and not the
 * loader, so they do not depend on the loader still being there.
 */
#include "characters/appearance/animation_loaders.hpp"

#include "app/game_manager.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/model_util.hpp"
#include "foundation/util/profiling_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "rooms/room/room_static.hpp"

namespace quillmoor {
namespace {

/// Does nothing when the player has gone meanwhile, or the resource holds no clips.
void AddClips(const ResourcePtr& resource, Ref<ClipPlayer> player, bool syncDefaultClip) {
  // The clips are read straight from the template, without making an instance of it.
  const AssetRef<SceneObject> source = resource ? resource->Template() : nullptr;
  const auto clips = source ? source->GetComponent<ClipPlayer>() : nullptr;
  if (clips && player) CommonExtern::Extend(*player, *clips, syncDefaultClip);
}

}  // namespace

ENGINE_RECORD(PlayerAnimationLoader::AnimationInfo) {
  using AnimationInfo = PlayerAnimationLoader::AnimationInfo;
  type.Field("careerID", &AnimationInfo::careerID).Field("animPrefab", &AnimationInfo::animPrefab);
}
ENGINE_TYPE(PlayerAnimationLoader, Component) { type.Field("animationInfos", &PlayerAnimationLoader::animationInfos); }
ENGINE_TYPE(PetAnimationLoader, Component) { type.Field("battleAnimPrefab", &PetAnimationLoader::battleAnimPrefab); }

void PlayerAnimationLoader::Load(int careerID, Delegate<void()> loaded) {
  Load(careerID, GetComponent<ClipPlayer>(), std::move(loaded));
}

void PlayerAnimationLoader::Load(int careerID, Ref<ClipPlayer> destAnm, Delegate<void()> loaded) {
  const std::string resName = GetAnimationPrefab(careerID);
  // Without a player or a known career the caller is answered before this returns.
  if (!destAnm || resName.empty()) return CommonExtern::SafeCall(std::move(loaded));

  // A null resource adds no clips, but `loaded` is still called, so a caller waiting for it is not
  // left hanging.
  const auto onLoaded = [destAnm, loaded](const ResourcePtr& resource) {
    AddClips(resource, destAnm, true);
    CommonExtern::SafeCall(loaded);
  };
  ResourceManager::Instance()->LoadAnimation(resName, UtilEx::ProfiledCb("Load.Anim", onLoaded));
}

std::string PlayerAnimationLoader::GetAnimationPrefab(int careerID) const {
  // If a career is listed twice, the first entry wins.
  const auto info = std::ranges::find(animationInfos, careerID, &AnimationInfo::careerID);
  return info != animationInfos.end() ? info->animPrefab : std::string();
}

void PetAnimationLoader::Load() {
  // The test scene counts as a battle. When there is no game manager, the room alone decides.
  const bool inTestScene = GameManager::Instance && GameManager::Instance->inTestScene;
  if (inTestScene || RoomStatic::IsInBattleRoom()) Load(battleAnimPrefab);
}

void PetAnimationLoader::Load(const std::string& resName) {
  const auto player = GetComponent<ClipPlayer>();
  if (resName.empty() || !player) return;
  // False leaves the default clip out of the sync, unlike the hero's loader, which passes true.
  ResourceManager::Instance()->LoadAnimation(
      resName, [player](const ResourcePtr& resource) { AddClips(resource, player, false); });
}

}  // namespace quillmoor
