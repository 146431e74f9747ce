/*
 * Gathers the names of the effects that a room can play and loads them ahead of use. The
 * collectors share one set of names and walk down from characters, reward templates, global
 * settings and status effects to single effect fields. Each takes a pointer that may be null, so a
 * caller can hand on the result of a `Cast` without testing it. The finished set goes to an
 * `FXPreloader`, which loads the names in parallel and calls back once.
 */
#include "rooms/preloading/fx_preloader.hpp"

#include "characters/entity/character.hpp"
#include "content/resources/resource_manager.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/profiling_util.hpp"
#include "foundation/vocabulary/combat/hit_providers.hpp"
#include "rooms/pickups/reward_states.hpp"
#include "rooms/preloading/preload_flow.hpp"
#include "statemachine/fighting/npc/attack_multiple_state_ai.hpp"
#include "statemachine/fighting/npc/attack_state_ai.hpp"
#include "statemachine/projectiles/projectile.hpp"
#include "statemachine/projectiles/projectile_move_states.hpp"
#include "statemachine/reactions/dead_state_ex.hpp"
#include "statemachine/states/character_base_state.hpp"
#include "statuseffects/actions/add_fx_action.hpp"
#include "statuseffects/actions/change_attr_action.hpp"
#include "statuseffects/logics/trigger_action_logic.hpp"
#include "statuseffects/logics/trigger_cue.hpp"
#include "statuseffects/states/status_effect_state.hpp"
#include "statuseffects/status_effect_ex.hpp"
#include "statuseffects/status_effect_registry.hpp"

namespace quillmoor {

void FXPreloader::Execute(Delegate<void()> onCompleted) const {
  PreloadEach(preloadFXInfos_, Preload, std::move(onCompleted));
}

void FXPreloader::Preload(const std::string& fxName, Delegate<void()> cb) {
  // An empty name still has to call back, or the run in `Execute` would wait for this item.
  if (fxName.empty()) return cb();
  const Delegate<void()> done = UtilEx::ProfiledCb("PreloadFx", std::move(cb));
  // The object that arrives is ignored, so the item counts as done even if the load yields null.
  ResourceManager::Instance()->LoadEffect(fxName, [done](Ref<SceneObject>) { done(); });
}

namespace FXPreloadHelper {
namespace {

// The two casts are tested apart: a cue brings its one effect, while a trigger brings those of its
// actions, including the classified variants of an `AddFXAction`.
void PreloadLogicFXs(FXNames& names, const BaseSubLogic* logic) {
  if (const auto* cue = Cast<TriggerCue>(logic)) PreloadBaseFX(names, cue->triggerFX);

  const auto* trigger = Cast<TriggerActionLogic>(logic);
  if (!trigger) return;
  for (const Ref<LogicActionBase>& action : trigger->actions) {
    if (const auto change = Cast<ChangeAttrAction>(action)) PreloadBaseFX(names, change->triggerFX);
    if (const auto add = Cast<AddFXAction>(action)) {
      PreloadBaseFX(names, add->fx);
      for (const auto& classified : add->classifiedFXs) PreloadBaseFX(names, classified.fx);
    }
  }
}

}  // namespace

void PreloadBaseFX(FXNames& names, const std::string& name) {
  // Collectors meet here in the end, so optional fields need no check by the caller. The set drops
  // repeats: a name used by three states is stored, and later loaded, once.
  if (!name.empty()) names.insert(name);
}

void PreloadBaseFX(FXNames& names, const BaseFX& fx) { PreloadBaseFX(names, fx.stateFXName); }

void PreloadHitOnFXs(FXNames& names, Ref<SceneObject> provider) {
  const Ref<HitOnFX> hit = provider ? provider->GetComponent<HitOnFX>() : nullptr;
  if (!hit) return;
  // Each list belongs to another outcome of a hit, and which one is needed is known only in
  // battle, so all five are taken.
  for (const auto* list : {&hit->FXs, &hit->critFXs, &hit->blockFXs, &hit->breakAttackFXs, &hit->backAttackFxs}) {
    PreloadBaseFXs(names, *list);
  }
}

// The projectile component gathers its own effects. `PreloadAttackStateFXs` walks the states of an
// attack's `projectiles` as well.
void PreloadProjectileFXs(FXNames& names, Ref<SceneObject> projectile) {
  if (const Ref<Projectile> component = projectile ? projectile->GetComponent<Projectile>() : nullptr) {
    component->CollectPreloadFXInfos(names);
  }
}

// Adds what every animation state has, then passes the state on. For a state of another class the
// cast gives null and the next collector returns at once.
void PreloadStateFXs(FXNames& names, const AnimationBasedState* state) {
  if (!state) return;
  PreloadBaseFXs(names, state->stateFXs);
  PreloadCharacterBaseStateFXs(names, Cast<CharacterBaseState>(state));
}

void PreloadStateFXs(FXNames& names, const GameObjectBaseState* state) {
  PreloadProjectileStateFXs(names, Cast<ProjectileBaseState>(state));
  PreloadRewardBaseStateFXs(names, Cast<RewardBaseState>(state));
}

// Takes the effects of the start action and tries the state as attack, death and status effect in
// turn. A new subclass with effect fields of its own needs a collector called from here, or its
// effects are missed.
void PreloadCharacterBaseStateFXs(FXNames& names, const CharacterBaseState* state) {
  if (!state) return;
  PreloadBaseFXs(names, state->startGlobalAction.baseFXs);
  PreloadAttackStateFXs(names, Cast<AttackStateEx>(state));
  PreloadDeadStateFXs(names, Cast<DeadStateEx>(state));
  PreloadStatusEffectStateFXs(names, Cast<StatusEffectState>(state));
}

void PreloadAttackStateFXs(FXNames& names, const AttackStateEx* state) {
  if (!state) return;
  for (const ProjectileInfo& info : state->projectiles) PreloadProjectileFXs(names, info.projectile);
  for (const BatchProjectileInfo& info : state->batchProjectiles) PreloadProjectileFXs(names, info.projectile);
  // A projectile's own walk leaves out the effects of its global actions.
  for (const ProjectileInfo& info : state->projectiles) {
    // This leads back into the walk over a runner's states, where `PreloadProjectileStateFXs`
    // picks up the start action's effects.
    if (info.projectile) CollectPreloadFXInfos(names, info.projectile->GetComponent<AIBehaviors>());
  }
  for (const AttackInfo& info : state->attackInfos) PreloadHitOnFXs(names, info.hitOnEffectProvider);
  for (const StateLoopInfo& loop : state->stateLoopInfos) PreloadBaseFXs(names, loop.stateFXs);

  // The sign effect is declared by the two concrete AI states and not by `AttackStateEx`, hence
  // one cast for each.
  if (const auto* multiple = Cast<AttackMultipleStateAI>(state)) PreloadBaseFX(names, multiple->signInfo.baseFX);
  if (const auto* single = Cast<AttackStateAI>(state)) PreloadBaseFX(names, single->signInfo.baseFX);
}

void PreloadDeadStateFXs(FXNames& names, const DeadStateEx* state) {
  if (state) PreloadBaseFX(names, state->explodeArgs.explodeFX);
}

// Only the loops are added here, because the state's own `stateFXs` were taken when it came in as
// an `AnimationBasedState`.
void PreloadStatusEffectStateFXs(FXNames& names, const StatusEffectState* state) {
  if (!state) return;
  for (const auto& loop : state->stateLoopInfos) PreloadBaseFXs(names, loop.stateFXs);
}

void PreloadProjectileStateFXs(FXNames& names, const ProjectileBaseState* state) {
  if (!state) return;
  PreloadBaseFXs(names, state->projectileFXs);
  PreloadBaseFXs(names, state->startGlobalAction.baseFXs);
}

void PreloadRewardBaseStateFXs(FXNames& names, const RewardBaseState* state) {
  if (!state) return;
  PreloadBaseFXs(names, state->stateFXs);
  // The effects shown on the target are kept in a list of their own, apart from `stateFXs`.
  if (const auto* disappear = Cast<RewardDisappearState>(state)) PreloadBaseFXs(names, disappear->stateFXsOnTarget);
}

void PreloadStatusEffectFx(FXNames& names, const StatusEffect* effect) {
  if (!effect) return;
  const auto shown = StatusEffectDataManager::GetStatusEffectShowData(effect->name);
  // The head effect counts only if the table has a row for this effect and that row shows it on
  // the head bar.
  if (shown && shown->visOnHeadInfo) PreloadBaseFX(names, shown->headFX);

  for (const Ref<BaseSubLogic>& logic : effect->subLogics) PreloadLogicFXs(names, logic.Get());

  if (const auto* concrete = Cast<StatusEffectEx>(effect)) {
    PreloadBaseFX(names, concrete->statusFX);
    PreloadBaseFX(names, concrete->accumulatedTagFX);
    for (const auto& classified : concrete->classifiedFXs) PreloadBaseFX(names, classified.fx);
  }
}

// Each state is tried as both base classes. The cast that does not fit gives null and adds
// nothing.
void CollectPreloadFXInfos(FXNames& names, Ref<AIBehaviors> fsm) {
  if (!fsm) return;
  for (const Ref<BaseState>& state : fsm->GetAllStates()) {
    PreloadStateFXs(names, Cast<AnimationBasedState>(state.Get()));
    PreloadStateFXs(names, Cast<GameObjectBaseState>(state.Get()));
  }
}

void CollectPreloadFXInfos(FXNames& names, const PreloadCharacters* characters, const PreloadRewardTemplates* rewards) {
  // With neither map nothing is collected, not even the global and status effects. With just one
  // of them, the other's part is skipped and the rest still runs.
  if (!characters && !rewards) return;

  if (characters) {
    for (const auto& [name, character] : *characters) {
      if (character) character->CollectPreloadFXInfos(names);
    }
  }
  // The counts logged from here on are running totals of distinct names. If characters give 40
  // names and rewards give 8, of which 3 are already known, the next line logs 45.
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

// Reads the effect lists straight from the prefabs, without creating instances. A prefab that is
// missing or has no manager is passed over.
void CollectStatusEffectsFXInfos(FXNames& names) {
  if (!StatusEffects::Instance) return;
  for (const AssetRef<SceneObject>& prefab : StatusEffects::Instance->effectPrefabs) {
    const Ref<StatusEffectManager> manager = prefab ? prefab->GetComponent<StatusEffectManager>() : nullptr;
    if (!manager) continue;
    for (const Ref<StatusEffect>& effect : manager->statusEffects) PreloadStatusEffectFx(names, effect.Get());
  }
}

}  // namespace FXPreloadHelper
}  // namespace quillmoor
