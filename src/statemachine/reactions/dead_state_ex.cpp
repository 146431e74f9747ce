/*
 * Carries a character through its death: entry moves it to the death layer, makes sure its health
 * is gone and works out when the state ends, and each update then drives either the explosion or
 * the delayed switching off of the collider. CalcEndTime has to run before ClacExlpodeArgs,
 * because it may fill in the explosion's end time that the latter shifts. The layer saved on entry
 * is put back both when the state finishes and when it is ended.
 */
#include "statemachine/reactions/dead_state_ex.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_layer.hpp"
#include "statemachine/reactions/hit_float_state.hpp"
#include "statemachine/runner/state_component.hpp"

namespace quillmoor {

ENGINE_RECORD(DeadStateEx::ExplodeArgs) {
  type.Field("endTime", &DeadStateEx::ExplodeArgs::endTime)
      .Field("colorStartTime", &DeadStateEx::ExplodeArgs::colorStartTime)
      .Field("finalColor", &DeadStateEx::ExplodeArgs::finalColor)
      .Field("explodeFXTime", &DeadStateEx::ExplodeArgs::explodeFXTime)
      .Field("explodeFX", &DeadStateEx::ExplodeArgs::explodeFX);
}

ENGINE_TYPE(DeadStateEx, CharacterBaseState) {
  type.Field("deathMode", &DeadStateEx::deathMode)
      .Field("timeMode", &DeadStateEx::timeMode)
      .Field("duration", &DeadStateEx::duration)
      .Field("explodeArgs", &DeadStateEx::explodeArgs)
      .Field("colliderDisableMode", &DeadStateEx::colliderDisableMode)
      .Field("colliderDisableDelayFrames", &DeadStateEx::colliderDisableDelayFrames);
}

void DeadStateEx::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  if (!character_) return;
  // Read before SetLayer replaces it, since Release has no other source for the old layer.
  originLayer_ = character_->GetObject().GetLayer();
  character_->SetLayer(GameLayer::ID::Death());
  // Two later steps depend on this: PlayRandomAnimation leaves the hit animation running, and
  // ClacExlpodeArgs no longer waits for a death clip. CalcEndTime does not look at it.
  isDeadOnHitState_ = static_cast<bool>(Cast<HitBaseState>(fsm.previousState()));
  CalcEndTime();
  if (DisablesCollider(ColliderDisableMode::DisableOnBegin)) character_->EnableCollider(false);

  if (FightableCharacter* fighter = fightableCharacter_.Get()) {
    // Health is taken only from a fighter that is still alive, but OnDeadStateBegin is called
    // either way.
    if (!fighter->isDead) {
      fighter->ChangeHP(-fighter->curHP(),
                        {.status = ChangeStatus::KillSilently, .ignoreDeadState = true, .force = true});
    }
    fighter->OnDeadStateBegin();
  }
  character_->RemoveAllStatusEffects();
  moveAgent().Stop();
  if (deathMode == DeathMode::Explode) ClacExlpodeArgs(fsm);
}

// A clip of 2 seconds and a duration of 1 give 2, 1 or 3 seconds, depending on timeMode. An
// explosion can only lengthen that: with an endTime of 1.5 the last case becomes max(3, 2 + 1.5) =
// 3.5.
void DeadStateEx::CalcEndTime() {
  switch (timeMode) {
    case TimeMode::AnimTime: stateEndTime_ = totalAnimTime_; break;
    case TimeMode::Duration: stateEndTime_ = duration; break;
    case TimeMode::AnimTimePlusDuration: stateEndTime_ = totalAnimTime_ + duration; break;
  }
  if (deathMode != DeathMode::Explode) return;
  if (explodeArgs.endTime <= 0.0f) {
    explodeArgs.endTime = stateEndTime_;  // This stays for later deaths, which then last longer.
  } else {
    stateEndTime_ = std::max(stateEndTime_, totalAnimTime_ + explodeArgs.endTime);
  }
}

void DeadStateEx::ClacExlpodeArgs(const AIBehaviors& fsm) {
  // The explosion follows the death animation, if one is played; a body in the air bursts at once.
  float shift = totalAnimTime_;
  // Take a clip of 2 seconds, colour at 0, effect at 0.5 and end at 1. A plain death gives 2, 2.5
  // and 3. After a float the shift is -0.5, so the effect comes at 0, the end at 0.5, and the
  // colour time of -0.5 means that the glow starts out halfway. Any other hit reaction leaves the
  // times unshifted.
  if (isDeadOnHitState_) shift = Cast<HitFloatState>(fsm.previousState()) ? -explodeArgs.explodeFXTime : 0.0f;
  exEndTime_ = explodeArgs.endTime + shift;
  exColorTime_ = explodeArgs.colorStartTime + shift;
  exFXTime_ = explodeArgs.explodeFXTime + shift;
}

void DeadStateEx::PlayRandomAnimation(AIBehaviors& fsm) {
  if (!isDeadOnHitState_) CharacterBaseState::PlayRandomAnimation(fsm);
}

bool DeadStateEx::PreAction(AIBehaviors& fsm) {
  CharacterBaseState::PreAction(fsm);  // Only to count the frames: the clip does not end this state.
  return character_ && stateTime_ < stateEndTime_;
}

void DeadStateEx::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  if (deathMode == DeathMode::Explode) UpdateExplosion(fsm);
  if (DisablesCollider(ColliderDisableMode::DisableWithDelayFrames) && IsFrameJustMatched(colliderDisableDelayFrames)) {
    character_->EnableCollider(false);
  }
}

void DeadStateEx::UpdateExplosion(AIBehaviors& fsm) {
  if (stateTime_ < exEndTime_) {
    if (fightableCharacter_ && stateTime_ >= exColorTime_) {
      // The divisor is above zero, because exColorTime_ <= stateTime_ < exEndTime_ holds here.
      // Between 2 and 3 seconds, a state time of 2.25 gives a quarter of the final colour.
      const float progress = (stateTime_ - exColorTime_) / (exEndTime_ - exColorTime_);
      fightableCharacter_->SetMatGlowColor(Lerp(Color::black, explodeArgs.finalColor, progress));
    }
    if (IsTimeJustMatched(exFXTime_)) StateComponent::PlayFXOnce(fsm.GetObject(), {&explodeArgs.explodeFX, 1});
  } else if (IsTimeJustMatched(exEndTime_)) {
    moveAgent().Stop();
    character_->EnableRender(false);
    character_->EnableCollider(false);
  }
}

void DeadStateEx::OnStateFinished(AIBehaviors& fsm) {
  CharacterBaseState::OnStateFinished(fsm);
  Release();
  if (character_ && DisablesCollider(ColliderDisableMode::DisableOnEnd)) character_->EnableCollider(false);
  if (fightableCharacter_) fightableCharacter_->OnDeadStateEnd();
}

void DeadStateEx::StateEnded(AIBehaviors& fsm) {
  Release();
  CharacterBaseState::StateEnded(fsm);
  // In a normal death any mode but None brings the collider back here, even if the frame delay
  // never ran out. An explosion leaves the collider as it is.
  if (character_ && deathMode == DeathMode::Normal && colliderDisableMode != ColliderDisableMode::None)
    character_->EnableCollider(true);
}

// Calling it again only sets the same saved layer once more. Before the first Init that layer is
// 0.
void DeadStateEx::Release() {
  if (character_) character_->SetLayer(originLayer_);
}

}  // namespace quillmoor
