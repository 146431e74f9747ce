/*
 * Holds what the thrown reactions share: entry puts the character on the float layer without
 * gravity and counts the hit towards the juggle limit. Derived states push it with Move, which
 * refreshes the ground flag, and call Land when it touches down. DoAction gives back layer and
 * gravity once CanRestoreStatus agrees, and StateEnded does so at the latest. The derived states
 * run this DoAction before they move, so it sees the ground flag of the previous update.
 */
#include "statemachine/reactions/hit_base_state.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/settings/game_layer.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/fighting/entry_parameters.hpp"
#include "statemachine/runner/ai_animation_state.hpp"

namespace quillmoor {

ENGINE_TYPE(HitBaseState, CharacterBaseState) { type.Field("stateTotalTime", &HitBaseState::stateTotalTime); }

void HitBaseState::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  if (!character_) return;
  hitIntensity_ = param ? EntryParameters::GetInt(*param, kIntensityKey) : 0;
  // Stored under the key it was read from, so an Init that is given these parameters picks the
  // same strength.
  if (syncAgent().isMaster()) initParam.Set(kIntensityKey, hitIntensity_);

  originalLayer_ = character_->GetObject().GetLayer();
  character_->GetObject().SetLayer(GameLayer::ID::Float());
  moveAgent().EnableGravity(false);
  // The same state object is entered again and again. A restored_ left over from the last time
  // would keep RestoreStatus from doing anything.
  restored_ = hitMaxTimeProtected_ = isOnGround_ = false;
  if (fightableCharacter_) CountJuggle();
}

void HitBaseState::CountJuggle() {
  fightableCharacter_->OnHitEffect();
  const int ofRoom = RoomStatic::status().overrideHitMaxTimes;
  const int limit = ofRoom > 0 ? ofRoom : GameGlobalSettings::Instance->characterOptions.maxHitEffectTimes;
  // With a limit of 5, a count of 5 or more turns the protection on. The flag remembers this, so
  // that StateEnded turns off only what this reaction turned on.
  hitMaxTimeProtected_ = fightableCharacter_->comboHitEffectCount >= limit;
  if (hitMaxTimeProtected_) fightableCharacter_->OnHitMaxTimesProtection(true);
}

bool HitBaseState::PreAction(AIBehaviors& fsm) {
  return CharacterBaseState::PreAction(fsm) && stateTime_ <= stateTotalTime;
}

void HitBaseState::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  if (CanRestoreStatus()) RestoreStatus();
}

void HitBaseState::StateEnded(AIBehaviors& fsm) {
  CharacterBaseState::StateEnded(fsm);
  if (character_) RestoreStatus();
  if (!fightableCharacter_) return;
  if (hitMaxTimeProtected_) fightableCharacter_->OnHitMaxTimesProtection(false);
  fightableCharacter_->OnGroundImmuneProtection(false);
}

void HitBaseState::RestoreStatus() {
  // Marks the work as done and learns whether it already was, so the end of the state does not
  // repeat what the landing has restored.
  if (std::exchange(restored_, true)) return;
  // A character of the default layer stays on the float layer.
  if (originalLayer_ != 0) character_->GetObject().SetLayer(originalLayer_);
  moveAgent().EnableGravity(true);
}

float HitBaseState::floatFactor() const { return fightableCharacter_ ? fightableCharacter_->floatFactor : 1.0f; }

void HitBaseState::Move(float deltaX, float deltaY, float deltaZ) {
  isOnGround_ = HasAny(moveAgent().MoveRelatively(deltaX, deltaY, deltaZ), CollisionFlags::Below);
}

// The ground protection that starts here lasts until StateEnded takes it away.
void HitBaseState::Land() {
  if (!fightableCharacter_) return;
  fightableCharacter_->ClearComboHitEffect();
  fightableCharacter_->OnGroundImmuneProtection(true);
}

Ref<AIAnimationState> HitBaseState::AnimationAt(std::size_t index) const {
  return index < animationStates.size() ? animationStates[index] : nullptr;
}

void HitBaseState::PlayAnimationAt(AIBehaviors& fsm, std::size_t index) {
  if (const auto animation = AnimationAt(index)) fsm.PlayAnimation(animation);
}

}  // namespace quillmoor
