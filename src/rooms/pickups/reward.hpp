#pragma once

#include "characters/entity/gameplay_object.hpp"
#include "rooms/pickups/reward_manager.hpp"

namespace quillmoor {

class AIAnimationState;
class AIBehaviors;
class AnimCurveManager;
class CharacterMoveAgent;

/// A dropped item. Its state machine bounces it to rest, flies it to the local hero and takes it away.
class Reward : public GameplayObject {
 public:
  void Created() override;
  void Destroyed() override;
  void OnSpawned() override;
  void OnDespawned() override;

  /// Starts its life as the drop with this `guid`.
  void Setup(const RewardData& data, int guid);
  /// The local hero, from the moment that it has been near enough.
  Ref<SceneObject> GetPickingTarget();
  void OnPicked();
  void DisableUIInfo();
  /// Rewards have no animations, but their machine wants somebody to ask.
  void OnAnimationState(Ref<AIAnimationState> state) {}

  int itemID() const { return rewardData_.itemID; }
  bool isPicked() const { return isPicked_; }
  Ref<AnimCurveManager> curveManager() const;
  Ref<CharacterMoveAgent> moveAgent() const;

  float pickingRadius = 10.0f;
  bool uiInfoEnabled = false;  ///< Shows a label with the item's name.
  float uiInfoHeight = 0.0f;

 private:
  Ref<AnimCurveManager> curveManager_;
  Ref<CharacterMoveAgent> moveAgent_;
  Ref<AIBehaviors> fsm_;
  Ref<SceneObject> pickingTarget_;
  RewardData rewardData_;
  float sqrPickingRadius_ = 0.0f;
  bool isPicked_ = false;
};

}  // namespace quillmoor
