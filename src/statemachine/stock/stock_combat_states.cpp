/*
 * Carries a machine through fighting: attacking, being hit, defending, calling for help, dying and
 * being replaced. Most work happens on entry in Init, while Action handles what must wait for an
 * animation, a time or a later update. Attacks and defence reach game code through methods invoked
 * by name on a configured component. States that call TriggerCooldown rely on CooldownableState to
 * hold back their actions until the time is over.
 */
#include "statemachine/stock/stock_combat_states.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/renderers/skinned_mesh_renderer.hpp"
#include "engine/scene/instantiate.hpp"
#include "foundation/util/type_name.hpp"
#include "statemachine/runner/ai_animation_state.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/stock/stock_movement_states.hpp"
#include "statemachine/support/component_helper.hpp"

namespace quillmoor {

using ComponentHelper::InvokeByName;

ENGINE_TYPE(AttackState, CooldownableState) {
  type.Field("attackDamage", &AttackState::attackDamage)
      .Field("attackAnimName", &AttackState::attackAnimName)
      .Field("attackPoint", &AttackState::attackPoint)
      .Field("animAttackTime", &AttackState::animAttackTime)
      .Field("scriptWithAttackMethod", &AttackState::scriptWithAttackMethod)
      .Field("methodName", &AttackState::methodName)
      .Field("attacksBeforeReload", &AttackState::attacksBeforeReload)
      .Field("reloadState", &AttackState::reloadState);
}

ENGINE_TYPE(MecanimAttackState, AttackState) {
  type.Field("mecanimLayerIndex", &MecanimAttackState::mecanimLayerIndex);
}

ENGINE_TYPE(GotHitState, CooldownableState) {
  type.Field("hitMovesPosition", &GotHitState::hitMovesPosition)
      .Field("movePositionAmount", &GotHitState::movePositionAmount);
}

ENGINE_TYPE(DefendState, CooldownableState) {
  type.Field("defensiveBonus", &DefendState::defensiveBonus)
      .Field("defensiveCallScript", &DefendState::defensiveCallScript)
      .Field("startDefendMethodName", &DefendState::startDefendMethodName)
      .Field("endDefendMethodName", &DefendState::endDefendMethodName);
}

ENGINE_TYPE(GetHelpState, CooldownableState) {
  type.Field("helpRadius", &GetHelpState::helpRadius).Field("helpTag", &GetHelpState::helpTag);
}

ENGINE_TYPE(DeadState, StockState) { type.Field("destroyAfterTime", &DeadState::destroyAfterTime); }
ENGINE_TYPE(ChangeTagState, StockState) { type.Field("newTag", &ChangeTagState::newTag); }
ENGINE_TYPE(ChangeState, StockState) { type.Field("changeInto", &ChangeState::changeInto); }

void AttackState::Created() {
  // Searches from the root of the hierarchy, so the renderer is found even when it sits on a
  // branch beside this state's object.
  skinnedMeshRenderer_ = GetTransform().GetRoot().GetComponentInChildren<SkinnedMeshRenderer>();
}

void AttackState::Init(AIBehaviors& fsm, const InitParam* param) {
  StopAgent(fsm);
  const auto player = fsm.GetComponentInChildren<ClipPlayer>();
  const Ref<ClipState> clip = player ? player->GetState(attackAnimName) : nullptr;
  animationLength_ = clip ? clip->GetLength() : 1.0f;
}

// Sends the blow first and counts it afterwards, so the blow that causes the reload still lands.
// With attacksBeforeReload at 10, calls 1 to 10 return early, and the eleventh attacks, resets the
// count and switches to reloadState. Init leaves the count alone, so it carries over from one stay
// in the state to the next.
void AttackState::Attack(AIBehaviors& fsm, Ref<Transform> target) {
  InvokeByName(scriptWithAttackMethod, methodName, Value(AttackData{target, attackDamage, this}));
  fsm.PlayAudio();
  if (++attackCount_ <= attacksBeforeReload) return;
  attackCount_ = 0;
  fsm.ChangeActiveState(reloadState);
}

void MecanimAttackState::Created() {
  AttackState::Created();
  const Ref<Transform> parent = GetTransform().GetParent();
  // Starting at the parent also covers the siblings of this state's object. Without a parent, the
  // search starts at the object itself.
  animator = (parent ? *parent : GetTransform()).GetComponentInChildren<Animator>();
  if (!animator) Log::Warning("An Animator component must be attached when using the {0}", TypeName(typeid(*this)));
}

void MecanimAttackState::Init(AIBehaviors& fsm, const InitParam* param) {
  AttackState::Init(fsm, param);
  // Starting from 0 lets the first pass over attackPoint after entry count as a crossing.
  prevNormalizedTime_ = 0.0f;
}

// Detects the moment the animation passes attackPoint by comparing the previous and current
// fractions of the loop. Nothing happens while the layer plays another animation, and
// prevNormalizedTime_ then keeps its value.
void MecanimAttackState::Action(AIBehaviors& fsm) {
  if (!animator || animationStates.empty() || !animationStates.front()) return;
  const Animator::StateInfo playing = animator->GetCurrentState(mecanimLayerIndex);
  if (playing.name != animationStates.front()->name) return;
  // normalizedTime grows by 1 with each loop, so 2.6 becomes 0.6 and every loop can bring a blow.
  const float time = std::fmod(playing.normalizedTime, 1.0f);
  // With attackPoint at 0.5, going from 0.48 to 0.52 attacks; from 0.52 to 0.56 does not, as the
  // previous value is already past the point. The wrap to a low fraction arms it again. The
  // exchange comes first in the condition, so the time is recorded whether or not an attack
  // follows.
  if (std::exchange(prevNormalizedTime_, time) < attackPoint && time >= attackPoint && scriptWithAttackMethod) {
    TriggerCooldown();
    // Attack may switch to reloadState, so the cooldown is already running by then. The target is
    // null, and the receiver has to cope with an AttackData without one.
    Attack(fsm, nullptr);
  }
}

// Every current state permits a hit except a DeadState or a type derived from it.
bool GotHitState::CanGetHit(const AIBehaviors& fsm) const { return !Cast<DeadState>(fsm.currentState()); }

// Starting the cooldown on entry makes CooldownableState::HandleAction return early until
// cooldownTime has passed.
void GotHitState::Init(AIBehaviors& fsm, const InitParam* param) {
  fsm.PlayAudio();
  TriggerCooldown();
}

void GotHitState::Action(AIBehaviors& fsm) { MoveTo(fsm, fsm.currentDestination()); }

void DefendState::Init(AIBehaviors& fsm, const InitParam* param) {
  fsm.isDefending = true;
  InvokeByName(defensiveCallScript, startDefendMethodName, this);
  fsm.PlayAudio();
}

// Undoes what Init began: the flag and the named call must stay paired, or the machine would go on
// counting as defending. The cooldown starts only here, so it delays the next defence and not the
// present one.
void DefendState::StateEnded(AIBehaviors& fsm) {
  fsm.isDefending = false;
  InvokeByName(defensiveCallScript, endDefendMethodName, this);
  TriggerCooldown();
}

void GetHelpState::Init(AIBehaviors& fsm, const InitParam* param) {
  for (const Ref<SceneObject>& object : GetPotentialHelpers()) {
    // The test is strict, so the default helpRadius of 0 reaches nobody.
    if (!object || !IsWithin(fsm, object->GetTransform().GetPosition(), helpRadius)) continue;
    const auto helper = object->GetComponent<AIBehaviors>();
    const Ref<HelpState> help = helper ? helper->GetState<HelpState>() : nullptr;
    if (!help) continue;
    // Set before the state change, so that HelpState already has its destination when it starts.
    // It is a copy of the position at the time of the call and does not follow the caller.
    help->helpPoint = fsm.GetTransform().GetPosition();
    helper->ChangeActiveState(help);
  }
  fsm.PlayAudio();
  fsm.GetObject().SendMessage("OnGetHelp");
  TriggerCooldown();
}

// Fixes the deadline at entry: with 5 seconds and entry at 20, the first Action after 25 destroys
// the object. Zero or a negative value turns the removal off.
void DeadState::Init(AIBehaviors& fsm, const InitParam* param) {
  fsm.PlayAudio();
  StopAgent(fsm);
  destroyThis_ = destroyAfterTime > 0.0f;
  destroyTime_ = Time::Now() + destroyAfterTime;
}

void DeadState::Action(AIBehaviors& fsm) {
  if (destroyThis_ && Time::Now() > destroyTime_) Destroy(fsm.GetObject());
}

// Replaces StockState::Init without calling it, so entering this state plays no audio.
void ChangeTagState::Init(AIBehaviors& fsm, const InitParam* param) { fsm.GetObject().SetTag(newTag); }

// The replacement is made first because it takes position and rotation from the object about to be
// destroyed. Without changeInto, the object simply disappears.
void ChangeState::Action(AIBehaviors& fsm) {
  if (changeInto) Instantiate(changeInto, fsm.GetTransform().GetPosition(), fsm.GetTransform().GetRotation());
  Destroy(fsm.GetObject());
}

}  // namespace quillmoor
