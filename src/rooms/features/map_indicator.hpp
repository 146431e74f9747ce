#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class FightableCharacter;
class RoomCommandHandler;

/// An arrow at the local hero's feet that points to the next fight while none is near. The arrow is its first child.
class MapIndicator : public Component {
 public:
  /// The arrow may change at once afterwards, whatever `resetTime` says.
  void Setup(Ref<FightableCharacter> owner, bool resetTime);

  void Created() override;
  void Tick() override;

  float visDisToTarget = 10.0f;  ///< It shows only for a target at least as far as both of these.
  float invisDisToTarget = 8.0f;
  float invisDisToOpponent = 5.0f;  ///< An opponent this near hides it.
  float visChangeInterval = 2.0f;   ///< The least seconds between showing and hiding.
  bool ignoreHeight = true;         ///< The arrow stays level.

 private:
  bool IsTargetValid() const;
  void ChooseTarget();
  bool IsAllowed() const;
  /// Places the arrow, and says whether the distances call for it.
  bool PointAtTarget();

  Ref<FightableCharacter> owner_;
  Ref<Transform> indicator_;
  Ref<Transform> targetPoint_;
  Ref<FightableCharacter> targetCharacter_;
  Ref<RoomCommandHandler> targetHandler_;
  float nextVisChangeTime_ = 0.0f;
  float sqrVisDisToTarget_ = 0.0f;
  float sqrInvisDisToTarget_ = 0.0f;
};

}  // namespace quillmoor
