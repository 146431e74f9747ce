/*
 * Runs the trigger volume of an open attack, from the first contact to the landed hit. `Setup`
 * binds the box to a controller and a record; before that, contacts and ticks are ignored.
 * `TriggerEntered` filters contacts and queues requests, `Tick` grows the volume and takes one
 * request off the queue, and `Disabled` works off the rest. `DoAttack` hands the defender's damage
 * component a context built at that moment, and the camera and frame pause effects of a hit follow
 * only when it is accepted.
 */
#include "characters/combat/character_attack_box.hpp"

#include "characters/combat/attack_info.hpp"
#include "characters/combat/character_attack_controller.hpp"
#include "characters/combat/damage.hpp"
#include "characters/entity/faction_manager.hpp"
#include "characters/player/player.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/math_helper.hpp"
#include "render/camera/game_main_camera.hpp"

namespace quillmoor {
namespace {

/// Replicas leave the camera alone, and so do other people's heroes that the AI drives.
bool MayMoveCamera(Ref<FightableCharacter> attacker) {
  if (!attacker || attacker->syncAgent.isSlave()) return false;
  const auto player = Cast<Player>(attacker);
  // An attacker that is no `Player` passes, and so does a player with `isSelf` set, even while the
  // AI drives it.
  return !player || !player->aiEnabled() || player->isSelf();
}

void ShakeAt(CameraShakeMode moment, const AttackInfo& info) {
  const auto& global = GameGlobalSettings::Instance->cameraOptions;
  // `UseGlobal` takes both the moment and the strength from the settings; any other mode takes
  // both from the record.
  const bool useGlobal = info.cameraShake == CameraShakeMode::UseGlobal;
  if ((useGlobal ? global.globalShakeMode : info.cameraShake) != moment) return;
  GameMainCamera::Instance().Shake(useGlobal ? global.globalShakeIntensity : info.cameraShakeIntensity);
}

void BlurAt(MotionBlurMode moment, const AttackInfo& info, Vector3 center) {
  if (info.motionBlur == moment) GameMainCamera::Instance().MotionBlur(center, info.motionBlurIntensity);
}

void PauseFrames(FightableCharacter& attacker, FightableCharacter& defender) {
  const auto& options = GameGlobalSettings::Instance->battleFormulaOptions;
  // The defender's setting decides whether the attacker pauses. The defender's own call is made
  // either way, with 0 frames when the list is empty.
  if (defender.IsPuaseFrameEnabled()) attacker.PuaseFrame(options.pauseFramesOnAttack);
  const std::vector<int>& choices = options.pauseFramesOnDamageArr;
  // Relies on `Range` leaving out its upper bound: three choices must give an index from 0 to 2.
  defender.PuaseFrame(choices.empty() ? 0 : choices[Random::Range(0, static_cast<int>(choices.size()))]);
}

}  // namespace

ENGINE_TYPE(CharacterAttackBox, Component) {}

// Static, so that boxes can keep a pointer to it as they do to table rows. Beyond the zero
// probability it has the defaults: no flinch, no turn and empty effect names.
const AttackEffectItem CharacterAttackBox::DEFAULT_EFFECT = {.first = {.statusEffectProbability = 0.0}};

// Asked when a contact is queued. When the hit lands, only the references are tested again. The
// null tests come first because the later ones dereference both characters.
bool CharacterAttackBox::AttackRequest::IsValid() const {
  return attacker && defender && controller && !defender->ContainsStatus(CharacterStatusMask::IgnoreAttackDetection) &&
         FactionManager::IsAgainstFaction(*attacker, *defender);
}

void CharacterAttackBox::Setup(CharacterAttackController& controller, AttackInfo& info,
                               const AttackEffectItem* effect) {
  // Everything below that reads the record through the member, `Grow` included, needs this to be
  // set first.
  attackInfo_ = &info;
  attackController_ = controller;
  attackEffect_ = effect ? effect : &DEFAULT_EFFECT;
  cosLimitAngle_ = MathHelper::CosDegree(info.limitAngle);
  canPlayCamEffect_ = MayMoveCamera(controller.owner);
  canPauseFrame_ = Damage::IsLocalPlayer(controller.owner);
  if (canPlayCamEffect_) {
    ShakeAt(CameraShakeMode::ShakeOnStart, info);
    BlurAt(MotionBlurMode::BlurOnStart, info, GetTransform().GetPosition());
  }

  // A looping attack goes on growing where its last box left off.
  attackCollider_ = GetComponent<Collider>();
  // With a `frameLength` of 10 and two loops done, the box starts 20 frames larger; in the first
  // pass the product is 0. `Grow` adds to the collider's present size, so the box must have been
  // given its basic size before `Setup`.
  Grow(info.frameLength * static_cast<float>(info.loopedTimes));
}

// Adds the growth of that many frames to the current size. A box uses only the vector, a sphere or
// capsule only the scalar: a change of 0.1 over 5 frames takes a radius of 1 to 1.5. The transform
// is not moved.
void CharacterAttackBox::Grow(float frames) {
  const Vector3 cubeChange = attackInfo_->cubeBoxScaleChange;
  const float sphereChange = attackInfo_->sphereBoxScaleChange;
  if (cubeChange == Vector3::zero && sphereChange == 0.0f) return;

  if (const auto cube = Cast<BoxCollider>(attackCollider_)) {
    cube->SetSize(cube->GetSize() + cubeChange * frames);
  } else if (const auto sphere = Cast<SphereCollider>(attackCollider_)) {
    sphere->SetRadius(sphere->GetRadius() + frames * sphereChange);
  } else if (const auto capsule = Cast<CapsuleCollider>(attackCollider_)) {
    capsule->SetRadius(capsule->GetRadius() + frames * sphereChange);
    capsule->SetHeight(capsule->GetHeight() + frames * sphereChange);
  }
}

void CharacterAttackBox::Tick() {
  if (!attackInfo_) return;
  // At a frame rate of 30, a tick of 0.02 seconds counts as 0.6 frames.
  Grow(attackInfo_->frameRate > 0.0f ? attackInfo_->frameRate * Time::Delta() : Time::Delta());
  // Comes last, because the hit may release this box.
  if (!attackRequests_.empty()) DoNextAttack();
}

// A hit in this loop may lead back here. Since each request leaves the queue before it lands, the
// inner call finishes the queue, the outer loop then finds it empty, and no request lands twice.
void CharacterAttackBox::Disabled() {
  while (!attackRequests_.empty()) DoNextAttack();
  // The box is pooled: with the old ids left in, its next attack would pass over the characters
  // that this one hit.
  collidedObjectIDs_.clear();
}

// The order of the tests matters. The controller is told of a contact before scenery, plain
// triggers and characters already hit are sorted out, so it also hears of those.
void CharacterAttackBox::TriggerEntered(Collider& other) {
  if (!attackController_ || !attackInfo_) return;
  CharacterAttackController& controller = *attackController_;
  const Ref<FightableCharacter> owner = controller.owner;
  if (!owner || (owner->locked() && controller.RestsWhileOwnerIsLocked())) return;

  const auto hitChar = other.GetComponentInParent<FightableCharacter>();
  // `hitChar` is null for a collider that belongs to no character, so `CheckCollidedCharacter` has
  // to cope with null.
  if (hitChar == owner || !controller.CheckCollidedCharacter(hitChar)) return;
  if (!IsInLimitAngle(owner->GetTransform(), other.GetTransform())) return;
  controller.OnAttackBoxTriggered(*this, other);
  // A character with several colliders enters several times, but is queued once.
  if (!hitChar || attackInfo_->isTrigger || std::ranges::count(collidedObjectIDs_, hitChar.Id()) > 0) return;

  const AttackRequest request{owner, hitChar, controller};
  if (!request.IsValid()) return;
  // Noted only after the request proved valid, so a character that is turned down now can still be
  // hit when it enters again.
  collidedObjectIDs_.push_back(hitChar.Id());
  attackRequests_.push_back(request);
}

// Compares cosines instead of angles. A limit of 60 degrees gives 0.5: a defender 45 degrees off
// the box's forward axis has about 0.71 and is hit, one at 90 degrees has 0 and is not.
bool CharacterAttackBox::IsInLimitAngle(const Transform& attacker, const Transform& defender) const {
  // A limit of 0 degrees has the cosine 1, which stands for no limit.
  if (cosLimitAngle_ >= 1.0f) return true;
  const Vector3 offset = (defender.GetPosition() - attacker.TransformPoint(attackInfo_->limitAngleOffset)).Flat();
  // A defender exactly at the tip has no direction to normalize and counts as inside.
  return offset == Vector3::zero || Dot(GetTransform().Forward(), offset.Normalized()) >= cosLimitAngle_;
}

void CharacterAttackBox::DoNextAttack() {
  // Off the queue first: the hit may release this very box, which lands whatever is left.
  const AttackRequest request = attackRequests_.front();
  attackRequests_.erase(attackRequests_.begin());
  // Any of the three may have gone while the request waited. It is then dropped, and no other
  // takes its place in this call.
  if (attackInfo_ && request.attacker && request.defender && request.controller) DoAttack(request);
}

void CharacterAttackBox::DoAttack(const AttackRequest& request) {
  FightableCharacter& attacker = *request.attacker;
  FightableCharacter& defender = *request.defender;
  if (!defender.damageCom) return;
  // The box may be back in the pool by the time the hit returns.
  const AttackInfo& info = *attackInfo_;
  const Vector3 position = GetTransform().GetPosition();
  const bool canPlayCamEffect = canPlayCamEffect_;
  const bool canPauseFrame = canPauseFrame_;

  // From here on only the locals may be used, not the members of the box. `info` stays usable
  // because the record is not part of the box.
  const Damage::Outcome outcome = defender.damageCom->OnAttacked(MakeContext(request));
  if (!outcome.accepted) return;

  if (canPlayCamEffect) {
    ShakeAt(CameraShakeMode::ShakeOnSuccess, info);
    // A record has one shake mode, so at most one of the two calls shakes. An accepted hit may
    // come without a `result`, hence the test.
    if (outcome.result && outcome.result->hitBlock) ShakeAt(CameraShakeMode::ShakeOnHitBlock, info);
    BlurAt(MotionBlurMode::BlurOnSuccess, info, position);
  }
  if (canPauseFrame && info.pauseFrame) PauseFrames(attacker, defender);
  if (info.enableBattleCamera && Damage::IsLocalPlayer(attacker))
    GameMainCamera::Instance().StartBattleCamera(info.battleCameraArg);
}

// State name and request ids are read when the hit lands, not at the contact. The context points
// into the record, the controller and the effect table, so it is good only as long as they are.
AttackContext CharacterAttackBox::MakeContext(const AttackRequest& request) const {
  CharacterAttackController& controller = *request.controller;
  AttackInfo& info = *attackInfo_;
  const HitOnInfo* ownHitOnInfo = info.hitOnInfo();

  const Transform& center =
      info.flinchDirMode == FlinchDirMode::AttackBoxAsCenter ? GetTransform() : request.attacker->GetTransform();
  // With `SameDirAsAttackBox` every defender is pushed along the box's forward axis; otherwise
  // each is pushed away from the centre chosen above. `flinchCenter` is the attacker's position in
  // the first case too.
  const Vector3 direction = info.flinchDirMode == FlinchDirMode::SameDirAsAttackBox
                                ? GetTransform().Forward()
                                : request.defender->GetTransform().GetPosition() - center.GetPosition();
  return {
      .attacker = request.attacker,
      .attackStateName = controller.GetCurrentCharacterStateName(),
      .projectileID = info.projectileID,
      .attackType = info.attackType,
      .attackSkillType = info.attackSkillType,
      .furyIncReqID = controller.GetCurrentFuryIncReqID(),
      .hitsIncReqID = controller.GetCurrentHitsIncReqID(),
      .spIncReqID = controller.GetCurrentSPIncReqID(),
      .furyIncreasement = info.furyIncreasement,
      .hitsIncreasement = info.hitsIncreasement,
      .spIncreasement = info.spIncreasement,
      .spRecOnTarDead = info.spRecOnTarDead,
      .hitBlood = info.hitBlood,
      .hitBloodHPRatio = info.hitBloodHPRatio,
      .efficiency = info.attackEfficiency,
      .damBonusByDistance = info.damBonusByDistance,
      .characterPosOnStart = info.characterPosOnStart,
      .tpDamage = info.tpDamage,
      .critRatio = info.critRatio,
      .buffDamage = info.buffDamage,
      .attackingEnhancement = &controller.GetAttackingEnhancement(),
      .buffAgainstBonusEffects = info.buffAgainstBonusEffects,
      .attackBoxBuffInfo = &info.attackBoxBuffInfo,
      .attackEffect = attackEffect_,
      .hitOnInfo = ownHitOnInfo ? ownHitOnInfo : controller.GetHitOnInfo(),
      .hitOnInfoOnParried = controller.GetHitOnInfoOnParried(),
      .hitEffectType = info.hitEffectType,
      .hitEffectIntensity = info.hitEffectIntensity,
      .forceApplyHitEffect = info.forceApplyHitEffect,
      .ignoreHitEffect = info.ignoreHitEffect,
      .flinchCenter = center.GetPosition(),
      .flinchDirection = CommonExtern::ClearYAndNormalize(direction),
      .ignoreArmorOnFlinch = info.ignoreArmorOnFlinch,
  };
}

}  // namespace quillmoor
