/*
 * Keeps a status effect on the characters in an area around a projectile. AreaEffectInfo holds the
 * settings and the tests, AreaEffectExecution the set of those affected and the time to the next
 * detection. Each Update first lets go of those who have died or left, if removeOnAway is set, and
 * then, when a detection is due, gathers candidates and gives the effect to those inside. Finish
 * releases whoever remains.
 */
#include "statemachine/projectiles/area_effect.hpp"

#include <limits>

#include "characters/entity/faction_manager.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "content/tables/status_effect_data.hpp"
#include "engine/core/time.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "statuseffects/status_effect.hpp"

namespace quillmoor {
namespace {

// The int limits serve as bounds that no frame number can lie outside.
constexpr int kBeforeAnyFrame = std::numeric_limits<int>::min();
constexpr int kAfterAnyFrame = std::numeric_limits<int>::max();

// Falls back to level 1 when the name is empty, the character lacks the effect, or the effect has
// no data.
int LevelOfEffect(const Character& character, std::string_view effectName) {
  const Ref<StatusEffect> effect = effectName.empty() ? nullptr : character.GetStatusEffect(effectName);
  return effect && effect->effectData ? effect->effectData->level : 1;
}

void FilterOwnerPuppets(Ref<FightableCharacter> owner, FactionManager::Characters& characters) {
  std::erase_if(characters, [&](const auto& character) {
    const auto puppet = Cast<Puppet>(character);
    return !puppet || puppet->owner != owner;
  });
}

void GatherCandidates(AreaEffectInfo::AffectionTargetType who, Ref<FightableCharacter> owner,
                      FactionManager::Characters& targets) {
  using enum AreaEffectInfo::AffectionTargetType;
  switch (who) {
    // The self player goes in untested, as AddEffectToValidTargets skips a null.
    case LocalPlayer: targets.push_back(RoomStatic::GetSelfPlayer()); break;
    case OwnerFriend: FactionManager::GetFriends(owner, targets, /*includeSelf=*/true); break;
    case OwnerOpponent: FactionManager::GetOpponents(owner, targets); break;
    case OwnerPuppet:
      FactionManager::GetFriends(owner, targets, /*includeSelf=*/true);
      FilterOwnerPuppets(owner, targets);
      break;
  }
}

}  // namespace

bool AreaEffectInfo::AddEffect(const ProjectileController& source, FightableCharacter& target) const {
  // Tested before either way of giving the effect, since AddBuffToTarget dereferences the owner
  // without a test of its own.
  if (!source.owner) return false;
  if (!getEffectFromOwner) return AddBuffToTarget(source, target);
  return source.owner->GenerateStatusEffectByStateName(source.characterStateName, kBeforeAnyFrame, kAfterAnyFrame,
                                                       &target);
}

void AreaEffectInfo::RemoveEffect(const ProjectileController& source, FightableCharacter& target) const {
  // An effect given by name comes off without the owner's help; those of the launching state can
  // be removed only while the owner exists.
  if (!getEffectFromOwner) return target.RemoveStatusEffect(effectName);
  if (source.owner) source.owner->RemoveStatusEffectByStateName(source.characterStateName, kAfterAnyFrame, &target);
}

bool AreaEffectInfo::IsWithin(const Transform& centre, FightableCharacter& target, float margin) const {
  const Vector3 position = centre.GetPosition();
  switch (detectShape) {
    case DetectShape::Circle: return UtilEx::IsCharacterInRadius(&target, position, detectionRadius + margin);
    case DetectShape::Ring:
      // The margin widens the ring both ways: 2 to 4 with a margin of 0.5 becomes 1.5 to 4.5.
      // DetectOut passes awayThreshold here, so a character near the edge does not gain and lose
      // the effect with each small step.
      return UtilEx::IsCharacterInRing(&target, position, detectionRingMin - margin, detectionRingMax + margin);
    case DetectShape::Rectangle: return UtilEx::IsCharacterInRectangle(&target, centre, detectionRect, margin);
  }
  return false;
}

bool AreaEffectInfo::AddBuffToTarget(const ProjectileController& source, FightableCharacter& target) const {
  FightableCharacter& owner = *source.owner;
  const auto addBuff = [&](int level) {
    return target.AddBuff(effectName, level, BuffType::PlayerSkillBuff, &owner.GetObject());
  };
  switch (buffLevelFrom) {
    case BuffLevelFrom::Default: return target.AddStatusEffect(effectName, &owner.GetObject());
    case BuffLevelFrom::OwnerStateName: return addBuff(owner.GetBuffLevelByStateName(source.characterStateName));
    case BuffLevelFrom::OwnerSpecifiedBuffLevel: return addBuff(LevelOfEffect(owner, specifiedBuffName));
  }
  return false;
}

void AreaEffectExecution::Update(const AreaEffectInfo& info, const ProjectileController& source) {
  RemoveEffectFromAwayCharacters(info, source);
  if (!IsDetectionDue(info)) return;
  ScratchList<Ref<FightableCharacter>> targets;
  GatherCandidates(info.targetType, source.owner, targets);
  AddEffectToValidTargets(info, source, targets);
}

void AreaEffectExecution::Finish(const AreaEffectInfo& info, const ProjectileController& source) {
  affectedCharacters.ReleaseAll([&](FightableCharacter& target) {
    // The set is emptied even when removeOnEnd is off; the effect then stays on its targets and is
    // no longer tracked here.
    if (info.removeOnEnd) info.RemoveEffect(source, target);
  });
}

void AreaEffectExecution::RemoveEffectFromAwayCharacters(const AreaEffectInfo& info,
                                                         const ProjectileController& source) {
  // Without removal, those who leave stay in the set, so coming back gives them no second effect
  // before Finish.
  if (!info.removeOnAway) return;
  affectedCharacters.ReleaseAway(
      [&](FightableCharacter& target) { return info.DetectOut(source.GetTransform(), target); },
      [&](FightableCharacter& target) { info.RemoveEffect(source, target); });
}

bool AreaEffectExecution::IsDetectionDue(const AreaEffectInfo& info) {
  // Starts at 0, so the first call is due. The interval is set anew and not added, so any
  // overshoot is lost: with 0.5 s and frames of 0.2 s, detections come 0.6 s apart.
  remainDetectTime -= Time::Delta();
  if (remainDetectTime > 0.0f) return false;
  remainDetectTime = info.detectInterval;
  return true;
}

void AreaEffectExecution::AddEffectToValidTargets(const AreaEffectInfo& info, const ProjectileController& source,
                                                  std::span<const Ref<FightableCharacter>> targets) {
  for (const Ref<FightableCharacter>& target : targets) {
    if (!target || target->isDead || affectedCharacters.Contains(*target)) continue;
    // Only a target that took the effect is recorded, so one that refused it is tried again at the
    // next detection.
    if (info.DetectIn(source.GetTransform(), *target) && info.AddEffect(source, *target))
      affectedCharacters.Add(*target);
  }
}

}  // namespace quillmoor
