/*
 * Makes the defender's body answer a hit whose damage has been applied: status effects, pushes,
 * reaction states and death. The steps decide independently whether the defender yields, and the
 * injury step tries its candidates in order until one takes hold. Most state changes pass through
 * one helper that reports a state the machine lacks, so callers can fall back or log. Pushes move
 * the character here and are then handed to the synchronisation.
 */
#include "characters/combat/attack_effect.hpp"
#include "characters/combat/damage.hpp"
#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/settings/game_consts.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/math_helper.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/reactions/hit_float_state.hpp"
#include "statemachine/reactions/hit_fly_state.hpp"
#include "statemachine/runner/state_component.hpp"

namespace quillmoor {
namespace {

namespace StateNames = GameConsts::StateNames;

struct Reaction {
  std::string_view stateName;  ///< Empty for none.
  const BaseState::InitParam* param = nullptr;
};

/// One unchanging record for each intensity, so that a hit allocates none and a nested hit cannot alter it.
const BaseState::InitParam& HitStateParam(HitEffectIntensity intensity) {
  // Created on first use and never destroyed. A map keeps its entries in place when others are
  // added, so the references and pointers given out stay valid.
  static auto& params = *new std::map<HitEffectIntensity, BaseState::InitParam>;
  const auto [entry, isNew] = params.try_emplace(intensity);
  if (isNew) entry->second.Set(HitBaseState::kIntensityKey, static_cast<int>(intensity));
  return entry->second;
}

Reaction ChooseReaction(const AttackContext& context, const FightableCharacter& defender, bool floating) {
  switch (context.hitEffectType) {
    case HitEffectType::HitFloat: return {StateNames::HitFloat, &HitStateParam(context.hitEffectIntensity)};
    case HitEffectType::HitFloor: return {StateNames::HitFloor, &HitStateParam(context.hitEffectIntensity)};
    case HitEffectType::HitFly: return {StateNames::HitFly, &HitStateParam(context.hitEffectIntensity)};
    // No intensity is passed on here, unlike in the cases above.
    case HitEffectType::None:
      // A plain hit keeps a character that is already thrown about in the air, or on the floor.
      if (defender.GetCurrentState<HitBaseState>()) return {floating ? StateNames::HitFloat : StateNames::HitFloor};
  }
  return {};
}

// If both sides are local, only the attacker's message is sent.
void AnnounceFloat(Ref<FightableCharacter> attacker, Ref<FightableCharacter> defender) {
  if (Damage::IsLocalPlayer(attacker)) {
    Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_FLOATING_OTHER);
  } else if (Damage::IsLocalPlayer(defender)) {
    Messenger::Broadcast(MessengerEvents::ON_SELF_PLAYER_BE_FLOATED);
  }
}

void Push(FightableCharacter& character, Vector3 displacement, float time) {
  character.moveAgent->Move(displacement, time);
  character.SyncFlinchOnHit(Vector3::zero, displacement, time);
}

void PlayOn(FightableCharacter& character, std::span<const BaseFX> fxs, std::span<BaseAudioInfo> sounds) {
  StateComponent::PlayFXOnce(character.GetObject(), fxs);
  StateComponent::PlayAudioOnce(static_cast<ISoundPlayer&>(character), sounds);
}

// When there is no hero to switch to, nothing is announced and no buff is given.
void SwitchToNextHero(Player& deadHero) {
  if (!deadHero.TrySwitchToNextHero()) return;
  Messenger::Broadcast(MessengerEvents::ON_PLAYER_HERO_DEAD, deadHero.playerID());
  const std::string& buff = GameGlobalSettings::Instance->playerOptions.playerSwitch.buffToAddWhenAutoSwitchOnDead;
  // Looked up only after the switch, since the same player ID must now lead to the new hero, who
  // receives the buff.
  const Ref<Player> nextHero = RoomStatic::GetPlayer(deadHero.playerID());
  if (nextHero && !buff.empty()) nextHero->AddStatusEffect(buff, nextHero->GetObject());
}

}  // namespace

// Narrower than the float test of the damage formula, which accepts the float state as such. Here
// that state counts only while it can go on looping, and the fly state only while off the ground.
bool Damage::IsFloating(const FightableCharacter& character) {
  if (const auto floating = character.GetCurrentState<HitFloatState>()) return floating->CanLoopFloat();
  const auto flying = character.GetCurrentState<HitFlyState>();
  return flying && !flying->IsOnGround();
}

bool Damage::IsIgnoreArmorOnFlinch(const AttackContext& context, const FightableCharacter& defender) {
  return context.ignoreArmorOnFlinch || IsFloating(defender);
}

void Damage::ApplyStatusEffect(FightableCharacter& attacker, const AttackEffectItem* row) {
  FightableCharacter& defender = *character_;
  if (!row || defender.syncAgent.isSlave()) return;
  // Removal comes before adding, so a row can replace an effect with a fresh one of the same name
  // without deleting what it has just added.
  if (!row->removeStatusEffectName.empty()) defender.RemoveStatusEffect(row->removeStatusEffectName);
  if (!row->removeStatusEffectName2.empty()) defender.RemoveStatusEffect(row->removeStatusEffectName2);

  for (const AttackEffectItem::AddedEffect* effect : {&row->first, &row->second}) {
    if (effect->statusEffectName.empty()) continue;
    // Each of the two effects makes its own roll. With a probability of 0.2 and one of 0.6 at the
    // back, an attacker behind the defender gets 0.6, but only if the effect depends on direction.
    const bool atBack = effect->applyStatusEffectByDir && attacker.IsInBackOf(defender, cosBackAttAngle_);
    const double chance = atBack ? effect->statusEffectProbabilityAtBack : effect->statusEffectProbability;
    if (!MathHelper::TestRatio(static_cast<float>(chance))) continue;
    defender.AddAttackStatusEffect(effect->statusEffectName, effect->statusEffectLevel,
                                   static_cast<float>(effect->statusEffectTime), attacker);
  }
}

// The return value tells whether the defender gave way, which the caller turns into its block
// flag. Without a row it gives way but is neither turned nor moved.
bool Damage::ApplyFlinch(const AttackContext& context, const AttackEffectItem* row) {
  FightableCharacter& defender = *character_;
  if (defender.syncAgent.isSlave()) return false;
  if (!defender.CanBeFlinched(context.attackType, /*ignoreTP=*/false, IsIgnoreArmorOnFlinch(context, defender)))
    return false;
  if (!row) return true;

  Vector3 lookTo;
  if (row->turnAround != 0 && !defender.IsBlocked()) {
    // A positive value turns the defender against the push, to face where it came from; a negative
    // one turns it along the push.
    lookTo = row->turnAround > 0 ? -context.flinchDirection : context.flinchDirection;
    defender.moveAgent->LookTo(lookTo);
  }

  Vector3 moveTo;
  const auto time = static_cast<float>(row->attackFlinchTime);
  const float distance = defender.flinchFactor * static_cast<float>(row->attackFlinch);
  if (distance != 0.0f && !defender.IsPositionBlocked()) {
    // A pull ends at its centre.
    const float longestPull = Distance(context.flinchCenter, GetTransform().GetPosition());
    // A negative distance is a pull. With a factor of 2 and a flinch of -3 the distance is -6, but
    // with the centre 4 away it is cut to -4. A positive distance passes unchanged.
    moveTo = context.flinchDirection * std::max(distance, -longestPull);
    defender.moveAgent->Move(moveTo, time);
  }
  defender.SyncFlinchOnHit(lookTo, moveTo, time);
  return true;
}

// Stands in for the normal flinch when the hit was parried. Effects and sounds play for each
// affected side even if that side is not pushed.
void Damage::ApplyParryEffect(const AttackContext& context) {
  FightableCharacter& attacker = *context.attacker;
  FightableCharacter& defender = *character_;
  const AttackEffectItem* row = context.attackEffect;
  // The attacker, too, is pushed by the defender's factor.
  const float flinch = row ? defender.flinchFactor * static_cast<float>(row->attackFlinch) : 0.0f;
  const float time = row ? static_cast<float>(row->attackFlinchTime) : 0.0f;
  const auto givesWay = [&](FightableCharacter& character, bool ignoreArmor) {
    // TP is ignored here, unlike in the normal flinch, and a zero flinch pushes nobody.
    return flinch != 0.0f && !character.syncAgent.isSlave() &&
           character.CanBeFlinched(context.attackType, /*ignoreTP=*/true, ignoreArmor);
  };

  // Only a melee skill throws its attacker back; other attacks leave the attacker alone.
  if (parry.affectedTarget != ParryTarget::Self && context.attackSkillType == AttackSkillType::MeleeSkill) {
    PlayOn(attacker, parry.fxOnAttacker, parry.audioOnAttacker);
    if (givesWay(attacker, IsIgnoreArmorOnFlinch(context, defender))) {
      // The absolute value drives the attacker backwards even when the row describes a pull: -3
      // becomes 3 against its own facing.
      Push(attacker, -attacker.GetTransform().Forward() * std::abs(flinch), time);
    }
  }
  if (parry.affectedTarget != ParryTarget::Attacker) {
    PlayOn(defender, parry.fxOnSelf, parry.audioOnSelf);
    if (givesWay(defender, /*ignoreArmor=*/false)) Push(defender, context.flinchDirection * flinch, time);
  }
}

void Damage::ApplyInjureState(const AttackContext& context, const AttackEffectItem* row, bool armorJustBroken) {
  FightableCharacter& defender = *character_;
  // The order is the priority, and each attempt changes the state when it succeeds. A throw
  // therefore suppresses the armor broken state, and either of them suppresses the row's next
  // state.
  if (defender.syncAgent.isSlave() || TryApplyHitEffect(context) || TryApplyArmorBrokenState(armorJustBroken)) return;
  if (!defender.CanBeInjured(context.attackType, /*ignoreArmor=*/false, /*ignoreProtection=*/false)) return;
  // The state change happens inside this condition. Only a named state that could not be entered
  // reaches the log, and buildings are excused.
  if (!row || row->nextStateName.empty() || ChangeToState(row->nextStateName) || defender.isBuilding()) return;
  Log::Error("Cannot find next state [{0}] of effect [ID:{1}] of attacker [{2}] on character [{3}].",
             row->nextStateName, row->id, context.attacker->GetName(), defender.GetName());
}

bool Damage::TryApplyHitEffect(const AttackContext& context) {
  FightableCharacter& defender = *character_;
  const bool floating = IsFloating(defender);
  const bool forced = context.forceApplyHitEffect;
  // A defender already in the air counts as forced for the second argument, while the third needs
  // real force from the attack.
  if (context.ignoreHitEffect || !defender.CanBeFloated(context.attackType, forced || floating, forced)) return false;

  const Reaction reaction = ChooseReaction(context, defender, floating);
  if (reaction.stateName.empty()) return false;
  if (!ChangeToState(reaction.stateName, reaction.param)) {
    Log::Error("Cannot find state [{0}] of character [{1}].", reaction.stateName, defender.GetName());
    return false;
  }
  // Sent only once the state has changed, and only for an attack that itself floats; a plain hit
  // that keeps the defender in the air is not announced.
  if (context.hitEffectType == HitEffectType::HitFloat) AnnounceFloat(context.attacker, defender);
  return true;
}

bool Damage::TryApplyArmorBrokenState(bool armorJustBroken) {
  if (!armorJustBroken || !character_->CanApplyArmorBrokenState()) return false;
  character_->ChangeStateByName(StateNames::ArmorBroken);
  return true;
}

void Damage::ApplyDeath(const AttackContext& context) {
  if (context.spRecOnTarDead != 0.0f) context.attacker->ChangeSP(context.spRecOnTarDead, ChangeStatus::RecSPOnKill);
  // A last throw takes the place of the dead state: if it succeeds, neither the dead state nor the
  // hero switch follows here. A defender already in the float state skips the throw and goes
  // straight to the dead state.
  if (character_->GetCurrentState<HitFloatState>() || !TryApplyHitEffect(context)) ChangeToDeadState(context);
}

// Without a machine, a name or a matching state, the current state is left as it is.
bool Damage::ChangeToState(std::string_view stateName, const JsonObject* param) {
  const Ref<BaseState> state = fsm_ && !stateName.empty() ? fsm_->GetStateByName(stateName) : nullptr;
  if (!state) return false;
  fsm_->ChangeActiveState(state, param);
  return true;
}

Ref<BaseState> Damage::GetDefualtDeadState() const {
  return fsm_ ? fsm_->GetStateByName(defaultDeadStateName) : nullptr;
}

void Damage::ChangeToDefaultDeadState() {
  if (!ChangeToState(defaultDeadStateName) && !character_->isBuilding()) {
    Log::Error("Cannot find default dead state [{0}] on character [{1}].", defaultDeadStateName, GetName());
  }
  // Runs even if the dead state was not found, so a team is not left with a dead hero because of
  // it.
  if (const auto hero = Cast<Player>(character_)) SwitchToNextHero(*hero);
}

}  // namespace quillmoor
