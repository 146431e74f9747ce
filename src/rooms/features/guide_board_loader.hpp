#pragma once

#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A board in a battle scene that has the HUD float its text above it, by default while the player stands in its
/// trigger.
class GuideBoardLoader : public Component {
 public:
  enum class Condition { OnEnable, OnDisable, OnPlayerEnter, OnPlayerLeave };

  /// Shows the tip if this is the open condition, then hides it if this is the close condition.
  void Check(Condition condition);

  void Enabled() override { Check(Condition::OnEnable); }
  void Disabled() override { Check(Condition::OnDisable); }
  void Tick() override;
  void TriggerEntered(Collider& other) override;
  void TriggerExited(Collider& other) override;
  void Destroyed() override;

  std::string guideBoardID;
  float tipHeightOffset = 0.1f;  ///< Above the board's collider.
  Condition openCondition = Condition::OnPlayerEnter;
  Condition closeCondition = Condition::OnPlayerLeave;

 private:
  void ShowTip(std::string_view text);

  bool isFlatingTipAdded_ = false;
};
ENGINE_ENUM(GuideBoardLoader::Condition, OnEnable, OnDisable, OnPlayerEnter, OnPlayerLeave)

}  // namespace quillmoor
