#pragma once

#include "engine/core/types/enum.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

// Beams are modelled one unit long, along their own z axis.
namespace quillmoor {

class FightableCharacter;

/// Makes a beam that is played on a character reach another, whom it picks itself. The beam stops when there is nobody
/// to pick, or its target can no longer be hit.
class ConnectionEffect : public Component {
 public:
  enum class TargetFindCamp { Opponent, Friend };
  enum class TargetFindType { None, Monster, Puppet, Player };
  enum class TargetFindMode { Closet, Farst, Random };

  Ref<FightableCharacter> target() const { return target_; }

  void Tick() override;
  void OnDespawned() override;

  TargetFindCamp targetFindCamp = TargetFindCamp::Opponent;
  TargetFindType targetFindType = TargetFindType::None;
  TargetFindMode targetFindMode = TargetFindMode::Closet;
  float targetFindRadius = 10.0f;  ///< From the owner.
  std::string buffNeme;            ///< When set, only the carriers of this status effect qualify.
  bool ignoreTargetHigh = false;   ///< Aims at the feet instead of the middle.
  Ref<FightableCharacter> owner;   ///< Replaced by whomever the effect manager plays it for.

 private:
  void FindOwner();
  Ref<FightableCharacter> FindTarget() const;
  bool Qualifies(FightableCharacter& candidate) const;
  float SquareDistanceTo(const FightableCharacter& candidate) const;
  void Aim();

  bool started_ = false;  ///< In this life; a pool plays the same beam for one character after another.
  Ref<FightableCharacter> target_;
};
ENGINE_ENUM(ConnectionEffect::TargetFindCamp, Opponent, Friend)
ENGINE_ENUM(ConnectionEffect::TargetFindType, None, Monster, Puppet, Player)
ENGINE_ENUM(ConnectionEffect::TargetFindMode, Closet, Farst, Random)

/// Stretches a beam between two points.
class TeslaSkillEffect : public Component {
 public:
  void Tick() override;

  Ref<Transform> src;
  Ref<Transform> tar;
  float scaleSize = 1.0f;  ///< A factor on the length.
};

}  // namespace quillmoor
