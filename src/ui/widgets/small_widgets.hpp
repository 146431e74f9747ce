#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Panel;
class ScrollView;
}  // namespace engine

namespace quillmoor {

/// The header of a section that a tween opens and closes. It only keeps the two icons right; something else plays the
/// tween. It starts closed, and shows as closed again only when the tween has run back.
class UIAccordion : public Component {
 public:
  void OnClick();

  void FirstTick() override;

  Ref<SceneObject> collapse;  ///< Shown while closed.
  Ref<SceneObject> expand;    ///< Shown while open.
  Ref<SceneObject> panel;     ///< Carries the tween.

 private:
  void ShowIcons() const;

  bool panelShowed_ = false;
};

/// A parallax layer: moves by a share of what a scroll view moves.
class UIFollowScrollView : public Component {
 public:
  void Created() override;
  void LateTick() override;

  Ref<ScrollView> scrollview;
  float strength = 0.0f;

 private:
  Vector3 ori_;  ///< Local.
};

/// Puts the alpha of its object's panel back at the chosen moments, wherever a fade has left it.
class ResetPanelAlpha : public Component {
 public:
  enum class ResetMode { ResetOnAwake = 1, ResetOnStart = 2, ResetOnEnable = 4, ResetOnDisable = 8 };

  ResetPanelAlpha();

  /// Does nothing unless `mode` has the flag.
  void Reset(ResetMode flag);

  void Created() override;
  void FirstTick() override { Reset(ResetMode::ResetOnStart); }
  void Enabled() override { Reset(ResetMode::ResetOnEnable); }
  void Disabled() override { Reset(ResetMode::ResetOnDisable); }

  ResetMode mode;  ///< By default on enabling and on disabling.
  float alpha = 1.0f;

 private:
  Ref<Panel> panel_;
};
ENGINE_ENUM(ResetPanelAlpha::ResetMode, ResetOnAwake, ResetOnStart, ResetOnEnable, ResetOnDisable)
ENGINE_FLAGS(ResetPanelAlpha::ResetMode)

}  // namespace quillmoor
