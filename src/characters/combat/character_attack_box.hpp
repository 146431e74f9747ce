#pragma once

#include "characters/combat/attack_context.hpp"
#include "characters/combat/attack_effect.hpp"
#include "engine/scene/component.hpp"

namespace quillmoor {

class CharacterAttackController;
struct AttackInfo;

/// The trigger volume of an attack. It notes each opponent that enters it once, and lands one hit a frame, which
/// spreads the cost of a wide sweep. When it is switched off, the remaining hits land at once.
class CharacterAttackBox : public Component {
 public:
  /// For an attack whose effect id has no row.
  static const AttackEffectItem DEFAULT_EFFECT;

  /// Starts the attack of a box that has been sized and placed.
  void Setup(CharacterAttackController& controller, AttackInfo& info, const AttackEffectItem* effect);

  void TriggerEntered(Collider& other) override;
  void Tick() override;
  void Disabled() override;

 private:
  struct AttackRequest {
    bool IsValid() const;

    Ref<FightableCharacter> attacker;
    Ref<FightableCharacter> defender;
    Ref<CharacterAttackController> controller;
  };

  void Grow(float frames);
  bool IsInLimitAngle(const Transform& attacker, const Transform& defender) const;
  void DoNextAttack();
  void DoAttack(const AttackRequest& request);
  AttackContext MakeContext(const AttackRequest& request) const;

  Ref<AttackInfo> attackInfo_;
  Ref<CharacterAttackController> attackController_;
  const AttackEffectItem* attackEffect_ = &DEFAULT_EFFECT;
  Ref<Collider> attackCollider_;
  float cosLimitAngle_ = 1.0f;
  bool canPlayCamEffect_ = false;
  bool canPauseFrame_ = false;

  std::vector<std::uint32_t> collidedObjectIDs_;
  std::vector<AttackRequest> attackRequests_;  ///< Oldest first.
};

}  // namespace quillmoor
