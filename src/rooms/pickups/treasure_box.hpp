#pragma once

#include "rooms/pickups/interactive_object.hpp"
#include "statemachine/runner/animation_based_state.hpp"

namespace engine {
class ScriptTable;
}

namespace quillmoor {

struct TreasureBoxInfo {
  bool IsValid() const { return treasureBoxID > 0; }
  void From(const ScriptTable& table);
  void Reset() { *this = {}; }
  void CopyFrom(const TreasureBoxInfo& other) { *this = other; }

  int treasureBoxID = 0;    ///< Its row of the treasure-box table.
  int treasureBoxGuid = 0;  ///< Tells the scripts which box of that row it is.
};

/// Opens through its state machine, and asks the scripts for its rewards when the lid is up. Without a machine the
/// interaction never completes.
class TreasureBox : public InteractiveObject {
 public:
  /// Also puts the box on the ground.
  void Init(const TreasureBoxInfo& info, Delegate<void()> onOpenCompleted);
  void OnOpenCompleted();
  void RequestRewards();

  void Created() override;

  std::string openStateName = "Open";
  TreasureBoxInfo treBoxInfo;

 protected:
  void OnInteracted(const Delegate<void()>& onCompleted) override;

 private:
  Delegate<void()> onOpenCompleted_;
};

class TreasureBoxIdleState : public AnimationBasedState {};

/// Tells the box when its clip has ended.
class TreasureBoxOpenState : public AnimationBasedState {
 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void OnStateFinished(AIBehaviors& fsm) override;

 private:
  Ref<TreasureBox> treasureBox_;
};

}  // namespace quillmoor
