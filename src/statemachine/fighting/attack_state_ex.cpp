/*
 * Runs an attack along the frames of its animation. Init prepares the attack with the character,
 * DoAction fires whatever is set for the frames just passed, from skill shows and buffs to melee
 * boxes, projectiles and puppets, and StateEnded closes or takes back what is still open. When the
 * state loops, a further set of effects and attacks can be chosen by the number of loops done. The
 * attack context stored at the start supplies the preferred target for facing and for scaling the
 * root motion.
 */
#include "statemachine/fighting/attack_state_ex.hpp"

#include "characters/combat/character_attack_controller.hpp"
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_layer.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/util_ex.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/animation/anim_curve_manager.hpp"
#include "statemachine/runner/state_component.hpp"
#include "statemachine/support/required_component.hpp"
#include "statuseffects/character_enhancement.hpp"

namespace quillmoor {
namespace {

// Tells whether the root motion is scaled to the target's distance. With a reach of 4 and a limit
// of 2, AlwaysScale accepts distances below 6, ScaleOnNearer those below 4 and ScaleOnFurther
// those between 4 and 6. At exactly 4 the factor would be 1 anyway.
bool ScalesCurve(AttackStateEx::CurveScaleType type, float distance, float reach, float limit) {
  switch (type) {
    case AttackStateEx::CurveScaleType::None: break;
    case AttackStateEx::CurveScaleType::AlwaysScale: return distance < reach + limit;
    case AttackStateEx::CurveScaleType::ScaleOnNearer: return distance < reach;
    case AttackStateEx::CurveScaleType::ScaleOnFurther: return reach < distance && distance < reach + limit;
  }
  return false;
}

}  // namespace

ENGINE_TYPE(AttackStateEx, CharacterBaseState) {
  type.Field("skillShow", &AttackStateEx::skillShow)
      .Field("assistSkillShow", &AttackStateEx::assistSkillShow)
      .Field("cameraSuspending", &AttackStateEx::cameraSuspending)
      .Field("attackInfos", &AttackStateEx::attackInfos)
      .Field("attackBuffInfos", &AttackStateEx::attackBuffInfos)
      .Field("projectiles", &AttackStateEx::projectiles)
      .Field("batchProjectiles", &AttackStateEx::batchProjectiles)
      .Field("puppets", &AttackStateEx::puppets)
      .Field("battleCameraInfos", &AttackStateEx::battleCameraInfos)
      .Field("enableFreeMove", &AttackStateEx::enableFreeMove)
      .Field("freeMove", &AttackStateEx::freeMove)
      .Field("canSpeedUp", &AttackStateEx::canSpeedUp)
      .Field("overrideLayer", &AttackStateEx::overrideLayer)
      .Field("layerInfo", &AttackStateEx::layerInfo)
      .Field("autoLockTarget", &AttackStateEx::autoLockTarget)
      .Field("lockInfo", &AttackStateEx::lockInfo)
      .Field("faceToTarget", &AttackStateEx::faceToTarget)
      .Field("fixDirOnLoop", &AttackStateEx::fixDirOnLoop)
      .Field("ignoreDirCalc", &AttackStateEx::ignoreDirCalc)
      .Field("loadPuppetIDFromConfig", &AttackStateEx::loadPuppetIDFromConfig)
      .Field("stateLoopInfos", &AttackStateEx::stateLoopInfos)
      .Field("curveScaleType", &AttackStateEx::curveScaleType)
      .Field("curveScaleDistanceDiffLimit", &AttackStateEx::curveScaleDistanceDiffLimit);
}

void AttackStateEx::Init(AIBehaviors& fsm, const InitParam* param) {
  CharacterBaseState::Init(fsm, param);
  // Without a fighting character the set-up stops here. PreAction, DoAction and StateEnded test
  // the same pointer, so such a state carries out no attack.
  if (!fightableCharacter_) {
    return Log::Error("{0} is needed for {1} of object {2}", TypeName(typeid(FightableCharacter)),
                      TypeName(typeid(*this)), fsm.GetName());
  }
  FindOnce(attackController_, fsm);
  PrepareAttack();
  for (AttackInfo& info : attackInfos) info.Reset();
  // Taken anew at each entry, because UpdateLayer and StateEnded put back the layer the object had
  // when this attack began.
  if (overrideLayer) originLayer_ = character_->GetObject().GetLayer();
  InitPuppetsInfo();
  fightableCharacter_->OnAttackImmuneProtection(true, ignoreAttackImmuneProtectionEffect());
  // Only marks the scale as outdated. The first PreAction calculates it, when PrepareAttack has
  // already stored the context that may name the target.
  attackCurveScaleCacled_ = false;
}

void AttackStateEx::PrepareAttack() {
  using enum PreAttackContext::DirMode;
  PreAttackContext* context = nullptr;
  // A replica draws no new request numbers and passes on neither a direction mode nor lock
  // settings.
  if (isReplica()) {
    context = &PreAttackContext::Get(None);
  } else {
    furyIncReqID = RoomStatic::GenerateNextFuryIncReqID();
    hitsIncReqID = RoomStatic::GenerateNextHitsIncReqID();
    spIncReqID = RoomStatic::GenerateNextSPIncReqID();
    // With fixDirOnLoop, a loop count of 0 gives Auto and 1 or more gives Fixed; ignoreDirCalc
    // overrides both with None.
    const auto turning = fixDirOnLoop && stateLoopedTimes_ > 0 ? Fixed : Auto;
    context = &PreAttackContext::Get(ignoreDirCalc ? None : turning, autoLockTarget ? &lockInfo : nullptr);
    context->furyIncReqID = furyIncReqID;
  }
  fightableCharacter_->OnPreAttack(*context);
  // Copied after the call, so that what OnPreAttack wrote into the context is kept for the rest of
  // the state.
  context_ = *context;
}

bool AttackStateEx::PreAction(AIBehaviors& fsm) {
  if (!CharacterBaseState::PreAction(fsm) || !fightableCharacter_) return false;
  if (!attackCurveScaleCacled_) CalcAttackCurveScale();
  return true;
}

void AttackStateEx::DoAction(AIBehaviors& fsm) {
  CharacterBaseState::DoAction(fsm);
  if (!fightableCharacter_) return;
  FightableCharacter& attacker = *fightableCharacter_;

  UpdateLayer();
  UpdateCamera();
  if (enableFreeMove && freeMove.Contains(curAnimFrame_))
    attacker.OnFreeMove(freeMove.moveSpeed, freeMove.faceToMoveDir);
  // Turning comes before the attack steps, so those of the same update already work with the new
  // facing.
  DoFaceToTarget();
  UpdateSkillShow();
  attacker.GenerateStatusEffectByStateName(name, prevAnimFrame_, curAnimFrame_, attacker);
  for (AttackBuffInfo& info : attackBuffInfos) HandleAttackBuffInfo(info);
  DoMeleeAttack(attackInfos);
  LaunchProjectile();
  LaunchBatchProjectile(batchProjectiles);
  GeneratePuppets();
  UpdateStateLoopInfo(fsm, stateLoopedTimes_);
}

void AttackStateEx::StateEnded(AIBehaviors& fsm) {
  if (fightableCharacter_) {
    FightableCharacter& attacker = *fightableCharacter_;
    ClearAttackBuffs();
    attacker.RemoveStatusEffectByStateName(name, curAnimFrame_, attacker);
    attacker.OnPostAttack(name);
    // The state can be interrupted before the layer's end frame, or have none after the start
    // frame, so the layer is put back here in either case.
    if (overrideLayer) attacker.SetLayer(originLayer_);
    if (skillShow.enabled && !skillShow.keepOnEnd) attacker.OnStopSkillShow();
    if (assistSkillShow.enabled && !assistSkillShow.keepOnEnd) attacker.OnStopAssistSkillShow();
    attacker.OnAttackImmuneProtection(false, ignoreAttackImmuneProtectionEffect());
  }
  // Outside the check above, because closing boxes depends on attackController_ alone.
  StopMeleeAttack(attackInfos);
  UninitStateLoopInfo(stateLoopedTimes_);
  // The base comes last, so that the clean-up above still sees the frame and loop count at which
  // the state stopped.
  CharacterBaseState::StateEnded(fsm);
}

void AttackStateEx::Destroyed() {
  // A change of AI destroys states while their character, and so their open boxes, live on.
  StopMeleeAttack(attackInfos);
  UninitStateLoopInfo(stateLoopedTimes_);
  CharacterBaseState::Destroyed();
}

Ref<FightableCharacter> AttackStateEx::GetLockingTarget() {
  // The target locked at the start of the attack wins over the one the character is locking now.
  if (context_.lockedTarget) return context_.lockedTarget;
  return fightableCharacter_ ? fightableCharacter_->GetLockingTarget() : nullptr;
}

Vector3 AttackStateEx::GetAttackTargetInitPos() { return UtilEx::INVALID_POS; }

float AttackStateEx::GetAnimationSpeedEnhancement() {
  const float base = CharacterBaseState::GetAnimationSpeedEnhancement();
  if (!canSpeedUp || !fightableCharacter_) return base;
  // The bonuses are added, not multiplied: 0.1 from the base, 0.2 and 0.3 make 0.6, which
  // LegacyAnimationCallback turns into 1.6 times the record's speed.
  return base + fightableCharacter_->attackSpeedBonus() + fightableCharacter_->enhancement().attackSpeedEnh;
}

// Calculated once per entry and then kept, so a target that moves during the attack does not
// change the stride halfway.
void AttackStateEx::CalcAttackCurveScale() {
  attackCurveScale_ = 1.0f;
  // Set ahead of the early returns, so that an attack without scaling is not examined again in
  // later updates.
  attackCurveScaleCacled_ = true;
  if (curveScaleType == CurveScaleType::None || !IsCurveValid()) return;

  const float reach = curveMgr_->GetMaxDistanceByCurveID(curveID);
  const Ref<FightableCharacter> target = GetLockingTarget();
  // An unknown curve has a reach of 0, and this test also guards the division below.
  if (reach <= 0.0f || !target) return;
  const float distance = Distance(character_->GetTransform().GetPosition(), target->GetTransform().GetPosition());
  // A target 6 away and a reach of 4 give 1.5, provided that the limit allows it; otherwise the
  // factor stays 1.
  if (ScalesCurve(curveScaleType, distance, reach, curveScaleDistanceDiffLimit)) attackCurveScale_ = distance / reach;
}

float AttackStateEx::GetMoveCurveScale() { return curveScale * attackCurveScale_; }

void AttackStateEx::UpdateLayer() {
  if (!overrideLayer) return;
  if (IsFrameJustMatched(layerInfo.startFrame)) {
    character_->SetLayer(layerInfo.layer == LayerInfo::Layer::Float ? GameLayer::ID::Float()
                                                                    : GameLayer::ID::Default());
  }
  // An end frame that is not after the start frame means that the layer lasts until StateEnded
  // restores it.
  if (layerInfo.startFrame < layerInfo.endFrame && IsFrameJustMatched(layerInfo.endFrame))
    character_->SetLayer(originLayer_);
}

void AttackStateEx::UpdateCamera() {
  if (cameraSuspending.enabled && IsFrameJustMatched(cameraSuspending.startFrame)) {
    GameMainCamera::Instance().SuspendCamera(cameraSuspending.suspendingTime);
  }
  for (const BattleCameraInfo& info : battleCameraInfos) {
    // The battle camera starts only for the player's own character, while the suspension above
    // does not ask who attacks.
    if (IsFrameJustMatched(info.startFrame) && character_ == RoomStatic::GetSelfPlayer()) {
      GameMainCamera::Instance().StartBattleCamera(info.arg);
    }
  }
}

void AttackStateEx::DoFaceToTarget() {
  if (!autoLockTarget || !faceToTarget.enabled || !faceToTarget.Contains(curAnimFrame_)) return;
  // The target is tested again at each turn, since it may have become invalid after it was locked.
  if (const auto target = GetLockingTarget(); UtilEx::IsValid(target))
    moveAgent().LookAt(target->GetTransform().GetPosition());
}

void AttackStateEx::UpdateSkillShow() {
  if (skillShow.enabled && IsFrameJustMatched(skillShow.startFrame)) {
    fightableCharacter_->OnStartSkillShow(skillShow.shadeDuration, skillShow.potraitDelay);
  }
  if (assistSkillShow.enabled && IsFrameJustMatched(assistSkillShow.startFrame)) {
    fightableCharacter_->OnStartAssistSkillShow(name, assistSkillShow.potraitDelay);
  }
}

void AttackStateEx::HandleAttackBuffInfo(AttackBuffInfo& info) {
  if (!IsFrameJustMatched(info.startFrame)) return;
  // The receiver is kept in the entry, so that ClearAttackBuffs takes the effect off the one who
  // got it, even if the attack target has changed since. With no receiver it stays null, and
  // AddBuff does nothing.
  info.target = nullptr;
  switch (info.targetType) {
    case AttackBuffTarget::Self: info.target = fightableCharacter_; break;
    case AttackBuffTarget::Owner: info.target = fightableCharacter_->GetOwner(); break;
    case AttackBuffTarget::AIAttackTarget: info.target = GetAttackTarget(); break;
  }
  AddBuff(info, info.target);
}

void AttackStateEx::AddBuff(const AttackBuffInfo& info, Ref<FightableCharacter> ch) {
  if (!ch) return;
  SceneObject& caster = character_->GetObject();
  // The level comes from the character's data for this state's name. Both ways use effectName, by
  // which the removal finds the effect later.
  if (info.loadPlayerEffectDataFromConfig) {
    ch->AddBuff(info.effectName, fightableCharacter_->GetBuffLevelByStateName(name), BuffType::PlayerSkillBuff, caster);
  } else {
    ch->AddStatusEffect(info.effectName, caster);
  }
}

void AttackStateEx::ClearAttackBuffs() {
  for (AttackBuffInfo& info : attackBuffInfos) {
    // The reference is dropped even if removeOnEnd is false, so a later exit does not take off a
    // buff left from this run.
    const Ref<FightableCharacter> target = std::exchange(info.target, nullptr);
    if (target && info.removeOnEnd) target->RemoveStatusEffect(info.effectName);
  }
}

void AttackStateEx::DoMeleeAttack(std::span<AttackInfo> infos) {
  // A buff or a hit may have ended the state in this very update; nobody would close a box that is opened after that.
  for (int i = 0; i < std::ssize(infos) && isInitialized(); ++i) {
    AttackInfo& info = infos[i];
    // Each finished repeat shifts the whole window. With start 10, end 14, interval 8 and
    // maxLoopTimes 2, the box is open in frames 10 to 14, 18 to 22 and 26 to 30. A count raised
    // below takes effect in the next update.
    const int offset = info.loopedTimes * info.loopIntervalFrame;
    if (IsFrameJustMatched(info.startFrame + offset)) {
      fightableCharacter_->OnAttack();
      info.frameRate = animFrameRate_;
      info.frameLength = static_cast<float>(info.endFrame - info.startFrame);
      // Timing and skill values must be in the entry before Start opens the box with it.
      LoadSkillEfficiency(info, i);
      if (attackController_) info.Start(*attackController_);
    }
    // Tested after the start, so an update that passes both frames opens the box and then closes
    // it. An entry without a later end frame does not repeat and stays open until StopMeleeAttack.
    if (info.startFrame < info.endFrame && IsFrameJustMatched(info.endFrame + offset)) {
      if (attackController_) info.Stop(*attackController_);
      if (info.loop && info.loopedTimes < info.maxLoopTimes) ++info.loopedTimes;
    }
  }
}

// Also reaches entries that were not started or are already closed, so Stop must cope with both.
void AttackStateEx::StopMeleeAttack(std::span<AttackInfo> infos) {
  for (AttackInfo& info : infos) {
    if (attackController_) info.Stop(*attackController_);
  }
}

void AttackStateEx::LoadSkillEfficiency(AttackInfo& info, int attackIndex) {
  static auto& skillDetail = *new SkillDetail;  // Shared, so that its lists keep their storage.
  // If there is no detail for this attack, the entry keeps the values it has. The shared detail is
  // overwritten by the next call, so nothing may hold on to it.
  if (fightableCharacter_->TryGetSkillDetailByStateName(name, info.SkillAttackIndex(attackIndex), skillDetail))
    info.Load(skillDetail);
}

void AttackStateEx::onNewStateLoop(int lastTimes) {
  CharacterBaseState::onNewStateLoop(lastTimes);
  // The finished pass is closed under its old count before the new one is prepared under the
  // current count.
  UninitStateLoopInfo(lastTimes);
  InitStateLoopInfo(stateLoopedTimes_);
}

// Null if looping is off or no entry has this count. Otherwise the pointer refers to the stored
// entry, so progress written to its attacks lasts between updates; the first of two equal counts
// is used.
StateLoopInfo* AttackStateEx::GetStateLoopInfo(int loopedTimes) {
  if (!allowLoop) return nullptr;
  const auto loop = std::ranges::find(stateLoopInfos, loopedTimes, &StateLoopInfo::stateLoopedTimes);
  return loop != stateLoopInfos.end() ? &*loop : nullptr;
}

void AttackStateEx::InitStateLoopInfo(int loopedTimes) {
  StateLoopInfo* loop = GetStateLoopInfo(loopedTimes);
  if (!loop) return;
  for (AttackInfo& info : loop->attackInfos) info.Reset();
}

// Called at a loop change, at the exit and at destruction, so it can run more than once for the
// same pass.
void AttackStateEx::UninitStateLoopInfo(int loopedTimes) {
  StateLoopInfo* loop = GetStateLoopInfo(loopedTimes);
  if (!loop) return;
  StateComponent::StopFX(loop->stateFXs, curAnimFrame_);
  StateComponent::StopAudio(loop->audioInfos, curAnimFrame_);
  StopMeleeAttack(loop->attackInfos);
}

void AttackStateEx::UpdateStateLoopInfo(AIBehaviors& fsm, int loopedTimes) {
  StateLoopInfo* loop = GetStateLoopInfo(loopedTimes);
  // An earlier step of this update may have ended the state and stopped this pass. Going on would
  // start effects and sounds that the exit has already cleaned up.
  if (!loop || !isInitialized()) return;
  StateComponent::PlayFX(fsm.GetObject(), curAnimFrame_, stateTime_, loop->stateFXs);
  StateComponent::PlayAudio(fsm.GetObject(), curAnimFrame_, stateTime_, loop->audioInfos);
  DoMeleeAttack(loop->attackInfos);
  LaunchBatchProjectile(loop->batchProjectiles);
}

}  // namespace quillmoor
