#pragma once

#include <set>
#include <string>

#include "engine/core/delegate.hpp"
#include "foundation/vocabulary/effect_records.hpp"
#include "rooms/preloading/preload_maps.hpp"

namespace quillmoor {

class AIBehaviors;
class AnimationBasedState;
class AttackStateEx;
class CharacterBaseState;
class DeadStateEx;
class GameObjectBaseState;
class ProjectileBaseState;
class RewardBaseState;
class StatusEffect;
class StatusEffectState;

using FXNames = std::set<std::string>;

/// The last step of a room's preload: loads effects by name, so that none is loaded in mid-battle.
class FXPreloader {
 public:
  explicit FXPreloader(FXNames preloadFXInfos) : preloadFXInfos_(std::move(preloadFXInfos)) {}

  void Execute(Delegate<void()> onCompleted) const;
  static void Preload(const std::string& fxName, Delegate<void()> cb);

 private:
  FXNames preloadFXInfos_;
};

/// Collectors that add to a set the name of every effect that something can play. Empty names and missing objects add
/// nothing.
namespace FXPreloadHelper {

void PreloadBaseFX(FXNames& names, const std::string& name);
void PreloadBaseFX(FXNames& names, const BaseFX& fx);
template <class Pointer>
  requires requires(const Pointer& fx) { fx->stateFXName; }
void PreloadBaseFX(FXNames& names, const Pointer& fx) {
  if (fx) PreloadBaseFX(names, *fx);
}
/// Of names, of effect records or of pointers to them.
template <class List>
void PreloadBaseFXs(FXNames& names, const List& list) {
  for (const auto& entry : list) PreloadBaseFX(names, entry);
}

/// From the object's `HitOnFX`.
void PreloadHitOnFXs(FXNames& names, Ref<SceneObject> provider);
void PreloadProjectileFXs(FXNames& names, Ref<SceneObject> projectile);

/// Each state is offered to the collectors of the classes that it derives from.
void PreloadStateFXs(FXNames& names, const AnimationBasedState* state);
void PreloadStateFXs(FXNames& names, const GameObjectBaseState* state);
void PreloadCharacterBaseStateFXs(FXNames& names, const CharacterBaseState* state);
void PreloadAttackStateFXs(FXNames& names, const AttackStateEx* state);
void PreloadDeadStateFXs(FXNames& names, const DeadStateEx* state);
void PreloadStatusEffectStateFXs(FXNames& names, const StatusEffectState* state);
void PreloadProjectileStateFXs(FXNames& names, const ProjectileBaseState* state);
void PreloadRewardBaseStateFXs(FXNames& names, const RewardBaseState* state);

void PreloadStatusEffectFx(FXNames& names, const StatusEffect* effect);

/// Of all of the runner's states.
void CollectPreloadFXInfos(FXNames& names, Ref<AIBehaviors> fsm);
/// Of a whole room: its characters and rewards, the global settings and the status effects.
void CollectPreloadFXInfos(FXNames& names, const PreloadCharacters* characters, const PreloadRewardTemplates* rewards);
void CollectGloabalPreloadFXInfos(FXNames& names);
void CollectStatusEffectsFXInfos(FXNames& names);

}  // namespace FXPreloadHelper
}  // namespace quillmoor
