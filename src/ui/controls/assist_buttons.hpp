#pragma once

#include <deque>
#include <vector>

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace quillmoor {

class HpBar;
class Player;

/// Shows the partner who waits in one hero slot, and switches to that hero when tapped. It owns the cooldown between
/// switches. Its parts are "Energy/Text", "HP/Progress", "HP/Label" and "ReleaseMask".
class AssistButton : public Tracked {
 public:
  AssistButton(SceneObject& root, int slot);

  /// `prevHeroID` is the hero that has just left the field; 0 at the start and after a revival.
  void Setup(int prevHeroID);
  void OnAssist(int slot);
  /// With `reset` the whole of `max` is still to wait; without, nothing.
  void ResetCooldown(float max, bool reset);
  void Update();
  bool IsAvailable() const;

 private:
  void TrySwitchPlayer(Ref<SceneObject> go);
  void UdpateCooldown() const;
  void UpdateReleaseMask() const;
  void UpdateHP() const;

  Ref<SceneObject> root_;
  int slot_;
  Ref<Player> player_;
  Ref<Label> cdPro_;
  Ref<HpBar> hpBar_;
  Ref<Label> hpValue_;
  Ref<SceneObject> releaseMaskObj_;
  Ref<Sprite> maskSprite_;
  float cdTime_ = 0.0f;  ///< Seconds.
  float cdRemainTime_ = 0.0f;
};

/// The buttons of the two partners. The static operations are safe when there is no bar.
class AssistButtons : public Component {
 public:
  static void OnSelfPlayerSwitched(int prevHeroID);
  /// The partner in this hero slot has lent its skill.
  static void OnCastAssistSkill(int slot);

  void Created() override;
  void Tick() override;

  std::vector<Ref<SceneObject>> buttonObjects;  ///< For hero slots 2 and 3.

 private:
  static inline Ref<AssistButtons> instance_;

  std::deque<AssistButton> buttons_;
};

}  // namespace quillmoor
