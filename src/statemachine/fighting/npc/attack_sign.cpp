/*
 * Shows a warning effect from a start frame, lets it stop following and ends it at later frames.
 * Effects arrive through a callback, so the sign keeps both the requests and the instances that
 * have come in. Setup must run at each entry, since Destroy leaves a flag that turns late arrivals
 * away.
 */
#include "statemachine/fighting/npc/attack_sign.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "render/effects/fx_manager.hpp"
#include "statemachine/runner/animation_based_state.hpp"

namespace quillmoor {

ENGINE_RECORD(AttackSign) {
  type.Field("baseFX", &AttackSign::baseFX)
      .Field("startFrame", &AttackSign::startFrame)
      .Field("endFrame", &AttackSign::endFrame)
      .Field("followEndFrame", &AttackSign::followEndFrame)
      .Field("targetMode", &AttackSign::targetMode)
      .Field("keepFXOnEnd", &AttackSign::keepFXOnEnd);
}

void AttackSign::Update(const AnimationBasedState& owner, Ref<FightableCharacter> self,
                        std::span<const Ref<FightableCharacter>> targets) {
  if (owner.IsFrameJustMatched(startFrame)) {
    // The span points at the parameter itself, so it must not outlive this call.
    if (targetMode == TargetMode::Self) targets = {&self, 1};
    for (const Ref<FightableCharacter>& target : targets) Play(target);
  }
  // With frames 10, 20 and 40 for start, follow end and end, the effect appears at 10, stays put
  // from 20 and ends at 40. Left at 0, the later two do nothing, and the effect lasts until the
  // owning state calls Destroy.
  if (followEndFrame > startFrame && owner.IsFrameJustMatched(followEndFrame)) Stop();
  if (endFrame > startFrame && owner.IsFrameJustMatched(endFrame)) Destroy();
}

void AttackSign::Play(Ref<FightableCharacter> target) {
  if (!target) return;
  FXRequest request = baseFX.ExportFXInfo(target->GetObject(), /*ignoreFXScale=*/false);
  // Kept before the request is moved into Play, as Stop needs it later.
  fxInfos_.push_back(request.Keep());
  // Not guarded: an instance that arrives after the sign is gone must still be stopped.
  FXManager::Instance().Play(std::move(request),
                             [sign = Ref(this), target, keep = keepFXOnEnd](Ref<SceneObject> instance) {
                               // `keep` is a copy because the sign may no longer exist when the
                               // effect arrives.
                               if (sign && !sign->isDestroyed_) {
                                 sign->instances_.emplace_back().Hold(instance, target);
                               } else if (!keep) {
                                 FXManager::Instance().Stop(instance);
                               }
                             });
}

void AttackSign::Stop() { std::ranges::for_each(fxInfos_, FXInfo::StopFollowing); }

void AttackSign::Destroy() {
  // The instances are taken out before they are stopped, so a nested call would find none to stop
  // twice.
  ScratchList shown(instances_);
  instances_.clear();
  fxInfos_.clear();
  isDestroyed_ = true;
  // Kept effects play on, but the sign has let go of them and can no longer stop them.
  if (keepFXOnEnd) return;
  for (HeldFX& instance : shown) instance.Stop();
}

}  // namespace quillmoor
