#pragma once

#include "engine/core/asset.hpp"
#include "statemachine/fighting/npc/attack_state_ai.hpp"

namespace engine {
class Material;
}

namespace quillmoor {

/// An attack that its maker does not survive.
class KillSelfState : public AttackStateAI {
 public:
  bool disappearImmediately = false;  ///< Goes without its dead state.

 protected:
  void OnStateFinished(AIBehaviors& fsm) override;
};

/// An attack that changes the character's look after a delay, also when the state has been left by then.
class SwitchMaterialState : public AttackStateAI {
 public:
  std::vector<AssetRef<Material>> materials;  ///< The character gets copies.
  float startTime = 1.0f;                     ///< Seconds.

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  bool ignoreAttackImmuneProtectionEffect() override { return true; }
};

}  // namespace quillmoor
