#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Label;
}

namespace quillmoor {

class FightableCharacter;

/// The arrows "Frame/Left" and "Frame/Right", which warn of opponents that are near the self player but off the screen.
/// The label "Amount" of each says how many, when there are several.
class UIBattlePrompt : public Component {
 public:
  /// Whether it projects into the viewport. One behind the camera may well do so.
  static bool IsVisible(const Camera& camera, const FightableCharacter& character);

  void Created() override;
  void Tick() override;

  float detectDistance = 10.0f;
  float updateInterval = 0.1f;  ///< Seconds.

 private:
  struct Side {
    static Side On(Ref<SceneObject> arrow);
    void Apply(int count) const;

    Ref<SceneObject> arrow;
    Ref<Label> label;
  };

  void UpdatePrompts();

  Side left_, right_;
  float sqrDetectDistance_ = 0.0f;
  float updateRemainTime_ = 0.0f;
  std::vector<Ref<FightableCharacter>> opponents_;
};

}  // namespace quillmoor
