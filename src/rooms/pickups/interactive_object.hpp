#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

class Player;

/// Something that the local hero uses by walking up to it and pressing the attack key. The global settings'
/// `interactStateInfos` name the hero's state for each subclass.
class InteractiveObject : public Component {
 public:
  virtual bool interactOnce() const { return true; }
  virtual bool IsReadyToInteract() const { return true; }
  bool available() const { return !interacted_ || !interactOnce(); }
  /// It is on offer to the hero.
  bool activated() const { return activated_; }
  bool interacted() const { return interacted_; }

  /// Ignored unless it is available.
  void Interact(Delegate<void()> onCompleted);
  /// Ends the interaction, and tells whoever began it.
  void Complete();
  /// Straight down; it stays where there is no ground.
  void PlaceOnGround();

  void Created() override;
  void Tick() override;

  float activeRadius = 5.0f;
  float activeAngle = 180.0f;  ///< Degrees to either side of its forward axis in which the hero must stand.
  float tipHeightOffset = 0.1f;
  std::string interactionTip;  ///< Floats above it while it is on offer.

 protected:
  InteractiveObject() = default;

  virtual void Activate();
  virtual void Deactivate();
  /// An override calls `Complete` when it is done.
  virtual void OnInteracted(const Delegate<void()>& onCompleted) { Complete(); }
  virtual void OnCompleted() {}

 private:
  bool IsInRange(const Player& hero) const;
  void ShowTip(const std::string& text) const;

  bool activated_ = false;
  bool interacted_ = false;
  Ref<Player> offeredTo_;
  Delegate<void()> onCompleted_;
  float sqrActiveRadius_ = 0.0f;
  float cosActiveAngle_ = 0.0f;
};

}  // namespace quillmoor
