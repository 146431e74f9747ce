#include "rooms/preloading/fx_preloader.hpp"

#include "characters/entity/character.hpp"
#include "content/resources/resource_manager.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/profiling_util.hpp"
#include "foundation/vocabulary/hit_providers.hpp"
#include "rooms/preloading/preload_flow.hpp"
#include "statemachine/states/character_base_state.hpp"

namespace quillmoor {

void FXPreloader::Execute(Delegate<void()> onCompleted) const {
  PreloadEach(preloadFXInfos_, Preload, std::move(onCompleted));
}

void FXPreloader::Preload(const std::string& fxName, Delegate<void()> cb) {
  if (fxName.empty()) return cb();
  const Delegate<void()> done = UtilEx::ProfiledCb("PreloadFx", std::move(cb));
  ResourceManager::Instance()->LoadEffect(fxName, [done](Ref<SceneObject>) { done(); });
}

namespace FXPreloadHelper {

void PreloadBaseFX(FXNames& names, const std::string& name) {
  if (!name.empty()) names.insert(name);
}

void PreloadBaseFX(FXNames& names, const BaseFX& fx) { PreloadBaseFX(names, fx.stateFXName); }

void PreloadHitOnFXs(FXNames& names, Ref<SceneObject> provider) {
  const Ref<HitOnFX> hit = provider ? provider->GetComponent<HitOnFX>() : nullptr;
  if (!hit) return;
  for (const auto* list : {&hit->FXs, &hit->critFXs, &hit->blockFXs, &hit->breakAttackFXs, &hit->backAttackFxs}) {
    PreloadBaseFXs(names, *list);
  }
}

void PreloadProjectileFXs(FXNames& names, Ref<SceneObject> projectile) {
  // TODO(wire): Projectile::CollectPreloadFXInfos (rooms wires this file)
}

void PreloadStateFXs(FXNames& names, const AnimationBasedState* state) {
  if (!state) return;
  PreloadBaseFXs(names, state->stateFXs);
  PreloadCharacterBaseStateFXs(names, Cast<CharacterBaseState>(state));
}

void PreloadStateFXs(FXNames& names, const GameObjectBaseState* state) {
  // TODO(wire): ProjectileBaseState and RewardBaseState, to their collectors
}

void PreloadCharacterBaseStateFXs(FXNames& names, const CharacterBaseState* state) {
  if (!state) return;
  PreloadBaseFXs(names, state->startGlobalAction.baseFXs);
  // TODO(wire): AttackStateEx, DeadStateEx and StatusEffectState, to their collectors
}

void CollectPreloadFXInfos(FXNames& names, Ref<AIBehaviors> fsm) {
  if (!fsm) return;
  for (const Ref<BaseState>& state : fsm->GetAllStates()) {
    PreloadStateFXs(names, Cast<AnimationBasedState>(state.Get()));
    PreloadStateFXs(names, Cast<GameObjectBaseState>(state.Get()));
  }
}

void CollectPreloadFXInfos(FXNames& names, const PreloadCharacters* characters, const PreloadRewardTemplates* rewards) {
  if (!characters && !rewards) return;

  if (characters) {
    for (const auto& [name, character] : *characters) {
      if (character) character->CollectPreloadFXInfos(names);
    }
  }
  Log::Info("characters Current Fx Count: {0}", names.size());

  if (rewards) {
    for (const auto& [name, reward] : *rewards) {
      if (reward) CollectPreloadFXInfos(names, reward->GetComponent<AIBehaviors>());
    }
  }
  Log::Info("rewards Current Fx Count: {0}", names.size());

  CollectGloabalPreloadFXInfos(names);
  Log::Info("GlobalSettings Current Fx Count: {0}", names.size());
  CollectStatusEffectsFXInfos(names);
  Log::Info("StatusEffects Current Fx Count: {0}", names.size());
}

void CollectGloabalPreloadFXInfos(FXNames& names) {
  const Ref<GameGlobalSettings> settings = GameGlobalSettings::Instance;
  if (!settings) return;
  PreloadBaseFX(names, settings->characterOptions.armorFX);
  PreloadBaseFXs(names, settings->characterOptions.accumulatedTagFXNames);
  PreloadBaseFX(names, settings->playerOptions.playerAttackTargetFX);
  PreloadBaseFX(names, settings->monsterOptions.armorBrokenFX);
}

void CollectStatusEffectsFXInfos(FXNames& names) {
  // TODO(wire): StatusEffects::effectPrefabs, each manager's effects to PreloadStatusEffectFx
}

}  // namespace FXPreloadHelper
}  // namespace quillmoor
