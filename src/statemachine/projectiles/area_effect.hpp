#pragma once

#include <string>

#include "engine/core/types/enum.hpp"
#include "statemachine/projectiles/affected_characters.hpp"

namespace quillmoor {

class ProjectileController;

/// A status effect that a projectile keeps on the characters around it. Their bodies count towards the area.
struct AreaEffectInfo {
  /// `OwnerOpponent` is only the owner's locked opponent, while it has one.
  enum class AffectionTargetType { LocalPlayer, OwnerFriend, OwnerOpponent, OwnerPuppet };
  enum class DetectShape { Circle, Ring, Rectangle };
  /// `Default` is the plain effect; the others are buffs of the launching skill's level, or of `specifiedBuffName`'s.
  enum class BuffLevelFrom { Default, OwnerStateName, OwnerSpecifiedBuffLevel };

  bool isValid() const { return !effectName.empty(); }

  bool DetectIn(const Transform& centre, FightableCharacter& target) const { return IsWithin(centre, target, 0.0f); }
  bool DetectOut(const Transform& centre, FightableCharacter& target) const {
    return !IsWithin(centre, target, awayThreshold);
  }
  /// False when the target did not take it.
  bool AddEffect(const ProjectileController& source, FightableCharacter& target) const;
  void RemoveEffect(const ProjectileController& source, FightableCharacter& target) const;

  AffectionTargetType targetType = AffectionTargetType::LocalPlayer;
  float detectInterval = 0.0f;  ///< Seconds.
  DetectShape detectShape = DetectShape::Circle;
  float detectionRadius = 1.0f;
  float detectionRingMin = 1.0f;
  float detectionRingMax = 2.0f;
  Vector2 detectionRect = {0.1f, 0.1f};  ///< Half sizes, sideways and forwards.
  bool getEffectFromOwner = false;       ///< The effects of the launching state take the place of `effectName`.
  std::string effectName;
  BuffLevelFrom buffLevelFrom = BuffLevelFrom::Default;
  std::string specifiedBuffName;
  bool removeOnEnd = false;
  bool removeOnAway = false;
  float awayThreshold = 0.0f;  ///< How far beyond the area a character must be to have left it.

 private:
  bool IsWithin(const Transform& centre, FightableCharacter& target, float margin) const;
  bool AddBuffToTarget(const ProjectileController& source, FightableCharacter& target) const;
};
ENGINE_ENUM(AreaEffectInfo::AffectionTargetType, LocalPlayer, OwnerFriend, OwnerOpponent, OwnerPuppet)
ENGINE_ENUM(AreaEffectInfo::DetectShape, Circle, Ring, Rectangle)
ENGINE_ENUM(AreaEffectInfo::BuffLevelFrom, Default, OwnerStateName, OwnerSpecifiedBuffLevel)

/// One area at work. A character gets the effect once for each stay in it.
struct AreaEffectExecution {
  /// One frame: those who have left lose the effect, and when a detection is due, those who have come get it.
  void Update(const AreaEffectInfo& info, const ProjectileController& source);
  void Finish(const AreaEffectInfo& info, const ProjectileController& source);

  void RemoveEffectFromAwayCharacters(const AreaEffectInfo& info, const ProjectileController& source);
  /// Counts this frame off.
  bool IsDetectionDue(const AreaEffectInfo& info);
  void AddEffectToValidTargets(const AreaEffectInfo& info, const ProjectileController& source,
                               std::span<const Ref<FightableCharacter>> targets);

  AffectedCharacters affectedCharacters;
  float remainDetectTime = 0.0f;
};

}  // namespace quillmoor
